// The shortcut desktop and the reminder strip through the real main window: shortcuts picked, placed, kept per
// operator across closing and logins; the strip's lines, their lists, and a failing count told once.
#include "app/forms/TDesktopFrm.h"
#include "app/forms/THintFra.h"
#include "app/forms/TPickMenuFrm.h"
#include "app/forms/TmainFrm.h"
#include "contracts/TCertificateSet.h"
#include "contracts/forms/TContractHintFrm.h"
#include "data/TDatabase.h"
#include "personnel/TEmponSet.h"
#include "security/TOperator.h"
#include "settings/TKeyValue2.h"
#include "support/TRecordingMessageHandler.h"
#include "support/forms/TMainWindowTestCase.h"
#include "support/forms/TModalAnswer.h"
#include "ui/forms/TqmListView.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString Menus(const QString& login)
{
    QSqlQuery q =
        AppDatabase().OpenQuery(QStringLiteral("select Menus from operator where LoginId=:L"), {DBParam("L", login)});
    return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}

// Collects the row texts of a list widget in display order.
QStringList Lines(const QListWidget* list)
{
    QStringList lines;
    for (int r = 0; r < list->count(); ++r)
        lines << list->item(r)->text();
    return lines;
}

// Checks the captions in the category's list of the picker.
void Check(TPickMenuFrm* picker, const QString& category, const QStringList& captions)
{
    // Fails at once if the category is absent; selecting it is what switches the caption list, and
    // an empty caption list only selects the category.
    const QList<QListWidgetItem*> found = picker->Categories()->findItems(category, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    picker->Categories()->setCurrentItem(found.first());
    for (const QString& caption : captions) {
        const QList<QListWidgetItem*> items = picker->Captions()->findItems(caption, Qt::MatchExactly);
        QVERIFY2(!items.isEmpty(), qPrintable(caption));
        items.first()->setCheckState(Qt::Checked);
    }
}

} // namespace

class TestDesktop : public TMainWindowTestCase
{
    Q_OBJECT
public:
    TestDesktop() : TMainWindowTestCase(6) {}

private slots:
    void shortcutsPickedPlacedAndKeptPerOperator()
    {
        TRecordingMessageHandler messages;
        // QPointer turns null once the window is deleted, which the checks after closing rely on.
        QPointer<TDesktopFrm> desktop = OpenWindow<TDesktopFrm>(QStringLiteral("Action35"));
        QVERIFY(desktop);
        QCOMPARE(desktop->windowTitle(), QStringLiteral("桌面"));
        // An operator with no stored shortcuts gets an empty desktop.
        QCOMPARE(desktop->ListView()->count(), 0);

        // Checks survive switching categories before OK.
        AnswerNextModal([](QWidget* modal) {
            // Runs when the picker opens from AddAction1 below, because the answer is registered
            // before the trigger.
            auto* picker = qobject_cast<TPickMenuFrm*>(modal);
            QVERIFY(picker);
            QCOMPARE(picker->Categories()->item(0)->text(), QStringLiteral("文件"));
            Check(picker, QStringLiteral("人事"), {QStringLiteral("调动"), QStringLiteral("离职")});
            // Moving to 查询 and checking nothing there proves that the earlier checks in 人事 are
            // kept until OK.
            Check(picker, QStringLiteral("查询"), {});
            QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("btnOk1")), Qt::LeftButton);
        });
        desktop->ToolAction(QStringLiteral("AddAction1"))->trigger();
        // The two checked captions become two icons, and Open stays disabled until an icon is
        // selected.
        QCOMPARE(desktop->ListView()->count(), 2);
        QVERIFY(!desktop->ToolAction(QStringLiteral("OpenAction1"))->isEnabled());
        desktop->ListView()->item(0)->setSelected(true);
        QVERIFY(desktop->ToolAction(QStringLiteral("OpenAction1"))->isEnabled());
        // With a single icon selected, AlignTopAction1 stays disabled.
        QVERIFY(!desktop->ToolAction(QStringLiteral("AlignTopAction1"))->isEnabled());

        // 全部关闭 spares the desktop; a moved icon is where it was after closing and opening again.
        desktop->ListView()->SetIconPosition(1, QPoint(300, 200));
        // CloseAllItem1 leaves the desktop open, which the QPointer check confirms.
        m_main->findChild<QAction*>(QStringLiteral("CloseAllItem1"))->trigger();
        QVERIFY(desktop);
        desktop->SubWindow()->close();
        // Runs the pending deleteLater calls so the closed window is really gone before the stored
        // positions are read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!desktop);
        // Positions are stored in Menus as "caption=x,y".
        QVERIFY(Menus(QStringLiteral("sa")).contains(QStringLiteral("离职=300,200")));
        desktop = OpenWindow<TDesktopFrm>(QStringLiteral("Action35"));
        QVERIFY(desktop);
        QCOMPARE(desktop->ListView()->count(), 2);
        // The icon order after reopening is not fixed, so the moved icon is found by its caption.
        const int moved = desktop->ListView()->item(0)->text() == QStringLiteral("离职") ? 0 : 1;
        QCOMPARE(desktop->ListView()->IconRect(moved).topLeft(), QPoint(300, 200));

        // Another operator logged in meanwhile: the open desktop still saves under the operator it shows.
        AppDatabase().ExecSql(
            QStringLiteral("insert into operator(LoginId, Name, Rights, Menus) values ('clerk', '职员', ',9,', '')"));
        // Only the login of the current operator changes; the open desktop keeps saving under sa.
        CurrentOperator().LoginId = QStringLiteral("clerk");
        desktop->ListView()->SetIconPosition(moved, QPoint(120, 80));
        desktop->SubWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(Menus(QStringLiteral("sa")).contains(QStringLiteral("离职=120,80")));
        QCOMPARE(Menus(QStringLiteral("clerk")), QString());
        // A desktop opened as clerk reads clerk's empty Menus and shows no icons.
        desktop = OpenWindow<TDesktopFrm>(QStringLiteral("Action35"));
        QCOMPARE(desktop->ListView()->count(), 0);
        desktop->SubWindow()->close();
        // Restores sa for the rest of the function.
        CurrentOperator().LoginId = QStringLiteral("sa");

        // A stored place that is not two numbers and a caption no action has: placed by the view, skipped.
        AppDatabase().ExecSql(QStringLiteral("update operator set Menus=:M where LoginId='sa'"),
                              {DBParam("M", QStringLiteral("调动=abc\r\n不存在的功能=1,1\r\n离职=40,50"))});
        desktop = OpenWindow<TDesktopFrm>(QStringLiteral("Action35"));
        QVERIFY(desktop);
        QCOMPARE(desktop->ListView()->count(), 2);
        QCOMPARE(messages.Messages(), QStringList());
    }

    // The strip lists birthdays, contracts and certificates in that order, opens one reminder list however often
    // it is asked, and is hidden when nothing needs attention.
    void reminderStrip()
    {
        const QDate today = QDate::currentDate();
        TDatabase& db = AppDatabase();
        // Moving every birthday a month back keeps the birthday line from appearing.
        db.ExecSql(QStringLiteral("update employee set Birthday=:D"), {DBParam("D", today.addMonths(-1))});
        AppSettings().SetInt(122, 30);
        AppSettings().SetInt(123, 30);
        auto* desktop = OpenWindow<TDesktopFrm>(QStringLiteral("Action35"));
        QVERIFY(desktop);
        // Activate recounts the strip; with nothing due it has no items and hides itself.
        desktop->Activate();
        QVERIFY(!desktop->HintStrip()->HasItems());
        QVERIFY(desktop->HintStrip()->isHidden());

        // One employee still in post, found through empjoin with no JoutId, gets a birthday in the
        // current month.
        db.ExecSql(QStringLiteral("update employee set Birthday=:D where Id in (select min(e.Id) from employee e, "
                                  "empjoin j where j.EmpId=e.Id and e.JoutId is null)"),
                   {DBParam("D", QDate(1990, today.month(), 1))});
        // Contract 1 ends tomorrow and contract 2 today; the strip reports one of them.
        for (int id : {1, 2})
            db.ExecSql(QStringLiteral("insert into contracts(ContractId, EmpId, ContractType, Invalidate) "
                                      "select :Id, min(EmpId), '固定期限', :To from empjoin"),
                       {DBParam("Id", id), DBParam("To", today.addDays(id == 1 ? 1 : 0))});
        // A certificate valid for thirty more days is reported as due.
        db.ExecSql(QStringLiteral("insert into certificates(Id, EmpId, CertName, CertCode, ValidateTo) "
                                  "select 1, min(EmpId), '驾驶证', 'X', :To from empjoin"),
                   {DBParam("To", today.addDays(30))});
        desktop->Activate();
        QCOMPARE(Lines(desktop->HintStrip()->ListBox()),
                 (QStringList{QStringLiteral("★ 本月生日有 1 人"), QStringLiteral("★ 合同到期有 1 份"),
                              QStringLiteral("★ 证照到期有 1 份")}));
        QVERIFY(!desktop->HintStrip()->isHidden());
        // A certificate saved in another window counts at once, without a new activation.
        {
            RCertificate certificate;
            QSqlQuery first = db.OpenQuery(QStringLiteral("select min(EmpId) from empjoin"));
            QVERIFY(first.next());
            certificate.EmpId = first.value(0).toInt();
            certificate.CertName = QStringLiteral("上岗证");
            certificate.ValidateTo = today.addDays(5);
            QVERIFY(TCertificateSet::SaveCertificateRecord(certificate));
        }
        // QTRY_COMPARE keeps processing events until the third line changes, so the new count must
        // arrive through the event loop without Activate.
        QTRY_COMPARE(Lines(desktop->HintStrip()->ListBox()).value(2), QStringLiteral("★ 证照到期有 2 份"));
        // Row 1 is the contract line; opening it twice still leaves a single contract list holding
        // one record.
        desktop->HintStrip()->OpenItem(1);
        desktop->HintStrip()->OpenItem(1);
        QCOMPARE(Windows<TContractHintFrm>(m_main->MdiArea()).size(), 1);
        QCOMPARE(Windows<TContractHintFrm>(m_main->MdiArea()).first()->Store().RecordCount(), 1);

        // A failing count is told once, not at every activation.
        TRecordingMessageHandler messages;
        // Dropping the table makes the certificate count fail; two activations must still produce
        // only one message.
        db.ExecSql(QStringLiteral("drop table certificates"));
        desktop->Activate();
        desktop->Activate();
        QCOMPARE(messages.Messages().size(), 1);
        // The strip keeps the birthday and contract lines when the certificate count fails.
        QCOMPARE(desktop->HintStrip()->ListBox()->count(), 2);
    }
};

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
