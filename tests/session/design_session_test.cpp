// The design run against the fake engine: the order of the stages, the
// choice points, Back, every stage code, and the engine file missing or
// incomplete.
#include <cstring>
#include <string>
#include <vector>

#include "SessionTesting.h"

namespace kelvara::session::testing {
namespace {

using Names = std::vector<std::string>;

// The calls of a completed run with no cantilever, since SolveEntryPoint2 runs only for a
// cantilever. Other tests slice this list: from index 1 for a pass after Back, and without the
// last entry when SolveEntryPoint7 is absent.
const Names kWholeRun = {"SolveEntryPoint",  "SolveEntryPoint1",  "SolveEntryPoint3", "SolveEntryPoint3a",
                         "SolveEntryPoint4", "SolveEntryPoint4a", "SolveEntryPoint5", "SolveEntryPoint6",
                         "SolveEntryPoint7"};

TEST_F(SessionTest, WholeRunCallsTheStagesInOrderAndWritesTheReport) {
    flags_.resultsValid = true;  // from an earlier run
    const RunOutcome outcome = Run();

    EXPECT_EQ(outcome.end, RunEnd::Completed);
    EXPECT_TRUE(host_.messages.empty());
    EXPECT_EQ(CallNames(), kWholeRun);
    const std::vector<std::string> calls = Calls();
    EXPECT_EQ(calls[0], "SolveEntryPoint " + (dir_ / "beam.rtf").string());
    EXPECT_EQ(calls[3], "SolveEntryPoint3a 1");    // the recommended row, preset
    EXPECT_EQ(calls[5], "SolveEntryPoint4a 1 -1 0");  // no mid-span list: -1
    // The report stage writes a file beside the report, renamed over it.
    EXPECT_TRUE(calls[8].starts_with("SolveEntryPoint7 " + (dir_ / ".beam.rtf.").string())) << calls[8];
    // No cantilever here, so neither cantilever dialog is asked.
    EXPECT_EQ(host_.dialogs, (Names{"BeamSection", "BottomBars", "TopBars", "Deflections", "MainSpanStirrups"}));

    // A completed run leaves resultsValid set, where the failure tests below clear it.
    EXPECT_TRUE(flags_.resultsValid);
    EXPECT_TRUE(flags_.projectModified);  // the stirrup spacings accepted with OK
    EXPECT_EQ(shownReports_, std::vector<std::filesystem::path>{dir_ / "beam.rtf"});
    EXPECT_TRUE(std::filesystem::is_regular_file(dir_ / "beam.rtf"));
    // The temporary file named in the report call is gone once renamed; its path is everything
    // after the first space.
    EXPECT_FALSE(std::filesystem::exists(calls[8].substr(calls[8].find(' ') + 1)));
    EXPECT_EQ(+results_.outcome.bottom.barIndex, 7);
    EXPECT_EQ(+results_.rebarTable.barCount, 3);
    EXPECT_NE(results_.result.groups[0].data[0], nullptr);  // allocated by the run, filled by the report stage
    EXPECT_EQ(results_.result.groups[0].data[1], nullptr);  // count 0: nothing allocated
    EXPECT_NE(+results_.result.combinationInUse, nullptr);
    // Even a completed run unloads the engine.
    EXPECT_FALSE(EngineLoaded(options_.engineFolder));
}

TEST_F(SessionTest, CantileverDialogsOnlyForACantileverLongerThanTheTolerance) {
    struct Case {
        double left, right;
        bool cantilever;
    };
    // Negative lengths count as none; the expected flags put 0.00005 within the tolerance and
    // 0.0002 beyond it, on either side.
    const Case cases[] = {{0.0, -1.0, false}, {0.00005, 0.0, false}, {-1.0, 0.0002, true}, {60.0, 0.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " " + std::to_string(c.right));
        project_.beam.leftCantileverLength = c.left;
        project_.beam.rightCantileverLength = c.right;
        // host_ is reused across cases, so only its record is cleared; its answer queues stay
        // empty and every dialog gets its default.
        host_.dialogs.clear();
        ASSERT_EQ(Run().end, RunEnd::Completed);
        const Names names = CallNames();
        const bool called2 = std::find(names.begin(), names.end(), "SolveEntryPoint2") != names.end();
        EXPECT_EQ(called2, c.cantilever);
        const Names expected = c.cantilever
                                   ? Names{"BeamSection", "CantileverSection", "BottomBars", "TopBars", "Deflections",
                                           "MainSpanStirrups", "CantileverStirrups"}
                                   : Names{"BeamSection", "BottomBars", "TopBars", "Deflections", "MainSpanStirrups"};
        EXPECT_EQ(host_.dialogs, expected);
    }
}

TEST_F(SessionTest, ProjectIsModifiedOnlyWhenTheStirrupSpacingsAreAcceptedWithOk) {
    // With a cantilever both stirrup dialogs come, and answering Next to both never gives OK, so
    // the project stays unmodified.
    project_.beam.rightCantileverLength = 48.0;
    host_.mainSpanStirrups = {DialogResult::Next};
    host_.cantileverStirrups = {DialogResult::Next};
    EXPECT_EQ(Run().end, RunEnd::Completed);
    EXPECT_FALSE(flags_.projectModified);

    host_.mainSpanStirrups = {DialogResult::Ok};  // OK on the main span ends the choices at once
    // flags_ is not reset, so the second run alone must set projectModified.
    host_.dialogs.clear();
    EXPECT_EQ(Run().end, RunEnd::Completed);
    EXPECT_TRUE(flags_.projectModified);
    // The cantilever stirrup dialog is never reached.
    EXPECT_EQ(host_.dialogs.back(), "MainSpanStirrups");
}

// Back from any dialog after the section dialog reopens it; the stages run
// again from the section set-up, without a new analysis.
TEST_F(SessionTest, BackFromAnyDialogRerunsFromTheSectionsWithoutANewAnalysis) {
    // A cantilever brings SolveEntryPoint2 and the cantilever dialogs into each pass.
    project_.beam.leftCantileverLength = 36.0;
    struct Case {
        const char* name;
        // Points at the queue that gets the single Back.
        std::deque<DialogResult> ScriptedHost::*dialog;
        Names firstPass;  // the calls before Back
    };
    const Case cases[] = {
        {"cantilever section", &ScriptedHost::cantileverSection, {"SolveEntryPoint1"}},
        {"bottom bars", &ScriptedHost::bottomBars, {"SolveEntryPoint1", "SolveEntryPoint2", "SolveEntryPoint3"}},
        {"top bars",
         &ScriptedHost::topBars,
         {"SolveEntryPoint1", "SolveEntryPoint2", "SolveEntryPoint3", "SolveEntryPoint3a", "SolveEntryPoint4"}},
        {"deflections",
         &ScriptedHost::deflections,
         {"SolveEntryPoint1", "SolveEntryPoint2", "SolveEntryPoint3", "SolveEntryPoint3a", "SolveEntryPoint4",
          "SolveEntryPoint4a", "SolveEntryPoint5"}},
        {"main span stirrups",
         &ScriptedHost::mainSpanStirrups,
         {"SolveEntryPoint1", "SolveEntryPoint2", "SolveEntryPoint3", "SolveEntryPoint3a", "SolveEntryPoint4",
          "SolveEntryPoint4a", "SolveEntryPoint5", "SolveEntryPoint6"}},
        {"cantilever stirrups",
         &ScriptedHost::cantileverStirrups,
         {"SolveEntryPoint1", "SolveEntryPoint2", "SolveEntryPoint3", "SolveEntryPoint3a", "SolveEntryPoint4",
          "SolveEntryPoint4a", "SolveEntryPoint5", "SolveEntryPoint6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset per case so earlier answers and records do not carry over.
        host_ = ScriptedHost{};
        (host_.*c.dialog) = {DialogResult::Back};
        ASSERT_EQ(Run().end, RunEnd::Completed);
        // The analysis runs once, then the first pass up to Back, then a whole pass from the
        // section set-up. kWholeRun lacks SolveEntryPoint2, so it is inserted after the second
        // pass's SolveEntryPoint1: for bottom bars, three first-pass calls put it at index 3 + 2 =
        // 5, between SolveEntryPoint1 and SolveEntryPoint3.
        Names expected{"SolveEntryPoint"};
        expected.insert(expected.end(), c.firstPass.begin(), c.firstPass.end());
        expected.insert(expected.end(), kWholeRun.begin() + 1, kWholeRun.end());
        expected.insert(expected.begin() + static_cast<long>(c.firstPass.size()) + 2, "SolveEntryPoint2");
        EXPECT_EQ(CallNames(), expected);
        // The section dialog opens once per pass.
        EXPECT_EQ(std::count(host_.dialogs.begin(), host_.dialogs.end(), "BeamSection"), 2);
    }
}

TEST_F(SessionTest, CancelOrBackFromTheSectionDialogAndCancelLaterEndTheRunQuietly) {
    struct Case {
        const char* name;
        std::deque<DialogResult> ScriptedHost::*dialog;
        DialogResult answer;
        const char* lastCall;
    };
    // lastCall is where the run stopped: a section dialog answered with Cancel or Back leaves only
    // the analysis.
    const Case cases[] = {
        {"section cancel", &ScriptedHost::beamSection, DialogResult::Cancel, "SolveEntryPoint"},
        {"section back", &ScriptedHost::beamSection, DialogResult::Back, "SolveEntryPoint"},
        {"bottom bars", &ScriptedHost::bottomBars, DialogResult::Cancel, "SolveEntryPoint3"},
        {"top bars", &ScriptedHost::topBars, DialogResult::Cancel, "SolveEntryPoint4"},
        {"deflections", &ScriptedHost::deflections, DialogResult::Cancel, "SolveEntryPoint5"},
        {"stirrups", &ScriptedHost::mainSpanStirrups, DialogResult::Cancel, "SolveEntryPoint6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_ = ScriptedHost{};
        (host_.*c.dialog) = {c.answer};
        // The flags start set, so the test sees the cancel clear resultsValid.
        flags_ = DocumentFlags{true, true};
        const RunOutcome outcome = Run();
        EXPECT_EQ(outcome.end, RunEnd::Cancelled);
        EXPECT_TRUE(host_.messages.empty());
        EXPECT_EQ(CallNames().back(), c.lastCall);
        EXPECT_FALSE(flags_.resultsValid);  // the arrays of the earlier run are gone
        EXPECT_FALSE(EngineLoaded(options_.engineFolder));
        // A cancelled run writes no report.
        EXPECT_FALSE(std::filesystem::exists(dir_ / "beam.rtf"));
    }
}

TEST_F(SessionTest, EveryStageCodeShowsItsMessageAndUnloads) {
    struct Case {
        const char* entryPoint;
        int code;
        const char* message;
    };
    // Each entry point with a code it fails on and the text that code shows; -1 has a different
    // text for each stage that returns it.
    const Case cases[] = {
        {"SolveEntryPoint1", 101, "SORRY - Cannot Design Using This Section - Try Re-Design"},
        {"SolveEntryPoint3", 100, "WARNING - Cannot Find Designated Stirrup"},
        {"SolveEntryPoint3", 101, "SORRY - Cannot Design Using This Section - Try Re-Design"},
        {"SolveEntryPoint3a", -1, "WARNING - Cannot Find Designated Bar"},
        {"SolveEntryPoint4", 100, "WARNING - Cannot Find Designated Stirrup"},
        {"SolveEntryPoint4", 101, "SORRY - Cannot Design Using This Section - Try Re-Design"},
        {"SolveEntryPoint4a", -1, "WARNING - Cannot Find Designated Bar"},
        {"SolveEntryPoint5", -1, "WARNING - Deflections Beyond Limit - Revise Section"},
        {"SolveEntryPoint5", 102, "ERROR - Attempting to Calculate Icr"},
        {"SolveEntryPoint6", 103, "WARNING - Cannot Design Shear Steel Given This Section"},
        {"SolveEntryPoint6", 104, "WARNING - More than 30 Changes in Shear Steel Spacing"},
        {"SolveEntryPoint6", 105,
         "WARNING - Concentrated load is too close to a support, beam is considered 'deep' per 11.8.1"},
        {"SolveEntryPoint6", 106,
         "WARNING - Concentrated load is too close to a support, cantilever is considered a bracket per 11.9.1"},
        {"SolveEntryPoint6", 107, "WARNING - Section is too weak in shear, max shear steel exceeded"},
        {"SolveEntryPoint6", 108, "WARNING - Ln/Db < 4, beam is considered 'deep' per ACI 11.8.3"},
        {"SolveEntryPoint6", 109, "WARNING - Section inadequate for torsion per ACI 11.6.3.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entryPoint) + " " + std::to_string(c.code));
        host_ = ScriptedHost{};
        flags_.resultsValid = true;
        // A script line sets what one entry point reports, while the other calls run with the fake
        // engine's defaults.
        Script(std::string(c.entryPoint) + " code=" + std::to_string(c.code) + "\n");
        const RunOutcome outcome = Run();
        EXPECT_EQ(outcome.end, RunEnd::StageFailed);
        EXPECT_EQ(outcome.message, c.message);
        // The message is both returned in the outcome and shown once to the host.
        EXPECT_EQ(host_.messages, std::vector<std::string>{c.message});
        // The failing stage is the last call: nothing after it runs.
        EXPECT_EQ(CallNames().back(), c.entryPoint);
        EXPECT_FALSE(flags_.resultsValid);
        EXPECT_FALSE(EngineLoaded(options_.engineFolder));
    }
}

TEST_F(SessionTest, CodesAStageDoesNotReturnForFailureAreSuccess) {
    // 102 belongs to the deflection stage, -1 to the choices and deflections,
    // 100 and 101 to the bar stages.
    Script("SolveEntryPoint3 code=0\nSolveEntryPoint3a code=100\nSolveEntryPoint4 code=-1\n"
           "SolveEntryPoint4a code=102\nSolveEntryPoint5 code=103\nSolveEntryPoint6 code=-1\n"
           "SolveEntryPoint7 code=-1\n");
    // Each code here belongs to another stage, as listed above, so every stage succeeds and no
    // message is shown.
    EXPECT_EQ(Run().end, RunEnd::Completed);
    EXPECT_TRUE(host_.messages.empty());
}

TEST_F(SessionTest, TopBarDialogIsSkippedWhenNoListHasRowsButTheChoiceIsStillApplied) {
    // Three counts, for the left support, mid-span and right support lists; all zero means no list
    // has rows.
    Script("SolveEntryPoint4 counts=0,0,0\n");
    EXPECT_EQ(Run().end, RunEnd::Completed);
    EXPECT_EQ(host_.dialogs, (Names{"BeamSection", "BottomBars", "Deflections", "MainSpanStirrups"}));
    // Even without the dialog, SolveEntryPoint4a is called, with -1 for each list.
    EXPECT_EQ(Calls()[5], "SolveEntryPoint4a -1 -1 -1");
}

TEST_F(SessionTest, TopBarChoicesFollowTheListsTheDialogShows) {
    struct Case {
        const char* counts;
        const char* applied;  // the rows SolveEntryPoint4a receives
    };
    // Recommended rows 1, 2 and 0: the upper list shows the left support,
    // or the mid-span when the left support needs no bars.
    const Case cases[] = {{"2,3,1", "1 -1 0"}, {"0,3,0", "-1 2 -1"}, {"0,0,1", "-1 -1 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counts);
        // Traced for 0,3,0: the left support has no rows, so the upper list shows the mid-span and
        // passes its recommended row 2, while the empty lists pass -1.
        Script(std::string("SolveEntryPoint4 counts=") + c.counts + " recommended=1,2,0\n");
        ASSERT_EQ(Run().end, RunEnd::Completed);
        EXPECT_EQ(Calls()[5], std::string("SolveEntryPoint4a ") + c.applied);
    }
}

TEST_F(SessionTest, BackDoesNotLeaveAStaleTopBarListForASectionThatNeedsNone) {
    // The engine leaves a list without rows untouched: after Back the first
    // pass's list must not come back.
    Script("SolveEntryPoint4#1 counts=2,0,2\nSolveEntryPoint4#2 counts=0,0,0\n");
    host_.deflections = {DialogResult::Back};
    EXPECT_EQ(Run().end, RunEnd::Completed);
    // The second pass has no rows, so the top-bar dialog appears only on the first.
    EXPECT_EQ(std::count(host_.dialogs.begin(), host_.dialogs.end(), "TopBars"), 1);
    EXPECT_TRUE(Calls().back().starts_with("SolveEntryPoint7 " + (dir_ / ".beam.rtf.").string()));
    // The last four calls are SolveEntryPoint4a to SolveEntryPoint7 of the second pass; its choice
    // is -1 throughout, not the first pass's rows.
    EXPECT_EQ(Calls()[Calls().size() - 4], "SolveEntryPoint4a -1 -1 -1");
    EXPECT_EQ(results_.tables.top.leftSupport.count, 0);
}

TEST_F(SessionTest, ARowOutsideTheTableIsNotPassedToTheEngine) {
    // Rows run from 0 to count - 1, so count is one past the end.
    host_.chooseBottom = [](BottomBarTable& t) { t.chosen = t.count; };
    EXPECT_EQ(Run().end, RunEnd::StageFailed);
    EXPECT_EQ(host_.messages,
              std::vector<std::string>{"You must choose a reinforcing bar from the list before you can proceed!!!"});
    // The bad row stops the run before SolveEntryPoint3a is called.
    EXPECT_EQ(CallNames().back(), "SolveEntryPoint3");

    host_ = ScriptedHost{};
    // -1 on a list that has rows is refused the same way, naming the list.
    host_.chooseTop = [](TopBarTables& t) { t.rightSupport.chosen = -1; };
    EXPECT_EQ(Run().end, RunEnd::StageFailed);
    EXPECT_EQ(host_.messages, std::vector<std::string>{"You must choose a reinforcing bar from the right support "
                                                       "list before you can proceed!!!"});
    EXPECT_EQ(CallNames().back(), "SolveEntryPoint4");
}

TEST_F(SessionTest, CountsBeyondTheTablesAreCutToTheirRows) {
    // For out-of-range counts, the expected results put the bar tables at 13 rows and the
    // deflection table at 45, and a negative count becomes 0.
    Script("SolveEntryPoint3 count=500 recommended=2\nSolveEntryPoint4 counts=-3,0,99\nSolveEntryPoint5 count=46\n");
    EXPECT_EQ(Run().end, RunEnd::Completed);
    EXPECT_EQ(results_.tables.bottom.count, 13);
    // The top tables are checked as the dialog got them.
    EXPECT_EQ(host_.topSeen.leftSupport.count, 0);
    EXPECT_EQ(host_.topSeen.rightSupport.count, 13);
    EXPECT_EQ(results_.tables.deflections.count, 45);
}

TEST_F(SessionTest, AHostThatAlwaysGoesBackCannotKeepTheRunForever) {
    // One Back per pass: each pass reopens the section dialog, and after kMaxSectionPasses passes
    // the run ends as Cancelled instead of asking again.
    host_.deflections.assign(DesignSession::kMaxSectionPasses, DialogResult::Back);
    EXPECT_EQ(Run().end, RunEnd::Cancelled);
    EXPECT_EQ(std::count(host_.dialogs.begin(), host_.dialogs.end(), "BeamSection"), DesignSession::kMaxSectionPasses);
    EXPECT_FALSE(EngineLoaded(options_.engineFolder));
}

TEST_F(SessionTest, ProjectsThatCannotBeDesignedAreRefusedBeforeTheEngineLoads) {
    struct Case {
        const char* name;
        std::function<void(ProjectData&, SessionOptions&)> spoil;
        std::string message;
        MessageIcon icon;
    };
    const Case cases[] = {
        {"no loads", [](ProjectData& p, SessionOptions&) { p.loads.clear(); },
         "You must define at least one load before you perform the design.", MessageIcon::Warning},
        {"no dead-load combination", [](ProjectData& p, SessionOptions&) { p.beam.loadFactor[0][0] = 0.00005; },
         std::string(kNoDeadLoadFactorMessage), MessageIcon::None},
        {"a factored load beyond finite numbers",
         [](ProjectData& p, SessionOptions&) {
             // -100 times 1e308 lies beyond the largest double, so the factored load would be
             // infinite.
             p.beam.uniformLoad[0][0][0] = -100.0;
             p.beam.loadFactor[0][0] = 1e308;
         },
         "The analysis of the dead load combination would not be finite: the load factor 1e+308 of the Dead case "
         "makes its factored loads too large",
         MessageIcon::Warning},
        {"never saved", [](ProjectData&, SessionOptions& o) { o.projectPath.clear(); },
         "You must save the project before you perform the design.", MessageIcon::None},
        {"report over the project", [this](ProjectData&, SessionOptions& o) { o.reportPath = dir_ / "x" / ".." / "beam.kvr"; },
         "The report cannot be written over the project file:\n" + (dir_ / "x" / ".." / "beam.kvr").string(),
         MessageIcon::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_ = ScriptedHost{};
        // Back to the defaults: SetUp rebuilds the project and options and empties the folder, and
        // each case then spoils one thing.
        project_ = ProjectData{};
        options_ = SessionOptions{};
        SetUp();
        c.spoil(project_, options_);
        const RunOutcome outcome = Run();
        EXPECT_EQ(outcome.end, RunEnd::Refused);
        EXPECT_EQ(host_.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(host_.icons, std::vector<MessageIcon>{c.icon});
        // No log at all: the engine was never loaded.
        EXPECT_TRUE(Calls().empty());
        EXPECT_TRUE(host_.dialogs.empty());
    }
}

TEST_F(SessionTest, AnAnalysisWithNothingInUseEndsWithAClearMessage) {
    // An analysis reporting no stations, or no load combinations, leaves nothing to design.
    for (const char* script : {"SolveEntryPoint stations=0\n", "SolveEntryPoint combinations=0\n"}) {
        SCOPED_TRACE(script);
        host_ = ScriptedHost{};
        flags_.resultsValid = true;
        Script(script);
        const RunOutcome outcome = Run();
        EXPECT_EQ(outcome.end, RunEnd::StageFailed);
        EXPECT_EQ(host_.messages, std::vector<std::string>{std::string(kNothingToDesignMessage)});
        // Only the analysis ran, and no dialog was asked.
        EXPECT_EQ(CallNames(), Names{"SolveEntryPoint"});
        EXPECT_TRUE(host_.dialogs.empty());
        EXPECT_FALSE(flags_.resultsValid);
        EXPECT_EQ(results_.result.groups[0].data[0], nullptr);  // not the engine's address
        EXPECT_FALSE(EngineLoaded(options_.engineFolder));
    }
}

TEST_F(SessionTest, AReportNotWrittenByThisRunFailsNamingItsPath) {
    const std::filesystem::path report = dir_ / "beam.rtf";
    // Runs once with no report present and once with an old one in place.
    for (const bool oldReport : {false, true}) {
        SCOPED_TRACE(oldReport ? "an old report stays" : "no report");
        host_ = ScriptedHost{};
        flags_.resultsValid = true;
        std::filesystem::remove(report);
        // The old report must survive the failed stage unchanged.
        if (oldReport) std::ofstream(report) << "{\\rtf1 old}";
        Script("SolveEntryPoint7 write=0\n");
        const RunOutcome outcome = Run();
        EXPECT_EQ(outcome.end, RunEnd::ReportNotWritten);
        EXPECT_EQ(host_.messages, std::vector<std::string>{"ERROR - The Report File Was Not Written:\n" +
                                                            report.string() + "\nthe report stage wrote nothing"});
        if (oldReport) {
            std::ifstream in(report);
            std::string text;
            std::getline(in, text);
            EXPECT_EQ(text, "{\\rtf1 old}");
        }
        // No temporary .beam.rtf. file may stay in the folder.
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".beam.rtf.")) << "left behind: " << entry.path();
        EXPECT_FALSE(flags_.resultsValid);
        // A report that was not written is never shown.
        EXPECT_TRUE(shownReports_.empty());
        EXPECT_FALSE(EngineLoaded(options_.engineFolder));
    }
}

TEST_F(SessionTest, AnOldReportRewrittenByThisRunCounts) {
    const std::filesystem::path report = dir_ / "beam.rtf";
    std::ofstream(report) << "{\\rtf1 report}";  // same size as the new one
    // The old file's size matches the new one and its time is an hour back, yet the run still
    // counts the rewritten report.
    std::filesystem::last_write_time(report, std::filesystem::last_write_time(report) - std::chrono::hours(1));
    EXPECT_EQ(Run().end, RunEnd::Completed);
}

TEST_F(SessionTest, AReportStreamLeftOpenIsFlushedAndClosed) {
    // stream=1 has the report stage leave its stream open, and the text must still reach
    // report.stream once the run ends.
    Script("SolveEntryPoint7 stream=1\n");
    EXPECT_EQ(Run().end, RunEnd::Completed);
    std::ifstream in(dir_ / "report.stream");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "left open");
}

TEST_F(SessionTest, AMissingEngineFileEndsTheRunAndLeavesTheRecordsUsable) {
    // A folder with no engine file in it.
    options_.engineFolder = dir_ / "nowhere";
    flags_.resultsValid = true;
    const RunOutcome outcome = Run();
    EXPECT_EQ(outcome.end, RunEnd::EngineNotLoaded);
    // An absent engine file is reported with a message, unlike an absent entry point.
    EXPECT_EQ(host_.messages, std::vector<std::string>{"Engine DLL failed to load!"});
    EXPECT_TRUE(host_.dialogs.empty());
    EXPECT_TRUE(flags_.resultsValid);  // the engine never ran: the last results stand

    // A later run with the real folder completes, so the failure left nothing in the way.
    options_.engineFolder = FakeEngineFolder("full");
    host_ = ScriptedHost{};
    EXPECT_EQ(Run().end, RunEnd::Completed);
}

TEST_F(SessionTest, AMissingEntryPointUnloadsShowsNothingAndLeavesTheRecordsUsable) {
    struct Case {
        const char* variant;
        Names calls;
    };
    // Each variant lacks the entry point it is named after; calls lists what ran before the run
    // reached it, and is empty when the analysis itself is absent.
    const Case cases[] = {
        {"SolveEntryPoint", {}},
        {"SolveEntryPoint3a", {"SolveEntryPoint", "SolveEntryPoint1", "SolveEntryPoint3"}},
        {"SolveEntryPoint7", {kWholeRun.begin(), kWholeRun.end() - 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        host_ = ScriptedHost{};
        options_.engineFolder = FakeEngineFolder(c.variant);
        const RunOutcome outcome = Run();
        EXPECT_EQ(outcome.end, RunEnd::EntryPointMissing);
        EXPECT_EQ(outcome.missingEntryPoint, c.variant);
        // The host is shown nothing; the outcome names the entry point instead.
        EXPECT_TRUE(host_.messages.empty());
        EXPECT_EQ(CallNames(), c.calls);
        // Unlike an absent engine file, here the engine ran, so the earlier results no longer
        // count.
        EXPECT_FALSE(flags_.resultsValid);
        EXPECT_FALSE(EngineLoaded(options_.engineFolder));

        // A full engine afterwards completes and marks the results valid again.
        options_.engineFolder = FakeEngineFolder("full");
        host_ = ScriptedHost{};
        EXPECT_EQ(Run().end, RunEnd::Completed);
        EXPECT_TRUE(flags_.resultsValid);
    }
}

TEST_F(SessionTest, TheViewIsResetOnEveryPath) {
    int geometry = 0, reset = 0;
    options_.view.showGeometry = [&] { ++geometry; };
    options_.view.resetViewButtons = [&] { ++reset; };
    Run();
    // With no loads the second run is refused, and the view is still shown and reset once.
    project_.loads.clear();
    Run();
    EXPECT_EQ(geometry, 2);
    EXPECT_EQ(reset, 2);
}

// The run starts from the project's sections and, after a report, keeps
// what the engineer changed; a haunch start is kept as entered when the run
// only removed the haunch.
TEST_F(SessionTest, SectionsChangedDuringTheRunAreStoredBack) {
    // Haunches on both sides, with their starts at 30 and 250.
    project_.section.totalDepthMidSpan = 24.0;
    project_.section.leftHaunch = 1;
    project_.section.startLocationLeftSupport = 30.0;
    project_.section.rightHaunch = 1;
    project_.section.startLocationRightSupport = 250.0;
    host_.editSection = [](ProjectData& p) {
        EXPECT_EQ(+p.design.depthAtMidSpan, 24.0);  // copied in before the run
        EXPECT_EQ(p.sectionState.leftHaunch, 1);
        p.design.depthAtMidSpan = 28.0;
        // The haunches are removed and their starts moved, yet the stored starts should keep 30
        // and 250.
        p.sectionState.leftHaunch = 0;
        p.design.leftHaunchStart = 0.0;
        p.sectionState.rightHaunch = 0;
        p.design.rightHaunchStart = p.beam.mainSpanLength;
    };
    ASSERT_EQ(Run().end, RunEnd::Completed);
    // Depth and haunch flags come back from the run; the starts keep what was entered, because the
    // run only removed the haunches.
    EXPECT_EQ(project_.section.totalDepthMidSpan, 28.0);
    EXPECT_EQ(project_.section.leftHaunch, 0);
    EXPECT_EQ(project_.section.rightHaunch, 0);
    EXPECT_EQ(project_.section.startLocationLeftSupport, 30.0);
    EXPECT_EQ(project_.section.startLocationRightSupport, 250.0);

    // project_ now holds the first run's sections, and turning the haunches on with new starts
    // stores those starts.
    host_.editSection = [](ProjectData& p) {
        p.sectionState.leftHaunch = 1;
        p.design.leftHaunchStart = 40.0;
        p.sectionState.rightHaunch = 1;
        p.design.rightHaunchStart = 240.0;
    };
    ASSERT_EQ(Run().end, RunEnd::Completed);
    EXPECT_EQ(project_.section.startLocationLeftSupport, 40.0);
    EXPECT_EQ(project_.section.startLocationRightSupport, 240.0);
}

TEST_F(SessionTest, SectionsAreNotStoredBackWhenTheRunFails) {
    project_.section.totalDepthMidSpan = 24.0;
    host_.editSection = [](ProjectData& p) { p.design.depthAtMidSpan = 30.0; };
    // The deflection stage fails, so the edited depth of 30 is not stored.
    Script("SolveEntryPoint5 code=-1\n");
    EXPECT_EQ(Run().end, RunEnd::StageFailed);
    EXPECT_EQ(project_.section.totalDepthMidSpan, 24.0);
}

}  // namespace
}  // namespace kelvara::session::testing
