#include "data/TDatabase.h"
#include "security/TOperator.h"
#include "support/StoredValues.h"
#include "support/TGadget.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/forms/TGadgetListFrm.h"
#include "support/forms/TRecordingNavHost.h"
#include "support/forms/TTyping.h"
#include "support/forms/Widgets.h"
#include "ui/forms/TADlgFrm.h"
#include "ui/forms/TAInfoDlgFrm.h"
#include "ui/forms/TEntityEditFrm.h"
#include "ui/forms/TListFrm.h"
#include "ui/forms/TqmGridcx.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

namespace {

class TGadgetEditFrm : public TEntityEditFrm<TGadgetSet, RGadget>
{
public:
    TGadgetEditFrm(const RGadget& record, ListOperations list = {})
        : TEntityEditFrm({QStringLiteral("GadgetEditFrm"), 9, 10}, record, std::move(list))
    {
        auto* form = new QFormLayout(FieldArea());
        m_name = new QLineEdit(FieldArea());
        m_name->setObjectName(QStringLiteral("edtName1"));
        m_kind = new QComboBox(FieldArea());
        m_kind->setObjectName(QStringLiteral("cbKind1"));
        m_kind->setEditable(true);
        m_kind->addItems({QStringLiteral("工具"), QStringLiteral("箱")});
        form->addRow(QStringLiteral("名称"), m_name);
        form->addRow(QStringLiteral("类别"), m_kind);
        AddRequired(m_kind, QStringLiteral("类别必须填写"));
        AddRequired(m_name, QStringLiteral("名称必须填写"));
        Start();
    }

protected:
    void RecordToControls() override
    {
        m_name->setText(m_record.Name);
        m_kind->setCurrentText(m_record.Kind);
    }
    void ControlsToRecord() override
    {
        m_record.Name = m_name->text();
        m_record.Kind = m_kind->currentText();
    }
    QString RecordCaption() const override { return QStringLiteral("物品:%1").arg(m_record.Name); }
    bool PrepareNewRecord() override
    {
        m_record = RGadget{};
        m_record.Made = QDate::currentDate();
        return true;
    }
    QString SavedMessage(bool wasNew) const override
    {
        return wasNew ? QStringLiteral("保存成功, %1已添加.").arg(m_record.Name)
                      : QStringLiteral("保存成功, %1已修改.").arg(m_record.Name);
    }
    void OpenList() override {}

private:
    QLineEdit* m_name;
    QComboBox* m_kind;
};

// The gadget list opening the gadget editor for 添加 and 修改.
class TGadgetEditingListFrm : public TGadgetListFrm
{
public:
    TGadgetEditingListFrm() : TGadgetListFrm(99) {}
    TGadgetEditFrm* lastEditor = nullptr;

protected:
    void NewRecord() override { Open(RGadget{}); }
    void EditCurrent() override
    {
        RGadget r;
        m_set.ReadWithVersion(r);
        Open(r);
    }
    QString DeleteQuestion() const override
    {
        return QStringLiteral("\r确定要删除%1的物品信息吗?").arg(m_set.FieldByName(QStringLiteral("Name"))->AsString());
    }

private:
    void Open(const RGadget& r)
    {
        lastEditor = new TGadgetEditFrm(r, TGadgetEditFrm::OperationsOf(m_set, this));
        OpenModuleWindow(lastEditor);
        lastEditor->RegisterNavWindow();
    }
};

} // namespace

class TestPatterns : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        SetNavHost(&m_host);
        QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), QStringLiteral("sqlite")));
        TGadgetSet::CreateTable();
        CurrentOperator().LoadByLoginId(QStringLiteral("sa"));
    }
    void cleanup()
    {
        m_host.area.closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetNavHost(nullptr);
    }

    void listWindowIsSingleAndQueries()
    {
        auto* list = ShowModuleWindow<TGadgetEditingListFrm>();
        QCOMPARE(ShowModuleWindow<TGadgetEditingListFrm>(), list);
        QCOMPARE(m_host.area.subWindowList().size(), 1);
        QCOMPARE(list->windowTitle(), QStringLiteral("物品记录"));
        // It opens showing every row.
        QCOMPARE(list->Grid()->model()->rowCount(), 5);
        QTest::keyClicks(list->findChild<QLineEdit*>(QStringLiteral("edtFindName1")), QStringLiteral("50%"));
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("btnQuery1")), Qt::LeftButton);
        QCOMPARE(list->Grid()->model()->rowCount(), 1);
        QVERIFY(list->findChild<QPushButton*>(QStringLiteral("btnReset1")));
        QCOMPARE(list->WindowMenus().size(), 2);
        // A list window is not a navigation entry of its own.
        QVERIFY(m_host.entries.isEmpty());
    }

    void recordCountFollowsTheRows()
    {
        TRecordingMessageHandler messages;
        auto* list = ShowModuleWindow<TGadgetEditingListFrm>();
        auto* count = list->findChild<QLabel*>(QStringLiteral("lblRecordCount1"));
        QVERIFY(count);
        QCOMPARE(count->text(), QStringLiteral("共 5 条"));
        // A search.
        QTest::keyClicks(list->findChild<QLineEdit*>(QStringLiteral("edtFindName1")), QStringLiteral("50%"));
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("btnQuery1")), Qt::LeftButton);
        QCOMPARE(count->text(), QStringLiteral("共 1 条"));
        list->findChild<QLineEdit*>(QStringLiteral("edtFindName1"))->clear();
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("btnQuery1")), Qt::LeftButton);
        QCOMPARE(count->text(), QStringLiteral("共 5 条"));
        // A delete.
        list->Store().DataSet().Locate(QStringLiteral("Id"), 4);
        messages.QueueAnswer(true);
        FindChild<QAction>(list, "DeleteAction1")->trigger();
        QCOMPARE(count->text(), QStringLiteral("共 4 条"));
        // A new record saved in its editor.
        FindChild<QAction>(list, "NewAction1")->trigger();
        TGadgetEditFrm* editor = list->lastEditor;
        TypeText(editor->findChild<QLineEdit*>(QStringLiteral("edtName1")), QStringLiteral("锤子"));
        editor->findChild<QComboBox*>(QStringLiteral("cbKind1"))->setCurrentText(QStringLiteral("工具"));
        FindChild<QAction>(editor, "SaveAction1")->trigger();
        QCOMPARE(TGadgetSet::StoredCount(QStringLiteral("where Name='锤子'")), 1);
        QCOMPARE(count->text(), QStringLiteral("共 5 条"));
        // 刷新 shows what another workstation added.
        TGadgetSet::Insert(20, QStringLiteral("锯"), QStringLiteral("工具"), QDate(2020, 1, 1));
        FindChild<QAction>(list, "RefreshAction1")->trigger();
        QCOMPARE(count->text(), QStringLiteral("共 6 条"));
    }

    void deleteAsksAndNeedsTheRight()
    {
        TRecordingMessageHandler messages;
        auto* list = ShowModuleWindow<TGadgetEditingListFrm>();
        list->Store().DataSet().Locate(QStringLiteral("Id"), 4);
        messages.QueueAnswer(false);
        FindChild<QAction>(list, "DeleteAction1")->trigger();
        QCOMPARE(messages.Last(), QStringLiteral("\r确定要删除钳子的物品信息吗?"));
        QCOMPARE(TGadgetSet::StoredCount(QStringLiteral("where Id=4")), 1);
        messages.QueueAnswer(true);
        FindChild<QAction>(list, "DeleteAction1")->trigger();
        QCOMPARE(TGadgetSet::StoredCount(QStringLiteral("where Id=4")), 0);
        QCOMPARE(list->Grid()->model()->rowCount(), 4);

        // An operator without the delete right is refused before the question.
        TOperator& op = CurrentOperator();
        op = TOperator();
        op.LoginId = QStringLiteral("clerk");
        op.Rights = QStringLiteral(",9,");
        messages.Clear();
        FindChild<QAction>(list, "DeleteAction1")->trigger();
        QCOMPARE(messages.Messages(),
                 QStringList{QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(10).\t")});
        QCOMPARE(list->Grid()->model()->rowCount(), 4);
    }

    void editWindowsRegisterTheirOwnEntries()
    {
        auto* list = ShowModuleWindow<TGadgetEditingListFrm>();
        list->Store().DataSet().Locate(QStringLiteral("Id"), 1);
        FindChild<QAction>(list, "EditAction1")->trigger();
        TGadgetEditFrm* first = list->lastEditor;
        list->Store().DataSet().Locate(QStringLiteral("Id"), 3);
        emit list->Grid()->RowActivated(); // double click
        TGadgetEditFrm* second = list->lastEditor;
        QVERIFY(first != second);
        QCOMPARE(m_host.Captions(), (QStringList{"物品:扳手", "物品:50 boxes"}));

        // Stepping renames the window's own entry only.
        FindChild<QAction>(first, "NextAction1")->trigger();
        QCOMPARE(first->Record().Id, 2);
        QCOMPARE(m_host.Captions(), (QStringList{"物品:O'Brien's 50%_off \\ box", "物品:50 boxes"}));

        second->SubWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_host.Captions(), QStringList{"物品:O'Brien's 50%_off \\ box"});
    }

    void newRecordButtonStatesAndSave()
    {
        TRecordingMessageHandler messages;
        AppDatabase().ExecSql(QStringLiteral("delete from gadget"));
        auto* editor = new TGadgetEditFrm(RGadget{});
        TBasicFrm::OpenModuleWindow(editor);
        editor->RegisterNavWindow();
        FindChild<QAction>(editor, "NewAction1")->trigger();
        auto enabled = [&](const char* name) { return FindChild<QAction>(editor, name)->isEnabled(); };
        // A new record counts as changed: only save and discard.
        QVERIFY(enabled("SaveAction1") && enabled("CancelAction1"));
        QVERIFY(!enabled("DeleteAction1") && !enabled("PrintAction1") && !enabled("PriorAction1"));
        QVERIFY(!enabled("NextAction1") && !enabled("NewAction1"));

        // Required fields in order: the kind first.
        TypeText(editor->findChild<QLineEdit*>(QStringLiteral("edtName1")), QStringLiteral("锤子"));
        editor->findChild<QComboBox*>(QStringLiteral("cbKind1"))->setCurrentText(QString());
        FindChild<QAction>(editor, "SaveAction1")->trigger();
        QCOMPARE(messages.Last(), QStringLiteral("\r\n类别必须填写\t"));
        QCOMPARE(TGadgetSet::StoredCount(QString()), 0);

        editor->findChild<QComboBox*>(QStringLiteral("cbKind1"))->setCurrentText(QStringLiteral("工具"));
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("btnSave1")), Qt::LeftButton);
        QCOMPARE(messages.Last(), QStringLiteral("\r\n保存成功, 锤子已添加.\t"));
        QCOMPARE(editor->Record().Id, 1);
        QCOMPARE(TGadgetSet::StoredCount(QStringLiteral("where Id=1 and Kind='工具'")), 1);
        QVERIFY(!editor->Modified());
        QVERIFY(enabled("DeleteAction1") && enabled("PrintAction1") && enabled("NextAction1"));
        QVERIFY(enabled("PriorAction1")); // a list in another order may have a record before Id 1
        QVERIFY(!enabled("SaveAction1"));
        FindChild<QAction>(editor, "PriorAction1")->trigger(); // none here: the record stays
        QCOMPARE(editor->Record().Id, 1);
        QCOMPARE(editor->findChild<QLineEdit*>(QStringLiteral("edtName1"))->text(), QStringLiteral("锤子"));
        QCOMPARE(editor->windowTitle(), QStringLiteral("物品:锤子"));

        // Typing marks the record changed; discarding asks and shows the stored record.
        QTest::keyClicks(editor->findChild<QLineEdit*>(QStringLiteral("edtName1")), QStringLiteral("X"));
        QVERIFY(editor->Modified());
        messages.QueueAnswer(true);
        FindChild<QAction>(editor, "CancelAction1")->trigger();
        QCOMPARE(messages.Last(), QStringLiteral("\r确定要放弃所做的修改吗?\t"));
        QCOMPARE(editor->findChild<QLineEdit*>(QStringLiteral("edtName1"))->text(), QStringLiteral("锤子"));

        // Deleting the only record leaves a blank, disabled form.
        messages.QueueAnswer(true);
        FindChild<QAction>(editor, "DeleteAction1")->trigger();
        QCOMPARE(TGadgetSet::StoredCount(QString()), 0);
        QCOMPARE(editor->Record().Id, 0);
        QVERIFY(!editor->FieldArea()->isEnabled());
    }

    void escapeAndHelp()
    {
        TADlgFrm dialog;
        QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        TAInfoDlgFrm info;
        QTimer::singleShot(0, &info, [&] { QTest::keyClick(&info, Qt::Key_Escape); });
        QCOMPARE(info.exec(), int(QDialog::Rejected));

        QStringList topics;
        TaFrm::SetHelpOpener([&](const QString& topic) { topics << topic; });
        TaFrm window;
        window.setObjectName(QStringLiteral("TestListFrm"));
        window.show();
        QTest::keyClick(&window, Qt::Key_F1);
        window.ShowHelp(QStringLiteral("faq"));
        TaFrm::SetHelpOpener({});
        QCOMPARE(topics, (QStringList{"TestList", "faq"}));
    }

    void borderlessEdges_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("edges");
        QTest::newRow("top-left") << QPoint(3, 3) << int(Qt::TopEdge | Qt::LeftEdge);
        QTest::newRow("top-right") << QPoint(195, 9) << int(Qt::TopEdge | Qt::RightEdge);
        QTest::newRow("bottom-right") << QPoint(195, 95) << int(Qt::BottomEdge | Qt::RightEdge);
        QTest::newRow("bottom-left") << QPoint(9, 95) << int(Qt::BottomEdge | Qt::LeftEdge);
        QTest::newRow("left") << QPoint(4, 50) << int(Qt::LeftEdge);
        QTest::newRow("top") << QPoint(50, 4) << int(Qt::TopEdge);
        QTest::newRow("right") << QPoint(196, 50) << int(Qt::RightEdge);
        QTest::newRow("bottom") << QPoint(50, 96) << int(Qt::BottomEdge);
        QTest::newRow("inside") << QPoint(50, 50) << 0;
        QTest::newRow("near but inside") << QPoint(7, 50) << 0;
    }
    void borderlessEdges()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, edges);
        QCOMPARE(int(TaFrm::EdgeAt(pos, QSize(200, 100))), edges);
    }

private:
    TRecordingNavHost m_host;
};

QTEST_MAIN(TestPatterns)
#include "tst_patterns.moc"
