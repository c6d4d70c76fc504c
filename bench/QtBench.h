// What the benchmarks of the desktop program's windows share: a message-box
// seam that asks nothing (opening a dialog never asks, and nothing here
// presses OK), and a main that makes the offscreen QApplication before the
// benchmarks run.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/Prompter.h"

namespace kelvara::bench {

class SilentPrompter final : public app::Prompter {
public:
    void Message(const QString&, Icon) override {}
    void OutOfRange(const QString&) override {}
    Answer YesNo(const QString&) override { return Answer::No; }
    Answer YesNoCancel(const QString&) override { return Answer::Cancel; }
};

inline int RunQtBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace kelvara::bench
