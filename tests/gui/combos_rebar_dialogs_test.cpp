// Load Combinations with its Load Factors dialog, and the Reinforcing Bar
// Data Base with its bar dialogs, driven through the main window's commands
// over scripted seams.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstring>
#include <functional>
#include <span>
#include <unistd.h>

#include "AppTesting.h"
#include "DialogTesting.h"
#include "app/Commands.h"
#include "app/QtText.h"
#include "checks/DesignParametersCheck.h"
#include "checks/LoadCombinations.h"
#include "checks/RebarList.h"
#include "dialogs/ConcreteDesignValuesDlg.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/LoadCombinationDialogs.h"
#include "dialogs/RebarDatabaseDialogs.h"
#include "model/RebarFile.h"
#include "model/Text.h"

using namespace kelvara;
using namespace kelvara::app;
using namespace kelvara::app::testing;
using namespace kelvara::dialogs;
using Answer = Prompter::Answer;

namespace {


QStringList Rows(const CListDialog& list, int column = 0) {
    QStringList rows;
    for (int i = 0; i < list.List()->topLevelItemCount(); ++i) rows << list.List()->topLevelItem(i)->text(column);
    return rows;
}

void Select(CListDialog& list, int row) { list.List()->setCurrentItem(list.List()->topLevelItem(row)); }

// The dialog's position relative to a point of its parent.
QPoint Offset(const QWidget& child, QPoint origin) { return child.pos() - origin; }

// 1.4D; 1.2D + 1.6L + 0.5R; 0.9D - 1W.
void ThreeCombinations(BeamRecord& beam) {
    for (int k = 0; k < kCombinationSlots; ++k)
        for (int j = 0; j < kCaseSlots; ++j) beam.loadFactor[k][j] = 0.0;
    beam.loadFactor[0][0] = 1.4;
    beam.loadFactor[1][0] = 1.2;
    beam.loadFactor[1][1] = 1.6;
    beam.loadFactor[1][4] = 0.5;
    beam.loadFactor[2][0] = 0.9;
    beam.loadFactor[2][2] = -1.0;
}

struct ThreeCombinationsOpened {
    ThreeCombinationsOpened() {
        t.frame->Document().StartUp(ToPath(t.Example(QStringLiteral("simple-span.kvr"))));
        ThreeCombinations(t.app->project.beam);
        t.app->projectModified = false;
        t.app->resultsValid = true;
    }
    ProgramUnderTest t;
    BeamRecord& Beam() { return t.app->project.beam; }
};

QString RebarFile(const ProgramUnderTest& t) { return t.DataFolder() + QStringLiteral("/Rebar.dat"); }

std::vector<int> SizesIn(const QString& file) {
    std::vector<int> sizes;
    if (const auto bars = LoadRebarFile(ToPath(file)))
        for (const RebarStructType& bar : *bars) sizes.push_back(bar.size);
    return sizes;
}

const std::vector<int> kShippedSizes = {3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 18};

}  // namespace

class CombosRebarDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void bothCommandsAreEnabled() {
        ProgramUnderTest t;
        QVERIFY(t.frame->Command(command::kLoadCombinations)->isEnabled());
        QVERIFY(t.frame->Command(command::kRebarDatabase)->isEnabled());
    }

    // --- Load Combinations -------------------------------------------------

    void loadFactorsInBothModesThenOkWritesTheTableAndSetsTheFlags() {
        ThreeCombinationsOpened o;
        OnModal([&o](QDialog& d) {
            auto& combos = static_cast<CLoadCombinationOptionsDlg&>(d);
            QCOMPARE(Rows(combos), (QStringList{QStringLiteral("1.4D"), QStringLiteral("1.2D + 1.6L + 0.5R"),
                                               QStringLiteral("0.9D - 1W")}));
            QCOMPARE(combos.SelectedRow(), 0);

            // Modify the dead-load combination: Dead only.
            OnModal([&o](QDialog& f) {
                QCOMPARE(f.windowTitle(), QStringLiteral("Modify Load Factors"));
                QCOMPARE(Offset(f, f.parentWidget()->frameGeometry().topLeft()), QPoint(22, 22));
                QCOMPARE(TextOf(&f, checks::kDeadFactorEdit), QStringLiteral("1.4"));
                for (int id : {checks::kLiveFactorEdit, checks::kWindFactorEdit, checks::kEarthquakeFactorEdit,
                               checks::kRoofFactorEdit}) {
                    QVERIFY(!Control(&f, id)->isEnabled());
                    QVERIFY(TextOf(&f, id).isEmpty());
                }
                Type(f, checks::kDeadFactorEdit, QStringLiteral("0"));
                f.accept();
                QCOMPARE(o.t.prompter.messages.last(), QStringLiteral("Dead load factor must be greater than zero!"));
                QVERIFY(f.isVisible());
                QVERIFY(FocusedAndSelected(f, checks::kDeadFactorEdit));
                Type(f, checks::kDeadFactorEdit, QStringLiteral("1.3"));
                f.accept();
            });
            combos.EditButton()->click();
            QCOMPARE(Rows(combos).constFirst(), QStringLiteral("1.3D"));
            QCOMPARE(combos.SelectedRow(), 0);

            // New: all five fields, a negative live factor accepted.
            OnModal([&o](QDialog& f) {
                QCOMPARE(f.windowTitle(), QStringLiteral("New Load Factors"));
                for (int id : checks::kLoadFactorControls) QCOMPARE(TextOf(&f, id), QStringLiteral("0"));
                Type(f, checks::kDeadFactorEdit, QStringLiteral("1.2"));
                Type(f, checks::kLiveFactorEdit, QStringLiteral(""));
                f.accept();
                QCOMPARE(o.t.prompter.messages.last(), QStringLiteral("You must enter a live load factor!"));
                QVERIFY(FocusedAndSelected(f, checks::kLiveFactorEdit));
                Type(f, checks::kLiveFactorEdit, QStringLiteral("-1"));
                Type(f, checks::kWindFactorEdit, QStringLiteral("0.5"));
                f.accept();
            });
            combos.NewButton()->click();
            QCOMPARE(Rows(combos).constLast(), QStringLiteral("1.2D - 1L + 0.5W"));
            QCOMPARE(combos.SelectedRow(), 3);

            // Delete the first ordinary combination: the rows below move up.
            Select(combos, 1);
            o.t.prompter.answers = {Answer::Yes};
            QTest::keyClick(combos.List(), Qt::Key_Delete);
            QCOMPARE(Rows(combos), (QStringList{QStringLiteral("1.3D"), QStringLiteral("0.9D - 1W"),
                                               QStringLiteral("1.2D - 1L + 0.5W")}));
            QCOMPARE(combos.SelectedRow(), 1);
            d.accept();
        });
        o.t.frame->Trigger(command::kLoadCombinations);
        const BeamRecord& beam = o.Beam();
        const double expected[4][5] = {{1.3, 0, 0, 0, 0}, {0.9, 0, -1, 0, 0}, {1.2, -1, 0.5, 0, 0}, {0, 0, 0, 0, 0}};
        for (int k = 0; k < 4; ++k)
            for (int j = 0; j < 5; ++j) {
                const double stored = beam.loadFactor[k][j];
                QCOMPARE(stored, expected[k][j]);
            }
        QVERIFY(o.t.app->projectModified);
        QVERIFY(!o.t.app->resultsValid);
        QCOMPARE(o.t.app->viewPicture, session::ViewPicture::Loads);
    }

    void combinationsCancelLeavesTableAndFlags() {
        ThreeCombinationsOpened o;
        const BeamRecord before = o.Beam();
        OnModal([&o](QDialog& d) {
            auto& combos = static_cast<CLoadCombinationOptionsDlg&>(d);
            // The dead-load row stays; a copy of it is an ordinary row.
            combos.DeleteButton()->click();
            QCOMPARE(o.t.prompter.messages.last(), QStringLiteral("The dead load combination cannot be deleted!"));
            combos.CopyButton()->click();
            QCOMPARE(combos.RowCount(), 4);
            QCOMPARE(combos.SelectedRow(), 3);
            QVERIFY(!combos.Combinations().IsDeadLoad(3));
            d.reject();
        });
        o.t.frame->Trigger(command::kLoadCombinations);
        QCOMPARE(std::memcmp(&o.Beam(), &before, sizeof before), 0);
        QVERIFY(!o.t.app->projectModified);
        QVERIFY(o.t.app->resultsValid);
    }

    void combinationsAtTheLimitRefuseNewAndCopy() {
        ThreeCombinationsOpened o;
        for (int k = 1; k < kCombinationSlots; ++k) o.Beam().loadFactor[k][0] = 1.0 + k;
        CLoadCombinationOptionsDlg combos(o.Beam(), o.t.prompter, o.t.frame.get());
        QCOMPARE(combos.RowCount(), 15);
        combos.NewButton()->click();
        combos.CopyButton()->click();
        QCOMPARE(o.t.prompter.messages, (QStringList{QStringLiteral("Only 15 load combinations may be entered!"),
                                                     QStringLiteral("Only 15 load combinations are allowed!")}));
        QCOMPARE(combos.RowCount(), 15);
    }

    // --- Rebar database ----------------------------------------------------

    void rebarOkWritesTheDataFoldersFileAndTheNextDesignOffersTheBar() {
        ThreeCombinationsOpened o;
        const QString file = RebarFile(o.t);
        QCOMPARE(SizesIn(file), kShippedSizes);
        OnModal([&o](QDialog& d) {
            auto& editor = static_cast<CReinforcingBarDataBaseDlg&>(d);
            QCOMPARE(editor.windowTitle(), QStringLiteral("Reinforcing Bar Data Base"));
            QCOMPARE(editor.RowCount(), 11);
            QCOMPARE(Rows(editor, 1).constFirst(), QStringLiteral("0.375"));
            QCOMPARE(Rows(editor, 2).constFirst(), QStringLiteral("0.11"));
            // A new #12 between #11 and #14; a duplicate size first.
            OnModal([&o, &editor](QDialog& bar) {
                QCOMPARE(bar.windowTitle(), QStringLiteral("New Reinforcing Bar"));
                QCOMPARE(Offset(bar, editor.List()->mapToGlobal(QPoint(0, 0))), QPoint(22, 22));
                Type(bar, checks::kBarSizeEdit, QStringLiteral("#11"));
                Type(bar, checks::kBarDiameterEdit, QStringLiteral("1.5"));
                Type(bar, checks::kBarAreaEdit, QStringLiteral("1.77"));
                bar.accept();
                QCOMPARE(o.t.prompter.messages.last(),
                         QStringLiteral("The reinforcing bar size entered already exists.  Please enter a unique size."));
                QVERIFY(FocusedAndSelected(bar, checks::kBarSizeEdit));
                Type(bar, checks::kBarSizeEdit, QStringLiteral("12"));
                bar.accept();
            });
            editor.NewButton()->click();
            QCOMPARE(editor.SelectedRow(), 9);
            QCOMPARE(Rows(editor).mid(8, 3),
                     (QStringList{QStringLiteral("#11"), QStringLiteral("#12"), QStringLiteral("#14")}));

            // Copy #5 under the proposed size: the first gap of 1, 2, 3...
            Select(editor, 2);
            OnModal([](QDialog& copy) {
                QCOMPARE(copy.windowTitle(), QStringLiteral("Copy Reinforcing Bar"));
                QCOMPARE(qobject_cast<QLabel*>(Control(&copy, checks::kCopyFromSizeLabel))->text(),
                         QStringLiteral("#5"));
                QCOMPARE(TextOf(&copy, checks::kCopyToSizeEdit), QStringLiteral("#1"));
                copy.accept();
            });
            editor.CopyButton()->click();
            QCOMPARE(editor.SelectedRow(), 0);
            QCOMPARE(Rows(editor, 1).constFirst(), QStringLiteral("0.625"));

            // Modify #1 into #20: it moves to the end.
            OnModal([](QDialog& bar) {
                QCOMPARE(bar.windowTitle(), QStringLiteral("Modify Reinforcing Bar"));
                QCOMPARE(TextOf(&bar, checks::kBarSizeEdit), QStringLiteral("#1"));
                Type(bar, checks::kBarSizeEdit, QStringLiteral("20"));
                bar.accept();
            });
            editor.EditButton()->click();
            QCOMPARE(editor.SelectedRow(), 12);
            QCOMPARE(Rows(editor).constLast(), QStringLiteral("#20"));
            d.accept();
        });
        o.t.frame->Trigger(command::kRebarDatabase);
        QCOMPARE(SizesIn(file), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 18, 20}));
        QVERIFY(!o.t.app->projectModified);  // the file belongs to no project
        QVERIFY(o.t.app->resultsValid);

        // The next design reads the file as the run names it to the engine
        // (a long path through a short copy): #12 is there, between #11 and
        // #14, and the stirrup sizes offer it.
        const session::EngineRebarPath engineFile = session::RebarFilePathForEngine(o.t.app->RebarPath());
        QVERIFY2(engineFile.problem.empty(), engineFile.problem.c_str());
        RebarTableRecord table{};
        ReadRebarTable(engineFile.path, table);
        QCOMPARE(FindBar(table, "#12"), 10);
        CConcreteDesignValuesDlg parameters(o.t.app->project, o.t.prompter, o.t.app->RebarPath(), {}, o.t.frame.get());
        auto* stirrups = qobject_cast<QComboBox*>(Control(&parameters, checks::kStirrupSizeList));
        QVERIFY(stirrups != nullptr);
        QVERIFY(stirrups->findText(QStringLiteral("#12")) >= 0);
    }

    void aDesignRunReadsTheEditedFileAlsoFromALongDataFolder() {
        // A data folder whose Rebar.dat path does not fit the design record's
        // 52 characters: the run names a short copy, made as the run starts.
        QTemporaryDir root;
        const QString program = root.filePath(QStringLiteral("program"));
        const QString data = root.filePath(QStringLiteral("a-data-folder-with-a-name-long-enough-for-the-record"));
        QVERIFY(QDir().mkpath(program) && QDir().mkpath(data));
        const std::vector<RebarStructType> bars = {{4, 0.5, 0.2}, {12, 1.5, 1.77}};
        QVERIFY(SaveRebarFile(ToPath(data + QStringLiteral("/Rebar.dat")), bars).empty());
        ScriptedPrompter prompter;
        ScriptedFiles files;
        RecordingViewer viewer;
        CKelvaraApp app(session::ProgramFolders{ToPath(program), ToPath(data)}, Seams{&prompter, &files, &viewer});
        CMainFrame frame(app);
        app.engineFolder = ToPath(root.filePath(QStringLiteral("no-engine-here")));
        app.project.design.rebarFilePath[0] = '\0';
        frame.Trigger(command::kPerformDesign);  // stops without an engine or loads
        const std::string named(FieldText(std::span(app.project.design.rebarFilePath)));
        QVERIFY(!named.empty());
        RebarTableRecord table{};
        ReadRebarTable(named, table);
        QCOMPARE(FindBar(table, "#12"), 2);
    }

    void rebarCancelAfterResetAndDeleteWritesNothing() {
        ProgramUnderTest t;
        const QString file = RebarFile(t);
        {  // the data folder's own list differs from the factory's
            std::vector<RebarStructType> mine = {{4, 0.5, 0.2}, {5, 0.625, 0.31}};
            QVERIFY(SaveRebarFile(ToPath(file), mine).empty());
        }
        const QByteArray before = ReadAll(file);
        CReinforcingBarDataBaseDlg editor(ToPath(file), ToPath(t.ProgramFolder() + QStringLiteral("/DefaultRebar.dat")),
                                          t.prompter, t.frame.get());
        QCOMPARE(Rows(editor), (QStringList{QStringLiteral("#4"), QStringLiteral("#5")}));
        t.prompter.answers = {Answer::No, Answer::Yes, Answer::Yes};
        Select(editor, 1);
        editor.DeleteButton()->click();  // No
        QCOMPARE(editor.RowCount(), 2);
        editor.DeleteButton()->click();
        Select(editor, 0);
        editor.DeleteButton()->click();
        QCOMPARE(editor.RowCount(), 0);
        for (QPushButton* b : {editor.EditButton(), editor.CopyButton(), editor.DeleteButton()}) QVERIFY(!b->isEnabled());
        QVERIFY(editor.NewButton()->isEnabled() && editor.ResetButton()->isEnabled());
        editor.CopyButton()->click();  // disabled: nothing
        editor.ResetButton()->click();
        QCOMPARE(editor.RowCount(), 11);
        QCOMPARE(editor.SelectedRow(), 0);
        for (QPushButton* b : {editor.EditButton(), editor.CopyButton(), editor.DeleteButton()}) QVERIFY(b->isEnabled());
        editor.reject();
        QCOMPARE(ReadAll(file), before);
    }

    void rebarResetWithoutTheFactoryFileAndCopyWithoutSelection() {
        ProgramUnderTest t;
        const QString factory = t.ProgramFolder() + QStringLiteral("/DefaultRebar.dat");
        QVERIFY(QFile::remove(factory));
        CReinforcingBarDataBaseDlg editor(ToPath(RebarFile(t)), ToPath(factory), t.prompter, t.frame.get());
        editor.List()->clearSelection();
        editor.CopyButton()->click();
        editor.EditButton()->click();
        QCOMPARE(t.prompter.messages, (QStringList{QStringLiteral("You must select a reinforcing bar to copy!"),
                                                   QStringLiteral("You must select a reinforcing bar to edit!")}));
        editor.ResetButton()->click();
        QCOMPARE(t.prompter.messages.last(), QStringLiteral("Rebar data file '%1' does not exist!").arg(factory));
        QCOMPARE(editor.RowCount(), 0);
        for (QPushButton* b : {editor.EditButton(), editor.CopyButton(), editor.DeleteButton()}) QVERIFY(!b->isEnabled());
    }

    void rebarSixteenBarsAtMost() {
        ProgramUnderTest t;
        std::vector<RebarStructType> bars;
        for (int s = 1; s <= 16; ++s) bars.push_back({s, 0.125 * s, 0.05 * s});
        QVERIFY(SaveRebarFile(ToPath(RebarFile(t)), bars).empty());
        CReinforcingBarDataBaseDlg editor(ToPath(RebarFile(t)), {}, t.prompter, t.frame.get());
        editor.NewButton()->click();
        editor.CopyButton()->click();
        QCOMPARE(t.prompter.messages, (QStringList{QStringLiteral("Cannot define more than 16 reinforcing bars!"),
                                                   QStringLiteral("Cannot define more than 16 reinforcing bars!")}));
        QCOMPARE(editor.RowCount(), 16);
    }

    void rebarFailedSaveKeepsTheEditorOpenWithItsBars() {
        ProgramUnderTest t;
        // A folder that is a file: no one, root included, can write below it.
        const QString blocker = t.DataFolder() + QStringLiteral("/not-a-folder");
        {
            QFile b(blocker);
            QVERIFY(b.open(QIODevice::WriteOnly));
        }
        CReinforcingBarDataBaseDlg blocked(ToPath(blocker + QStringLiteral("/Rebar.dat")), {}, t.prompter,
                                           t.frame.get());
        QCOMPARE(t.prompter.messages.last(),
                 QStringLiteral("Rebar data file '%1/Rebar.dat' does not exist!").arg(blocker));
        blocked.show();
        blocked.accept();
        QVERIFY(blocked.isVisible());
        QVERIFY(t.prompter.messages.last().startsWith(QStringLiteral("The rebar data file was not saved:\n")));
        QVERIFY(t.prompter.messages.last().contains(blocker));
        blocked.reject();

        // A read-only data folder: the file keeps its bars, the editor its list.
        if (geteuid() == 0) QSKIP("root writes into read-only folders");
        const QString file = RebarFile(t);
        const QByteArray before = ReadAll(file);
        CReinforcingBarDataBaseDlg readOnly(ToPath(file), {}, t.prompter, t.frame.get());
        OnModal([](QDialog& bar) {
            Type(bar, checks::kBarSizeEdit, QStringLiteral("12"));
            Type(bar, checks::kBarDiameterEdit, QStringLiteral("1.5"));
            Type(bar, checks::kBarAreaEdit, QStringLiteral("1.77"));
            bar.accept();
        });
        readOnly.NewButton()->click();
        QVERIFY(QFile::setPermissions(t.DataFolder(), QFile::ReadOwner | QFile::ExeOwner));
        readOnly.show();
        readOnly.accept();
        QVERIFY(QFile::setPermissions(t.DataFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(readOnly.isVisible());
        QCOMPARE(readOnly.RowCount(), 12);
        QVERIFY(t.prompter.messages.last().startsWith(QStringLiteral("The rebar data file was not saved:\n")));
        QCOMPARE(ReadAll(file), before);
        readOnly.reject();
    }
};

QTEST_MAIN(CombosRebarDialogsTest)
#include "combos_rebar_dialogs_test.moc"
