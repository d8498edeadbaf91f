/*
 * Drives the report-choosing window and the PrintReport entry point against a fresh SQLite
 * database for each test. Every modal dialog is answered by a callback queued through
 * AnswerNextModal, and every message box is recorded by TRecordingMessageHandler. InsertTemplate
 * writes templates straight into the report table. The tests then trigger the window's actions and
 * read the results back through StoredValue queries and the list widget's titles. Nested modals,
 * the window and then its preview, need the inner answer queued inside the outer callback before
 * the button that opens it is clicked. The last test checks the placement arithmetic alone, with
 * no window.
 */
#include "data/TDatabase.h"
#include "reports/TRep.h"
#include "reports/TReportGroups.h"
#include "reports/TTemplateXml.h"
#include "reports/forms/TPrintReport.h"
#include "reports/forms/TReportPreviewFrm.h"
#include "reports/forms/TReporterFrm.h"
#include "security/TOperator.h"
#include "support/ColumnRows.h"
#include "support/StoredValues.h"
#include "support/TGadget.h"
#include "support/TMemoryTable.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/forms/TGadgetListFrm.h"
#include "support/forms/TModalAnswer.h"
#include "support/forms/TRecordingNavHost.h"
#include "support/forms/Widgets.h"
#include "ui/forms/TListFrm.h"
#include "ui/forms/TNavHost.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

namespace {

// A gadget list printing through the reward group.
class TRewardGroupGadgetListFrm : public TGadgetListFrm
{
public:
    // Passes 4 to the base list window; the printing test expects the report window it opens to
    // report Group() 4.
    TRewardGroupGadgetListFrm() : TGadgetListFrm(4) {}
};

// Writes one row straight into the report table and binds the template content as a binary
// parameter; the default empty array gives a row with no content. Returns the id so that calls can
// be used inline.
int InsertTemplate(int id, int group, const QString& title, const QByteArray& xml = QByteArray())
{
    AppDatabase().ExecCommand(
        QStringLiteral("insert into report(Id,GrpId,Title,Fr3File)values(:Id,:G,:T,:F)"),
        {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("G"), group), DBParam(QStringLiteral("T"), title)},
        {TxDBParameter{QStringLiteral("F"), xml}});
    return id;
}

QStringList Titles(QWidget* window)
{
    QStringList titles;
    // Reads the titles of the list named ListBox1 in the list's own order.
    auto* list = window->findChild<QListWidget*>(QStringLiteral("ListBox1"));
    for (int i = 0; i < list->count(); ++i)
        titles << list->item(i)->text();
    return titles;
}

void Select(QWidget* window, const QString& title)
{
    auto* list = window->findChild<QListWidget*>(QStringLiteral("ListBox1"));
    // Matches the whole title exactly; a missing title records a test failure and leaves the
    // current item as it was.
    const auto found = list->findItems(title, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    list->setCurrentItem(found.first());
}

// Types into the input box that is about to open and presses OK (or Cancel).
void AnswerInputBox(const QString& text, bool ok = true, QString* shownTitle = nullptr, QString* shownText = nullptr)
{
    // The callback runs when the next modal opens. shownTitle receives the window title and the
    // label joined by '|', and shownText receives the text the box offered before anything was
    // typed.
    AnswerNextModal([=](QWidget* modal) {
        auto* box = qobject_cast<QInputDialog*>(modal);
        QVERIFY(box);
        if (shownTitle)
            *shownTitle = box->windowTitle() + QLatin1Char('|') + box->labelText();
        auto* edit = box->findChild<QLineEdit*>();
        if (shownText)
            *shownText = edit->text();
        // Selecting all first makes the typed text replace the offered text, so renaming B to C
        // gives C and not BC.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        ok ? box->accept() : box->reject();
    });
}

} // namespace

class TestReporterFrm : public QObject
{
    Q_OBJECT
private slots:
    // Each test starts on a freshly connected SQLite database, logged in as sa, and clears any
    // printer chooser left by an earlier test.
    void init()
    {
        QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), QStringLiteral("sqlite")));
        CurrentOperator().LoadByLoginId(QStringLiteral("sa"));
        SetPrinterChooser({});
    }

    void listsTheGroupByTitleAndManagesTemplates()
    {
        TRecordingMessageHandler messages;
        // Two templates go into group 4 out of title order, and one goes into group 7, which the
        // window must neither show nor touch.
        InsertTemplate(5, 4, QStringLiteral("B"));
        InsertTemplate(8, 4, QStringLiteral("A"));
        InsertTemplate(9, 7, QStringLiteral("休假单"));
        TRep rep;
        TReporterFrm window(rep, true);
        window.SetGroup(4);
        window.show();
        // Only group 4's rows appear, sorted by title, and the first of them is selected.
        QCOMPARE(Titles(&window), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        QCOMPARE(window.findChild<QListWidget*>(QStringLiteral("ListBox1"))->currentItem()->text(),
                 QStringLiteral("A"));

        // 新建: the next key, the window's group, the typed name and no content.
        QString asked;
        AnswerInputBox(QStringLiteral("X"), true, &asked);
        // The expected new key 10 is one past the highest id, 9, even though that row belongs to
        // group 7.
        FindChild<QAction>(&window, "NewAction1")->trigger();
        QCOMPARE(asked, QStringLiteral("添加报表|请输入报表名称:\t\t"));
        QCOMPARE(StoredValue(QStringLiteral("select GrpId from report where Id=10")).toInt(), 4);
        QCOMPARE(StoredValue(QStringLiteral("select Title from report where Id=10")).toString(), QStringLiteral("X"));
        QVERIFY(StoredValue(QStringLiteral("select Fr3File from report where Id=10")).toByteArray().isEmpty());
        QCOMPARE(Titles(&window), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("X")}));
        // Cancelling the box adds nothing.
        AnswerInputBox(QStringLiteral("Y"), false);
        FindChild<QAction>(&window, "NewAction1")->trigger();
        // The three seeded rows plus X make 4, so the cancelled Y added nothing.
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from report")).toInt(), 4);

        // 重命名 offers the current title and stores the new one.
        Select(&window, QStringLiteral("B"));
        QString offered;
        AnswerInputBox(QStringLiteral("C"), true, &asked, &offered);
        // The box offers the current title B, and the rename keeps the row's id 5, so the list
        // re-sorts to A, C, X.
        FindChild<QAction>(&window, "RenameAction1")->trigger();
        QCOMPARE(asked, QStringLiteral("修改报表标题|请输入新的报表名称:\t\t"));
        QCOMPARE(offered, QStringLiteral("B"));
        QCOMPARE(StoredValue(QStringLiteral("select Title from report where Id=5")).toString(), QStringLiteral("C"));
        QCOMPARE(Titles(&window), (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("X")}));

        // 删除 asks; Cancel keeps the row, OK deletes it.
        Select(&window, QStringLiteral("A"));
        messages.QueueAnswer(false);
        // The first queued answer is No, so the confirmation naming A appears and row 8 stays; the
        // second answer, Yes, deletes it.
        FindChild<QAction>(&window, "DeleteAction1")->trigger();
        QCOMPARE(messages.Last(), QStringLiteral("确定要删除A吗?"));
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from report where Id=8")).toInt(), 1);
        messages.QueueAnswer(true);
        FindChild<QAction>(&window, "DeleteAction1")->trigger();
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from report where Id=8")).toInt(), 0);
        QCOMPARE(Titles(&window), (QStringList{QStringLiteral("C"), QStringLiteral("X")}));
        // Deleting in group 4 leaves group 7's row alone.
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from report where GrpId=7")).toInt(), 1);
    }

    void commandsNeedASelection_data()
    {
        // One row per command. Preview is looked up as a push button first; the others fall
        // through to actions.
        AddColumnRows<QString>("command", {{"preview", QStringLiteral("btnPreview1")},
                                           {"design", QStringLiteral("DesignAction1")},
                                           {"rename", QStringLiteral("RenameAction1")},
                                           {"delete", QStringLiteral("DeleteAction1")}});
    }
    void commandsNeedASelection()
    {
        QFETCH(QString, command);
        TRecordingMessageHandler messages;
        InsertTemplate(1, 4, QStringLiteral("A"));
        TRep rep;
        TReporterFrm window(rep, true);
        window.SetGroup(4);
        // With nothing selected, every command must show exactly one warning and change nothing.
        window.findChild<QListWidget*>(QStringLiteral("ListBox1"))->clearSelection();
        if (auto* button = window.findChild<QPushButton*>(command))
            button->click();
        else
            FindChild<QAction>(&window, command.toLatin1().constData())->trigger();
        QCOMPARE(messages.Messages().size(), 1);
        QCOMPARE(messages.Last().trimmed(), QStringLiteral("请先从左框列表中选中您要操作的项目."));
        // The unchanged title shows that rename and delete did nothing to the only row.
        QCOMPARE(StoredValue(QStringLiteral("select Title from report where Id=1")).toString(), QStringLiteral("A"));
    }

    void rightsDecideWhatTheOperatorMayDo()
    {
        TRecordingMessageHandler messages;
        TMemoryTable rows;
        rows.Field(TFieldKind::WideString, QStringLiteral("Name"), QStringLiteral("姓名"), 20)
            .Row({QStringLiteral("张三")});
        TOperator& op = CurrentOperator();
        // The operator's login is moved off sa, and only its Rights string changes between the
        // three cases below.
        op.LoginId = QStringLiteral("clerk");

        // Without 10002 the window never opens and nothing is stored.
        op.Rights = QStringLiteral(",10003,");
        bool opened = false;
        // The zero-delay timer fires at the first event processing. That is inside a modal's event
        // loop if PrintReport opens one, and otherwise at the processEvents below. In either case
        // opened stays false only if no modal window was shown.
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = true;
                modal->close();
            }
        });
        QVERIFY(!PrintReport(4, {&rows.Set()}));
        QCOMPARE(messages.Last().trimmed(), QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(10002)."));
        QCoreApplication::processEvents();
        QVERIFY(!opened);
        // A refused print also stores no default template.
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from report")).toInt(), 0);

        // With 10002 only: the tool buttons are off, preview works.
        op.Rights = QStringLiteral(",10002,");
        bool toolsOff = false;
        int previewPages = 0;
        // Checks the tool actions while the window is modal, then queues the preview's answer
        // before clicking the button that opens the preview.
        AnswerNextModal([&](QWidget* modal) {
            auto* window = qobject_cast<TReporterFrm*>(modal);
            QVERIFY(window);
            toolsOff = true;
            // toolsOff stays true only if all five tool actions are disabled.
            for (const char* name : {"NewAction1", "DeleteAction1", "RenameAction1", "DesignAction1", "RestoreAction1"})
                toolsOff = toolsOff && !FindChild<QAction>(window, name)->isEnabled();
            AnswerNextModal([&](QWidget* preview) {
                // One data row gives a one-page preview.
                previewPages = qobject_cast<TReportPreviewFrm*>(preview)->PageCount();
                preview->close();
            });
            window->findChild<QPushButton*>(QStringLiteral("btnPreview1"))->click();
        });
        QVERIFY(PrintReport(4, {&rows.Set()}));
        QVERIFY(toolsOff);
        QCOMPARE(previewPages, 1);

        // With 10003 as well, designing is offered.
        op.Rights = QStringLiteral(",10002,10003,");
        bool toolsOn = false;
        AnswerNextModal([&](QWidget* modal) {
            toolsOn = FindChild<QAction>(modal, "DesignAction1")->isEnabled() &&
                      FindChild<QAction>(modal, "NewAction1")->isEnabled();
            modal->close();
        });
        // Only the enabled states are checked here, so the result of PrintReport is not used.
        PrintReport(4, {&rows.Set()});
        QVERIFY(toolsOn);
    }

    void defaultTemplateIsStoredAtFirstPrintAndRestored()
    {
        TRecordingMessageHandler messages;
        TMemoryTable rows;
        // One data row and one criteria row are passed as the first and second data sets.
        rows.Field(TFieldKind::WideString, QStringLiteral("Name"), QStringLiteral("姓名"), 20)
            .Field(TFieldKind::WideString, QStringLiteral("Kind"), QStringLiteral("类别"), 10)
            .Row({QStringLiteral("张三"), QStringLiteral("奖励")});
        TMemoryTable criteria;
        criteria.Field(TFieldKind::WideString, QStringLiteral("Kind"), QStringLiteral("类别"), 10)
            .Inserting({QStringLiteral("奖励")});
        // This template belongs to another group, and its empty content must survive the restore
        // below.
        InsertTemplate(3, 7, QStringLiteral("别的组"));

        QStringList shown;
        AnswerNextModal([&](QWidget* modal) {
            shown = Titles(modal);
            modal->close();
        });
        // Group 4 has no template yet, so printing creates one titled with the group's name, and
        // that is the only entry the window lists.
        PrintReport(4, {&rows.Set(), &criteria.Set()});
        QCOMPARE(shown, QStringList{ReportGroupOf(4).Name});
        const int id = StoredValue(QStringLiteral("select Id from report where GrpId=4")).toInt();
        const QByteArray stored = TRep::TemplateBytes(id);
        TReportTemplate report;
        // The stored bytes must parse as a template with at least one band.
        QVERIFY(TTemplateXml::Load(stored, &report, nullptr));
        QVERIFY(!report.Bands.isEmpty());

        // A second print keeps the stored template as it is.
        TRep::ReplaceTemplate(id, QByteArray());
        AnswerNextModal([](QWidget* modal) { modal->close(); });
        PrintReport(4, {&rows.Set(), &criteria.Set()});
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from report where GrpId=4")).toInt(), 1);
        QVERIFY(TRep::TemplateBytes(id).isEmpty());

        // 恢复默认模板 asks first; OK puts the default back.
        AnswerNextModal([&](QWidget* modal) {
            messages.QueueAnswer(false);
            FindChild<QAction>(modal, "RestoreAction1")->trigger();
            QVERIFY(TRep::TemplateBytes(id).isEmpty());
            messages.QueueAnswer(true);
            FindChild<QAction>(modal, "RestoreAction1")->trigger();
            modal->close();
        });
        PrintReport(4, {&rows.Set(), &criteria.Set()});
        QVERIFY(messages.Messages().contains(
            QStringLiteral("确定要用默认样式替换%1吗? 它的设计将会丢失.").arg(ReportGroupOf(4).Name)));
        // The restored content equals the bytes stored at the first print, and group 7's template
        // stays empty.
        QCOMPARE(TRep::TemplateBytes(id), stored);
        QCOMPARE(TRep::TemplateBytes(3), QByteArray());
    }

    void designHandsTheTemplateToTheDesigner()
    {
        TRecordingMessageHandler messages;
        InsertTemplate(2, 4, QStringLiteral("A"));
        InsertTemplate(6, 4, QStringLiteral("B"));
        TRep rep;
        TReporterFrm window(rep, true);
        window.SetGroup(4);
        window.show();
        Select(&window, QStringLiteral("B"));
        // Designing records the selected template's id, 6, on the TRep object that was handed to
        // the window.
        FindChild<QAction>(&window, "DesignAction1")->trigger();
        QCOMPARE(rep.CurrentTemplateId(), 6);
        QVERIFY(window.isVisible()); // designing leaves the window open
        // Saving from the designer writes under the template being designed, even when the
        // row was deleted meanwhile (it comes back with its group and title).
        const QByteArray designed = QByteArrayLiteral("<report version=\"1\" title=\"F\"/>");
        // SaveToDatabase writes under id 6 and not under 2, the first listed template.
        QVERIFY(rep.SaveToDatabase(designed));
        QCOMPARE(TRep::TemplateBytes(6), designed);
        QCOMPARE(TRep::TemplateBytes(2), QByteArray());
        // After the row is deleted, saving again recreates id 6 with group 4 and title B, so the
        // TRep holds both alongside the id.
        TRep::DeleteTemplate(6);
        QVERIFY(rep.SaveToDatabase(designed));
        QCOMPARE(StoredValue(QStringLiteral("select GrpId from report where Id=6")).toInt(), 4);
        QCOMPARE(StoredValue(QStringLiteral("select Title from report where Id=6")).toString(), QStringLiteral("B"));
        QCOMPARE(TRep::TemplateBytes(6), designed);
    }

    void listWindowPrintsItsRowsAndCriteria()
    {
        TRecordingNavHost host;
        SetNavHost(&host);
        host.area.show();
        // The gadget table exists before the list window queries it, and report printing is
        // installed so that the list's print action reaches the report window.
        TGadgetSet::CreateTable();
        InstallReportPrinting();
        TRecordingMessageHandler messages;
        auto* list = ShowModuleWindow<TRewardGroupGadgetListFrm>();
        // Filters the list by a name fragment; the print must then carry only the matching rows
        // and the filter text.
        list->findChild<QLineEdit*>(QStringLiteral("edtFindName1"))->setText(QStringLiteral("钳"));
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("btnQuery1")), Qt::LeftButton);

        int dataSets = 0;
        QString criteriaName;
        QString previewText;
        // Inside the modal window the test expects group 4 from the list window, two data sets,
        // and the second set's Name field holding the filter text.
        AnswerNextModal([&](QWidget* modal) {
            auto* window = qobject_cast<TReporterFrm*>(modal);
            QVERIFY(window);
            QCOMPARE(window->Group(), 4);
            dataSets = window->Report().DataSets().size();
            TDataSet* d1 = window->Report().DataSets().value(1);
            // A missing second data set leaves the name empty, so the comparison fails instead of
            // dereferencing null.
            criteriaName = d1 ? d1->FieldByName(QStringLiteral("Name"))->AsString() : QString();
            AnswerNextModal([&](QWidget* preview) {
                previewText =
                    qobject_cast<TReportPreviewFrm*>(preview)->Document().PageTexts(0).join(QLatin1Char('\n'));
                preview->close();
            });
            window->findChild<QPushButton*>(QStringLiteral("btnPreview1"))->click();
        });
        FindChild<QAction>(list, "PrintAction1")->trigger();
        QCOMPARE(dataSets, 2);
        QCOMPARE(criteriaName, QStringLiteral("钳"));
        // The preview's first page shows the matching gadget and not the one the filter excluded.
        QVERIFY2(previewText.contains(QStringLiteral("钳子")), qPrintable(previewText));
        QVERIFY(!previewText.contains(QStringLiteral("扳手")));
        host.area.closeAllSubWindows();
        // Deferred deletes are flushed after the subwindows close and before the host is unset and
        // the print hook cleared, so later tests start without these windows or hooks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetNavHost(nullptr);
        SetPrintHook({});
    }

    void placementFollowsTheCursor_data()
    {
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QPoint>("expected");
        // Window 200 x 100 on a 1000 x 800 screen.
        QTest::newRow("at the cursor") << QPoint(500, 400) << QPoint(400, 375);
        // At y 750 the bottom would reach 750 - 25 + 100 = 825, past 800, so the window is centred
        // at ((1000-200)/2, (800-100)/2) = (400,350).
        QTest::newRow("past the bottom: centred") << QPoint(500, 750) << QPoint(400, 350);
        // At x 900 the right edge would reach 900 - 100 + 200 = 1000, the screen's edge, and this
        // case is centred as well.
        QTest::newRow("past the right: centred") << QPoint(900, 100) << QPoint(400, 350);
        // A left edge of 50 - 100 = -50 is replaced by 10, while the top stays at 375.
        QTest::newRow("left of the screen: 10") << QPoint(50, 400) << QPoint(10, 375);
        // A top of 10 - 25 = -15 is replaced by 10.
        QTest::newRow("above the screen: 10") << QPoint(500, 10) << QPoint(400, 10);
    }
    void placementFollowsTheCursor()
    {
        QFETCH(QPoint, cursor);
        QFETCH(QPoint, expected);
        // PlaceAtCursor is static and takes the window size, cursor and screen rectangle, so no
        // real window or cursor is involved.
        QCOMPARE(TReporterFrm::PlaceAtCursor(QSize(200, 100), cursor, QRect(0, 0, 1000, 800)), expected);
    }
};

QTEST_MAIN(TestReporterFrm)
#include "tst_reporterfrm.moc"
