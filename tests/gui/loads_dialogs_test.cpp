// The loads manager and its editors over scripted seams: every change goes to
// LoadList and the BeamRecord arrays together, OK leaves the arrays that the
// saved project reads back, Cancel leaves the loads as the manager found
// them, and an editor that refuses its fields keeps them for correction.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstring>
#include <functional>
#include <span>

#include "AppTesting.h"
#include "DialogTesting.h"
#include "app/Commands.h"
#include "app/KelvaraView.h"
#include "app/QtText.h"
#include "checks/LoadChecks.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/LoadEditors.h"
#include "dialogs/LoadsManagerDlg.h"
#include "model/LoadOperations.h"
#include "model/ProjectFile.h"
#include "model/Text.h"

using namespace kelvara;
using namespace kelvara::app;
using namespace kelvara::app::testing;
using namespace kelvara::dialogs;
using Answer = Prompter::Answer;
using Mode = CLoadEditorDlg::Mode;

namespace {

// Stricter than the shared check: a line edit with its text, all selected.
bool FocusedWithTextSelected(QDialog& dialog, int control) {
    QWidget* field = Control(&dialog, control);
    if (field == nullptr || dialog.focusWidget() != field) return false;
    auto* edit = qobject_cast<QLineEdit*>(field);
    return edit != nullptr && !edit->text().isEmpty() && edit->selectedText() == edit->text();
}


QString IdOf(const QDialog& dialog, const char* name) {
    if (auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name))) return label->text();
    if (auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(name))) return edit->text();
    return {};
}

QStringList Column(const CListDialog& manager, int column) {
    QStringList texts;
    for (int r = 0; r < manager.RowCount(); ++r) texts << manager.List()->topLevelItem(r)->text(column);
    return texts;
}

// The project written to its file and read back.
ProjectData SavedAndRead(const ProjectData& project) {
    ProjectData read;
    ClearProjectData(read);
    ReadProjectFile(WriteProjectFile(project), read);
    return read;
}

bool SameBeam(const ProjectData& a, const ProjectData& b) {
    return std::memcmp(&a.beam, &b.beam, sizeof a.beam) == 0;
}

// The arrays the list stands for: every listed load added to the project
// with its load arrays cleared.
bool ListAndArraysAgree(const ProjectData& project) {
    ProjectData fresh = project;
    fresh.loads.clear();
    for (int type = kEndMomentLoad; type <= kTriangularLoad; ++type) RewriteLoadArrays(fresh, type);
    for (const auto& l : project.loads) AddLoad(fresh, l);
    return SameBeam(fresh, project);
}

}  // namespace

class LoadsDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void theLoadCommandsAreEnabled() {
        ProgramUnderTest t;
        for (int id : {command::kEndMoments, command::kConcentratedLoads, command::kUniformLoads,
                       command::kLinearLoads, command::kTriangularLoads})
            QVERIFY2(t.frame->Command(id)->isEnabled(), qPrintable(QString::number(id)));
    }

    // New, Edit, Copy and Delete, then OK: the arrays are those of the
    // project saved and read again, and the flags are set.
    void managerSessionLeavesTheArraysTheSavedProjectReads() {
        Opened o(QStringLiteral("tee-haunches-cantilever.kvr"));  // 30 ft main span, 7 ft left cantilever
        o.t.app->resultsValid = true;
        int changes = 0;
        CLoadsManagerDlg manager(o.Project(), kUniformLoad, o.t.prompter, [&changes] { ++changes; },
                                 o.t.frame.get());
        QVERIFY(Shown(manager));
        QCOMPARE(manager.windowTitle(), QStringLiteral("Uniform Loads Manager"));
        QCOMPARE(manager.SpanList()->count(), 2);  // Main, Left Cantilever
        QCOMPARE(Column(manager, 0), QStringList{QStringLiteral("1")});
        QCOMPARE(manager.SelectedRow(), 0);

        // New: a second Dead load on the main span.
        OnModal([](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("New Uniform Load"));
            QCOMPARE(IdOf(d, "id"), QStringLiteral("2"));
            QCOMPARE(d.pos(), d.parentWidget()->frameGeometry().topLeft() + QPoint(22, 22));
            Edit(&d, kLoadDescriptionEdit)->setText(QStringLiteral(" Partition "));
            Type(d, checks::kDistToBeginEdit, QStringLiteral("4"));
            Type(d, checks::kDistToEndEdit, QStringLiteral("30.000004"));  // within 0.0001 in of the span
            Type(d, checks::kUniformLoadEdit, QStringLiteral("-0.5"));
            d.accept();
        });
        manager.NewButton()->click();
        QCOMPARE(Column(manager, 2), (QStringList{QStringLiteral("Uniform"), QStringLiteral("Partition")}));
        QCOMPARE(manager.SelectedRow(), 1);

        // Edit the first row by a double click: its values are shown without
        // trailing zeros.
        OnModal([](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Modify Uniform Load"));
            QCOMPARE(Edit(&d, checks::kUniformLoadEdit)->text(), QStringLiteral("-1.2"));
            QCOMPARE(Edit(&d, checks::kDistToEndEdit)->text(), QStringLiteral("30"));
            Type(d, checks::kUniformLoadEdit, QStringLiteral("-1.5"));
            d.accept();
        });
        QTreeWidget* list = manager.List();
        const QRect first = list->visualItemRect(list->topLevelItem(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first.center());
        QCOMPARE(Column(manager, 2).first(), QStringLiteral("Uniform"));
        QCOMPARE(o.Project().beam.uniformLoad[0][0][0] * 12.0, -1500.0);
        QCOMPARE(manager.SelectedRow(), 0);

        // Copy the edited load under its proposed description.
        OnModal([](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Copy Load"));
            QCOMPARE(IdOf(d, "fromId"), QStringLiteral("1"));
            QCOMPARE(IdOf(d, "toId"), QStringLiteral("3"));
            QCOMPARE(Edit(&d, checks::kCopyDescriptionEdit)->text(), QStringLiteral("Copy of load 1"));
            d.accept();
        });
        manager.CopyButton()->click();
        QCOMPARE(Column(manager, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        QCOMPARE(manager.SelectedRow(), 2);

        // Delete the middle one (No first: nothing goes): the copy becomes 2.
        manager.List()->setCurrentItem(manager.List()->topLevelItem(1));
        o.t.prompter.answers = {Answer::No, Answer::Yes};
        QTest::keyClick(manager.List(), Qt::Key_Delete);
        QCOMPARE(manager.RowCount(), 3);
        QCOMPARE(manager.SelectedRow(), 1);
        QTest::keyClick(manager.List(), Qt::Key_Delete);
        QCOMPARE(o.t.prompter.messages.last(), QStringLiteral("Are you sure you want to delete this load?"));
        QCOMPARE(Column(manager, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        QCOMPARE(Column(manager, 2), (QStringList{QStringLiteral("Uniform"), QStringLiteral("Copy of load 1")}));
        QCOMPARE(manager.SelectedRow(), 1);
        QCOMPARE(changes, 4);

        manager.accept();
        const ProjectData& p = o.Project();
        QCOMPARE(+p.beam.uniformLoad[0][1][0], +p.beam.uniformLoad[0][0][0]);  // the copy, now ID 2
        QVERIFY(!SameBeam(p, o.before));
        QVERIFY(ListAndArraysAgree(p));
        QVERIFY(SameBeam(SavedAndRead(p), p));
    }

    // Cancel after changes puts LoadList and the arrays back as they were.
    void managerCancelRestoresTheOpeningLoads() {
        Opened o(QStringLiteral("tee-haunches-cantilever.kvr"));
        CLoadsManagerDlg manager(o.Project(), kConcentratedLoad, o.t.prompter, {}, o.t.frame.get());
        QVERIFY(Shown(manager));
        o.t.prompter.answers = {Answer::Yes};
        manager.DeleteButton()->click();
        manager.SpanList()->setCurrentIndex(1);  // Left Cantilever
        manager.CaseList()->setCurrentIndex(4);  // Roof
        QCOMPARE(manager.RowCount(), 1);
        OnModal([](QDialog& d) {
            Type(d, checks::kDistToLoadEdit, QStringLiteral("3"));
            Type(d, checks::kConcentratedLoadEdit, QStringLiteral("-2"));
            d.accept();
        });
        manager.NewButton()->click();
        QCOMPARE(manager.RowCount(), 2);
        QVERIFY(o.Project().loads.size() == o.before.loads.size());
        QVERIFY(!SameBeam(o.Project(), o.before));

        manager.reject();
        QCOMPARE(o.Project().loads.size(), o.before.loads.size());
        for (std::size_t i = 0; i < o.before.loads.size(); ++i) {
            const LoadInfoStructType a = o.Project().loads[i];
            const LoadInfoStructType b = o.before.loads[i];
            QCOMPARE(a.loadType, b.loadType);
            QCOMPARE(a.loadNumber, b.loadNumber);
            QCOMPARE(a.concentratedLoad, b.concentratedLoad);
            QVERIFY(FieldText(std::span(a.description)) == FieldText(std::span(b.description)));
        }
        QVERIFY(SameBeam(o.Project(), o.before));
        QVERIFY(ListAndArraysAgree(o.Project()));
    }

    // Each failure: the message, the focus on the field with its text
    // selected, the editor open, nothing written.
    void editorsRefuseWithFocusAndWriteNothing_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("message");
        QTest::newRow("uniform end beyond the span")
            << int(kUniformLoad) << QStringList{QStringLiteral("0"), QStringLiteral("30.001"), QStringLiteral("1")}
            << int(checks::kDistToEndEdit)
            << QStringLiteral("Distance to end cannot be greater than the main span length!");
        QTest::newRow("concentrated load not a number")
            << int(kConcentratedLoad) << QStringList{QStringLiteral("3"), QStringLiteral("1 K")}
            << int(checks::kConcentratedLoadEdit) << QStringLiteral("Invalid value for the concentrated load!");
        QTest::newRow("triangular peak beyond its end")
            << int(kTriangularLoad)
            << QStringList{QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("1")}
            << int(checks::kDistToPeakEdit)
            << QStringLiteral("Distance to peak must be between distance to begin and distance to end!");
        QTest::newRow("linear begin negative")
            << int(kLinearLoad)
            << QStringList{QStringLiteral("-1"), QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("1")}
            << int(checks::kDistToBeginEdit) << QStringLiteral("Distance to begin cannot be negative!");
        // The left end carries a cantilever: only the right moment is taken.
        QTest::newRow("end moment zero") << int(kEndMomentLoad) << QStringList{QString(), QStringLiteral(" 0 ")}
                                         << int(checks::kRightMomentEdit)
                                         << QStringLiteral("Right end moment value must be non-zero!");
    }
    void editorsRefuseWithFocusAndWriteNothing() {
        QFETCH(int, type);
        QFETCH(QStringList, values);
        QFETCH(int, control);
        QFETCH(QString, message);
        Opened o(QStringLiteral("tee-haunches-cantilever.kvr"));
        checks::LoadsManager manager(o.Project(), type);
        if (type == kEndMomentLoad) manager.Choose(0, 0);  // Dead: no end moment yet
        const std::unique_ptr<CLoadEditorDlg> editor =
            MakeLoadEditor(manager, Mode::New, -1, o.t.prompter, o.t.frame.get());
        QVERIFY(Shown(*editor));
        const int controls[][4] = {{checks::kLeftMomentEdit, checks::kRightMomentEdit},
                                   {checks::kDistToBeginEdit, checks::kDistToEndEdit, checks::kUniformLoadEdit},
                                   {checks::kDistToLoadEdit, checks::kConcentratedLoadEdit},
                                   {checks::kDistToBeginEdit, checks::kDistToEndEdit, checks::kLoadAtBeginEdit,
                                    checks::kLoadAtEndEdit},
                                   {checks::kDistToBeginEdit, checks::kDistToEndEdit, checks::kDistToPeakEdit,
                                    checks::kPeakLoadEdit}};
        for (int i = 0; i < values.size(); ++i)
            if (!values[i].isNull()) Type(*editor, controls[type][i], values[i]);
        if (type == kEndMomentLoad) QVERIFY(!Edit(editor.get(), checks::kLeftMomentEdit)->isEnabled());
        editor->accept();
        QCOMPARE(o.t.prompter.messages, QStringList{message});
        QVERIFY(editor->isVisible());
        QVERIFY(FocusedWithTextSelected(*editor, control));
        QCOMPARE(o.Project().loads.size(), o.before.loads.size());
        QVERIFY(SameBeam(o.Project(), o.before));
    }

    // IDs never pass the slot limit: a file with IDs 1 and 10 gives the next
    // load 2; Copy is refused at the limit like New.
    void newLoadsAndCopiesStayWithinTheSlots() {
        Opened o(QStringLiteral("simple-span.kvr"));
        ProjectData& p = o.Project();
        p.loads.clear();
        for (int type = kEndMomentLoad; type <= kTriangularLoad; ++type) RewriteLoadArrays(p, type);
        LoadInfoStructType l{};
        l.loadType = kLinearLoad;
        l.linearDistToEnd = 12;
        CopyToField(std::span(l.loadCase), std::u16string_view(u"Dead"));
        for (int id : {1, 5}) {
            l.loadNumber = id;
            AddLoad(p, l);
        }
        CLoadsManagerDlg manager(p, kLinearLoad, o.t.prompter, {}, o.t.frame.get());
        QVERIFY(Shown(manager));
        OnModal([](QDialog& d) {
            QCOMPARE(IdOf(d, "toId"), QStringLiteral("2"));
            d.accept();
        });
        manager.CopyButton()->click();
        for (int id = 0; id < 2; ++id) {
            OnModal([](QDialog& d) {
                Type(d, checks::kDistToBeginEdit, QStringLiteral("0"));
                Type(d, checks::kDistToEndEdit, QStringLiteral("1"));
                Type(d, checks::kLoadAtBeginEdit, QStringLiteral("1"));
                Type(d, checks::kLoadAtEndEdit, QStringLiteral("1"));
                d.accept();
            });
            manager.NewButton()->click();
        }
        QCOMPARE(Column(manager, 0), (QStringList{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("2"),
                                                  QStringLiteral("3"), QStringLiteral("4")}));
        // Five rows: New and Copy are refused with the same message.
        const QString limit = QStringLiteral("Only 5 linear loads per load case per span may be entered!");
        manager.NewButton()->click();
        manager.CopyButton()->click();
        QCOMPARE(o.t.prompter.messages, (QStringList{limit, limit}));
        manager.accept();
        QVERIFY(ListAndArraysAgree(p));
    }

    // End moments are never copied; the editor enables a side only over a
    // pinned support.
    void endMomentManagerOffersNoCopy() {
        Opened o(QStringLiteral("tee-haunches-cantilever.kvr"));
        CLoadsManagerDlg manager(o.Project(), kEndMomentLoad, o.t.prompter, {}, o.t.frame.get());
        QVERIFY(Shown(manager));
        QVERIFY(!manager.SpanList()->isEnabled());
        QCOMPARE(manager.List()->columnCount(), 2);
        manager.CaseList()->setCurrentIndex(2);  // Wind has one
        QCOMPARE(Column(manager, 1), QStringList{QStringLiteral("End moments")});
        QVERIFY(manager.EditButton()->isEnabled());
        QVERIFY(!manager.CopyButton()->isEnabled());
        OnModal([](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Modify End Moment Load"));
            QVERIFY(!Edit(&d, checks::kLeftMomentEdit)->isEnabled());
            QCOMPARE(Edit(&d, checks::kRightMomentEdit)->text(), QStringLiteral("-20"));
            QVERIFY(d.findChild<QRadioButton*>(QStringLiteral("span0"))->isChecked());
            d.reject();
        });
        manager.EditButton()->click();
        manager.reject();
    }

    // The commands: the loads picture behind the manager, the flags on OK,
    // and End Moments refused where no end is pinned.
    void commandsOpenTheManagerAndFollowTheEndMomentsRule() {
        Opened o(QStringLiteral("simple-span.kvr"));
        o.t.app->resultsValid = true;
        OnModal([](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Triangular Loads Manager"));
            d.accept();
        });
        o.t.frame->Trigger(command::kTriangularLoads);
        QVERIFY(o.t.app->projectModified);
        QVERIFY(!o.t.app->resultsValid);
        QCOMPARE(o.t.frame->View().PictureNumber(), 193);

        o.Project().beam.leftCantileverLength = -1.0;
        o.Project().beam.rightCantileverLength = -1.0;
        // Should the manager open all the same, it is closed and noted.
        bool opened = false;
        QTimer guard;
        guard.setInterval(5);
        QObject::connect(&guard, &QTimer::timeout, &guard, [&opened] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = true;
                d->reject();
            }
        });
        guard.start();
        o.t.frame->Trigger(command::kEndMoments);
        guard.stop();
        QVERIFY(!opened);
        QCOMPARE(o.t.prompter.messages,
                 QStringList{QStringLiteral("End Moments are not applicable if the supports at each end of the beam "
                                            "are fixed!")});
    }
};

QTEST_MAIN(LoadsDialogsTest)
#include "loads_dialogs_test.moc"
