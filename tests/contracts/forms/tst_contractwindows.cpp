// The contract windows as a personnel officer uses them: a contract signed from the main window's 签订合同,
// saved twice and shown in the contract library opened from the desk; the reminder window and the option page.
#include "app/forms/TgzDeskFrm.h"
#include "app/forms/TmainFrm.h"
#include "contracts/forms/TCertificateListFrm.h"
#include "contracts/forms/TContractAddFrm.h"
#include "contracts/forms/TContractEditFrm.h"
#include "contracts/forms/TContractHintFrm.h"
#include "contracts/forms/TContractListFrm.h"
#include "contracts/forms/TEmpCertificateFra.h"
#include "data/TDatabase.h"
#include "personnel/forms/TEmponEditFrm.h"
#include "personnel/forms/TqmImgBtn.h"
#include "security/TOperator.h"
#include "settings/TKeyValue2.h"
#include "support/StoredValues.h"
#include "support/TRecordingMessageHandler.h"
#include "support/forms/TMainWindowTestCase.h"
#include "support/forms/TModalAnswer.h"
#include "support/forms/TTyping.h"
#include "ui/forms/TqmGridcx.h"
#include "ui/forms/TqmNullableDateEdit.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

// Each slot drives the real forms through the main window that TMainWindowTestCase provides:
// actions are triggered by object name, modal dialogs are answered by callbacks queued before the
// action opens them, and message boxes go to a TRecordingMessageHandler that replays queued
// answers.
class TestContractWindows : public TMainWindowTestCase
{
    Q_OBJECT
public:
    TestContractWindows() : TMainWindowTestCase(6) {}

private slots:
    void contractSignedFromTheMainWindow()
    {
        // The handler records every message text in order; Last() gives the newest, and queued
        // answers or choices are used by the next questions.
        TRecordingMessageHandler messages;
        // The employee picker that Action22 opens takes its first match, so the editor starts with
        // a person already chosen and edtName1 filled.
        AnswerPickerWithFirstFound();
        QPointer<TContractAddFrm> editor = OpenWindow<TContractAddFrm>(QStringLiteral("Action22"));
        QVERIFY(editor);
        const QString name = editor->findChild<QLineEdit*>(QStringLiteral("edtName1"))->text();
        QVERIFY(!name.isEmpty());
        // Choosing the employee already counts as a change, before anything is typed.
        QVERIFY(editor->Modified());
        // The first save has no category yet, so it is refused with a message and no contract row
        // is written.
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QCOMPARE(messages.Last(), QStringLiteral("\r\n类别必须填写\t"));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from contracts")), 0);
        editor->findChild<QComboBox*>(QStringLiteral("edtContractType1"))->setCurrentText(QStringLiteral("固定期限"));
        editor->findChild<QComboBox*>(QStringLiteral("edtContractName1"))->setCurrentText(QStringLiteral("劳动合同"));
        TypeText(editor->findChild<QLineEdit*>(QStringLiteral("edtContractNo1")), QStringLiteral("HT-001"));
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        // The first successful save reports a signing; a later save of the same contract reports
        // 合同信息已修改 instead.
        QCOMPARE(messages.Last(), QStringLiteral("\r\n保存成功, %1已签订劳动合同.\t").arg(name));
        QCOMPARE(editor->windowTitle(), QStringLiteral("合同:%1").arg(name));
        // A successful save clears the modified flag, so closing right after would not ask.
        QVERIFY(!editor->Modified());
        // Signed and in force today; no expiry until one is given.
        QCOMPARE(
            StoredNumber(QStringLiteral("select count(*) from contracts where Invalidate is null and Signdate is not "
                                        "null")),
            1);

        // The number alone is a change worth saving; the second save updates the same row.
        TypeText(editor->findChild<QLineEdit*>(QStringLiteral("edtContractNo1")), QStringLiteral("-A"));
        // Appending "-A" gives HT-001-A, which the query below looks for.
        QVERIFY(editor->Modified());
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QCOMPARE(messages.Last(), QStringLiteral("\r\n保存成功, %1合同信息已修改.\t").arg(name));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from contracts where ContractNo='HT-001-A' and "
                                             "ContractType='固定期限'")),
                 1);
        // Still one row, so the second save updated rather than inserted.
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from contracts")), 1);

        // Closing with a change asks once; Cancel keeps the window.
        TypeText(editor->findChild<QLineEdit*>(QStringLiteral("edtContractNo1")), QStringLiteral("B"));
        // Cleared so that Messages() holds only the question asked on close.
        messages.Clear();
        messages.QueueChoice(TMessageHandler::Answer::Cancel);
        // The editor is closed through its parent widget; the queued Cancel answers the save
        // question and keeps it open.
        editor->parentWidget()->close();
        QVERIFY(editor);
        QCOMPARE(messages.Messages(), QStringList{QStringLiteral("\r信息已修改, 是否保存?\t\t")});
        // No discards the change and lets the close go ahead.
        messages.QueueChoice(TMessageHandler::Answer::No);
        editor->parentWidget()->close();
        // The window is destroyed through a deferred delete, so those events must run before the
        // QPointer turns null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!editor);

        // The library from the desk lists it; the delete needs right 28.
        auto* desk = OpenWindow<TgzDeskFrm>(QStringLiteral("DesktopAction1"));
        QVERIFY(desk);
        QTest::mouseClick(desk->findChild<TqmImgBtn*>(QStringLiteral("imgBtnHeTong1")), Qt::LeftButton);
        // value(0) yields null when no contract list is open, which the QVERIFY below catches.
        auto* list = Windows<TContractListFrm>(m_main->MdiArea()).value(0);
        QVERIFY(list);
        QCOMPARE(list->Store().RecordCount(), 1);
        QCOMPARE(list->Store().FieldByName(QStringLiteral("EmpName"))->AsString(), name);
        // Rights without 28 and a login other than the one in use: the delete is refused with the
        // right's number in the message.
        TOperator& op = CurrentOperator();
        op.Rights = QStringLiteral(",27,");
        const QString login = op.LoginId;
        op.LoginId = QStringLiteral("clerk");
        messages.Clear();
        list->ToolAction(QStringLiteral("DeleteAction1"))->trigger();
        QCOMPARE(messages.Last(), QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(28).\t"));
        // Only the login is restored while Rights still lack 28, and the delete below goes
        // through.
        op.LoginId = login;
        messages.Clear();
        // The true answer confirms the delete question.
        messages.QueueAnswer(true);
        list->ToolAction(QStringLiteral("DeleteAction1"))->trigger();
        QCOMPARE(messages.Messages(), QStringList{QStringLiteral("\r您确定要删除  吗?\t")});
        // The row is gone from the table and from the list's store alike.
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from contracts")), 0);
        QCOMPARE(list->Store().RecordCount(), 0);
    }

    // The reminder window lists what expires within the days of the option page, again after they change.
    void reminderWindowFollowsTheOptionPage()
    {
        // Four contracts, ids 1 to 4, for the lowest EmpId in empjoin, ending today, today+1,
        // today+30 and today+45.
        const QDate today = QDate::currentDate();
        int id = 0;
        for (int offset : {0, 1, 30, 45}) {
            ++id;
            AppDatabase().ExecSql(QStringLiteral("insert into contracts(ContractId, EmpId, ContractType, Invalidate) "
                                                 "select :Id, min(EmpId), '固定期限', :To from empjoin"),
                                  {DBParam("Id", id), DBParam("To", today.addDays(offset))});
        }
        // With 30 days the reminder takes ends after today up to today+30: offsets 1 and 30, so 2
        // rows; today and today+45 fall outside.
        AppSettings().SetInt(122, 30);
        auto* hint = ShowModuleWindow<TContractHintFrm>();
        QVERIFY(hint);
        QCOMPARE(hint->Store().RecordCount(), 0); // no search before the reminder's
        hint->QueryExpiry(QStringLiteral("提醒"));
        QCOMPARE(hint->Store().RecordCount(), 2);

        TRecordingMessageHandler messages;
        // Queued before Action4 is triggered, because the option dialog is modal and the callback
        // has to work it while it is open.
        AnswerNextModal([](QWidget* dialog) {
            auto* page = dialog->findChild<QWidget*>(QStringLiteral("ContractOptionFra"));
            QVERIFY(page);
            auto* days = page->findChild<QSpinBox*>(QStringLiteral("edtDays1"));
            // The page shows the period set above before it is changed.
            QCOMPARE(days->value(), 30);
            days->setValue(60);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OkBtn1")), Qt::LeftButton);
        });
        m_main->FindAction(QStringLiteral("Action4"))->trigger();
        QCOMPARE(AppSettings().GetInt(122), 60);
        hint->QueryExpiry(QStringLiteral("提醒"));
        // With 60 days the contract ending at today+45 comes in as well: 3 rows.
        QCOMPARE(hint->Store().RecordCount(), 3);
    }

    // A certificate recorded from the certificate library (both dates starting today, name asked first), then
    // added on the profile editor's page, which lists that employee's certificates only.
    void certificateRecordedInTheLibraryAndTheProfile()
    {
        TRecordingMessageHandler messages;
        auto* desk = OpenWindow<TgzDeskFrm>(QStringLiteral("DesktopAction1"));
        QVERIFY(desk);
        QTest::mouseClick(desk->findChild<TqmImgBtn*>(QStringLiteral("imgRsZhenZhao1")), Qt::LeftButton);
        auto* list = Windows<TCertificateListFrm>(m_main->MdiArea()).value(0);
        QVERIFY(list);
        // The certificate library starts empty.
        QCOMPARE(list->Store().RecordCount(), 0);

        bool answered = false;
        // The picker is answered first; inside it the next modal is queued for the certificate
        // dialog, which opens only after the picker's OK.
        AnswerNextModal([&answered](QWidget* picker) {
            QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("btnFind1")), Qt::LeftButton);
            QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("btnOk1")), Qt::LeftButton);
            AnswerNextModal([&answered](QWidget* dialog) { answered = FillCertificate(dialog, "驾驶证", "A-100"); });
        });
        list->ToolAction(QStringLiteral("NewAction1"))->trigger();
        // True only if the dialog opened with both dates today and closed on the second OK.
        QVERIFY(answered);
        // The single message is the refusal of the first OK, pressed with the name still empty.
        QCOMPARE(messages.Messages(), QStringList{QStringLiteral("\r\n证件名称必须填写\t")});
        QCOMPARE(list->Store().RecordCount(), 1);
        QCOMPARE(StoredNumber(
                     QStringLiteral("select count(*) from certificates where CertName='驾驶证' and CertCode='A-100' "
                                    "and CertImage is null")),
                 1);

        // The profile editor's page shows the employee's certificates and adds one more.
        auto* editor = OpenWindow<TEmponEditFrm>(QStringLiteral("Action14"));
        QVERIFY(editor);
        auto* tabs = editor->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        auto* page = editor->findChild<TEmpCertificateFra*>();
        QVERIFY(tabs && page);
        tabs->setCurrentWidget(page);
        // The editor opened by Action14 has a saved employee, whose id filters the count below.
        const int emp = editor->Employee().Id;
        QVERIFY(emp > 0);
        const int before = StoredNumber(QStringLiteral("select count(*) from certificates where EmpId=%1").arg(emp));
        // The page's set matches that employee's stored rows, so it lists no other employee's
        // certificates.
        QCOMPARE(page->Set().RecordCount(), before);
        answered = false;
        AnswerNextModal([&answered](QWidget* dialog) { answered = FillCertificate(dialog, "电工操作证", "D-7"); });
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("btnAdd1")), Qt::LeftButton);
        QVERIFY(answered);
        // The added certificate shows both on the page and in the table.
        QCOMPARE(page->Set().RecordCount(), before + 1);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from certificates where EmpId=%1").arg(emp)), before + 1);

        // Deleting asks about the current record and needs right 42.
        messages.Clear();
        messages.QueueAnswer(true);
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("btnDelete1")), Qt::LeftButton);
        // The question names the current record; the queued true answer confirms it.
        QCOMPARE(messages.Messages(), QStringList{QStringLiteral("\r您确定要删除 当前记录 吗?\t\t")});
        QCOMPARE(page->Set().RecordCount(), before);
    }

private:
    // Presses OK with the name empty, then fills name and number and presses OK; true when the dialog started
    // with both dates today.
    static bool FillCertificate(QWidget* dialog, const char* name, const char* code)
    {
        const QDate today = QDate::currentDate();
        // The dates are read before any click, while they still hold what the dialog opened with.
        const bool datesToday =
            dialog->findChild<TqmNullableDateEdit*>(QStringLiteral("edtValidateFrom1"))->AsDate().toDate() == today &&
            dialog->findChild<TqmNullableDateEdit*>(QStringLiteral("edtValidateTo1"))->AsDate().toDate() == today;
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("OkBtn1"));
        // Only the 驾驶证 call presses OK with an empty name, which is why the profile page's add
        // raises no refusal message.
        if (QString::fromUtf8(name) == QStringLiteral("驾驶证"))
            QTest::mouseClick(ok, Qt::LeftButton);
        dialog->findChild<QComboBox*>(QStringLiteral("edtCertName1"))->setCurrentText(QString::fromUtf8(name));
        dialog->findChild<QLineEdit*>(QStringLiteral("edtCertCode1"))->setText(QString::fromUtf8(code));
        QTest::mouseClick(ok, Qt::LeftButton);
        // The dialog being hidden means the second OK was accepted.
        return datesToday && !dialog->isVisible();
    }
};

// A full application object is needed because the slots create and click widgets.
QTEST_MAIN(TestContractWindows)
#include "tst_contractwindows.moc"
