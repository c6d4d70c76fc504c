// Shows a finished document (the help file, a report, the print document)
// with the system's default program for its kind.
#pragma once

#include <QString>

namespace kelvara::app {

class Viewer {
public:
    virtual ~Viewer() = default;
    // False when no program could be started for the file.
    virtual bool Open(const QString& path) = 0;
};

class QtViewer final : public Viewer {
public:
    bool Open(const QString& path) override;
};

// The help command's message for the help file at `path`: empty when the
// viewer opened it; the "not found" message when it is missing; the "no
// application" message when nothing could open it.
QString OpenHelp(Viewer& viewer, const QString& path);

}  // namespace kelvara::app
