// A host that answers a design run's choice points by script, and a fixture
// that runs the session against the fake engine in a folder of its own.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "session/DesignSession.h"

namespace kelvara::session::testing {

// Runs a design session against the fake engine with a scripted user. ScriptedHost serves as both
// the choice dialogs and the message sink. Each dialog call records its name, lets an optional
// callback edit what it was given, then takes the next answer from that dialog's queue or a
// default. SessionTest gives each test a fresh temporary folder, points the fake engine's script
// and log variables into it, and sets up a small project the session accepts. A test writes a
// script with Script, calls Run, then reads that run's engine calls back with Calls or CallNames.
class ScriptedHost : public DesignChoices, public MessageSink {
public:
    // Answers in order; when a queue is empty: Next, and for the stirrup
    // dialogs the answer their button gives (OK on the last one).
    std::deque<DialogResult> beamSection, cantileverSection, bottomBars, topBars, deflections, mainSpanStirrups,
        cantileverStirrups;
    // Runs before the answer is taken, so its edits reach the project whatever the answer is.
    std::function<void(ProjectData&)> editSection;   // what the engineer enters in the section dialog
    std::function<void(BottomBarTable&)> chooseBottom;
    std::function<void(TopBarTables&)> chooseTop;

    std::vector<std::string> dialogs;  // the choice points asked, in order
    std::vector<std::string> messages;
    std::vector<MessageIcon> icons;
    // Copied before chooseTop edits the tables, so a test sees what the dialog was given.
    TopBarTables topSeen;

    DialogResult BeamSection(ProjectData& project) override {
        dialogs.push_back("BeamSection");
        if (editSection) editSection(project);
        return Next(beamSection, DialogResult::Next);
    }
    DialogResult CantileverSection(ProjectData&) override {
        dialogs.push_back("CantileverSection");
        return Next(cantileverSection, DialogResult::Next);
    }
    DialogResult BottomBars(const ProjectData&, BottomBarTable& table) override {
        dialogs.push_back("BottomBars");
        if (chooseBottom) chooseBottom(table);
        return Next(bottomBars, DialogResult::Next);
    }
    DialogResult TopBars(const ProjectData&, TopBarTables& tables) override {
        dialogs.push_back("TopBars");
        topSeen = tables;
        if (chooseTop) chooseTop(tables);
        return Next(topBars, DialogResult::Next);
    }
    DialogResult Deflections(const ProjectData&, const DeflectionTable&) override {
        dialogs.push_back("Deflections");
        return Next(deflections, DialogResult::Next);
    }
    DialogResult StirrupSpacings(StirrupDialogMode mode, const ProjectData& project, const StirrupTables&) override {
        if (mode == StirrupDialogMode::Cantilevers) {
            dialogs.push_back("CantileverStirrups");
            return Next(cantileverStirrups, DialogResult::Ok);
        }
        dialogs.push_back("MainSpanStirrups");
        // Next leads on to the cantilever stirrup dialog and OK ends the choices; a length only
        // equal to kSpanExistsTolerance counts as no cantilever.
        const bool cantilever = project.beam.leftCantileverLength > kSpanExistsTolerance ||
                                project.beam.rightCantileverLength > kSpanExistsTolerance;
        return Next(mainSpanStirrups, cantilever ? DialogResult::Next : DialogResult::Ok);
    }
    void ShowMessage(std::string_view text, MessageIcon icon) override {
        messages.emplace_back(text);
        icons.push_back(icon);
    }

private:
    // Each answer is used once: a queued Back affects only the first visit, and later visits get
    // the default.
    static DialogResult Next(std::deque<DialogResult>& answers, DialogResult otherwise) {
        if (answers.empty()) return otherwise;
        const DialogResult answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

inline std::filesystem::path FakeEngineFolder(const std::string& variant) {
    return std::filesystem::path(KELVARA_FAKE_ENGINE_DIR) / variant;
}

// Whether the engine file of the folder is loaded in this process now.
inline bool EngineLoaded(const std::filesystem::path& folder) {
    // RTLD_NOLOAD gives a handle only for a library already loaded and never loads it; dlclose
    // returns the reference that handle took.
    void* handle = dlopen((folder / kEngineFileName).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) return false;
    dlclose(handle);
    return true;
}

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised test names hold slashes, which would make a nested path.
        for (char& c : name)
            if (c == '/') c = '-';
        dir_ = std::filesystem::temp_directory_path() / ("kelvara-session-" + std::to_string(getpid()) + "-" + name);
        // Clears leftovers under the same name; a test may also call SetUp again to start over.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        setenv("KELVARA_FAKE_ENGINE_SCRIPT", (dir_ / "script").c_str(), 1);
        setenv("KELVARA_FAKE_ENGINE_LOG", (dir_ / "log").c_str(), 1);

        // The least project the session accepts: one load, a main span and a dead-load factor.
        project_.loads.resize(1);
        project_.beam.mainSpanLength = 288.0;
        project_.beam.loadFactor[0][0] = 1.4;
        options_.projectPath = dir_ / "beam.kvr";
        options_.engineFolder = FakeEngineFolder("full");
        options_.view.showReport = [this](const std::filesystem::path& path) { shownReports_.push_back(path); };
    }
    void TearDown() override {
        unsetenv("KELVARA_FAKE_ENGINE_SCRIPT");
        unsetenv("KELVARA_FAKE_ENGINE_LOG");
        std::filesystem::remove_all(dir_);
    }

    // Replaces the whole script, which then holds for every later Run in the test.
    void Script(const std::string& text) { std::ofstream(dir_ / "script") << text; }

    RunOutcome Run() {
        // So Calls sees only this run; removing a file that is not there is not an error.
        std::filesystem::remove(dir_ / "log");
        // A new session each run, while project_, results_ and flags_ carry over between runs in
        // one test.
        DesignSession session(project_, results_, flags_, host_, host_);
        return session.Run(options_);
    }

    // The log of the last run: one line per engine call.
    std::vector<std::string> Calls() const {
        std::vector<std::string> lines;
        std::ifstream in(dir_ / "log");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The entry point names only.
    std::vector<std::string> CallNames() const {
        std::vector<std::string> names;
        for (const std::string& line : Calls()) names.push_back(line.substr(0, line.find(' ')));
        return names;
    }

    std::filesystem::path dir_;
    ProjectData project_;
    DesignResults results_;
    DocumentFlags flags_;
    ScriptedHost host_;
    SessionOptions options_;
    std::vector<std::filesystem::path> shownReports_;
};

}  // namespace kelvara::session::testing
