// The payroll set windows as a clerk uses them: sets and items defined from the desk of the real
// main window (formulas checked, renames followed, moves refused that would break the order), the
// selected set remembered across closing and reopening; members chosen in the grid and saved.
#include "app/forms/TmainFrm.h"
#include "data/TDataSet.h"
#include "data/TDataSetModel.h"
#include "data/TDatabase.h"
#include "payroll/TgzAccountSet.h"
#include "payroll/TgzAccountempSet.h"
#include "payroll/TgzAccountfieldsSet.h"
#include "payroll/forms/TgzAccountListFrm.h"
#include "payroll/forms/TgzAccountempFrm.h"
#include "payroll/forms/TgzDeskFrm.h"
#include "security/TOperator.h"
#include "support/TRecordingMessageHandler.h"
#include "support/forms/TMainWindowSession.h"
#include "support/forms/TModalAnswer.h"
#include "support/forms/TTyping.h"
#include "ui/forms/TqmGridcx.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

QVariant Stored(const QString& sql)
{
    QSqlQuery q = AppDatabase().OpenQuery(sql);
    return q.next() ? q.value(0) : QVariant();
}

QAction* Action(QWidget* window, const char* name)
{
    return window->findChild<QAction*>(QLatin1String(name));
}

// Answers the next item dialog: name, formula and total mark, then 确定; with `cancelAfter` a
// refused save is followed by 取消 (the dialog stays open after a refusal).
void AnswerItem(const QString& label, const QString& formula, bool total = false, bool cancelAfter = false)
{
    AnswerNextModal([=](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("edtFieldLabel1"));
        name->clear();
        TypeText(name, label);
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("edtFieldFormula1"))->setPlainText(formula);
        dialog->findChild<QCheckBox*>(QStringLiteral("edtIsTotal1"))->setChecked(total);
        dialog->findChild<QPushButton*>(QStringLiteral("btnOk1"))->click();
        if (cancelAfter && dialog->isVisible())
            dialog->findChild<QPushButton*>(QStringLiteral("btnCancel1"))->click();
    });
}

void SelectItem(TgzAccountListFrm* list, const QString& label)
{
    QVERIFY(list->Items().DataSet().Locate(QStringLiteral("FieldLabel"), label));
}

} // namespace

class TestGzWindows : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_main = StartMainWindow(m_config.path(), 6);
        QVERIFY(m_main);
    }
    void cleanup() { StopMainWindow(m_main); }

    void setsAndItemsFromTheDesk()
    {
        TRecordingMessageHandler messages;
        m_main->FindAction(QStringLiteral("DesktopAction1"))->trigger();
        auto* desk = Windows<TgzDeskFrm>(m_main->MdiArea()).value(0);
        QVERIFY(desk);
        desk->findChild<QToolButton*>(QStringLiteral("imgBtnAccount1"))->click();
        QPointer<TgzAccountListFrm> list = Windows<TgzAccountListFrm>(m_main->MdiArea()).value(0);
        QVERIFY(list);
        auto* subject = list->findChild<QLabel*>(QStringLiteral("lblSubject1"));
        QCOMPARE(subject->text(), QStringLiteral("没有打开的账套"));
        QVERIFY(!Action(list, "FieldNewAction1")->isEnabled());

        // A set needs a name; saved, it is selected under 在用帐套 with its own table.
        AnswerNextModal([](QWidget* dialog) {
            dialog->findChild<QPushButton*>(QStringLiteral("btnOk1"))->click();
            TypeText(dialog->findChild<QLineEdit*>(QStringLiteral("edtAcountName1")), QStringLiteral("职员工资"));
            dialog->findChild<QPushButton*>(QStringLiteral("btnOk1"))->click();
        });
        Action(list, "NewAction1")->trigger();
        QVERIFY(messages.Messages().value(0).contains(QStringLiteral("账套名称必须填写")));
        QCOMPARE(subject->text(), QStringLiteral("职员工资"));
        auto* tree = list->findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        QCOMPARE(tree->currentItem()->parent()->text(0), QStringLiteral("在用帐套"));
        QCOMPARE(Stored(QStringLiteral("select count(*) from gz_accoutable1")).toInt(), 0);
        QVERIFY(Action(list, "FieldNewAction1")->isEnabled());

        AnswerItem(QStringLiteral("基本工资"), QString());
        Action(list, "FieldNewAction1")->trigger();
        AnswerItem(QStringLiteral("补贴"), QString());
        Action(list, "FieldNewAction1")->trigger();
        AnswerItem(QStringLiteral("应发"), QStringLiteral("基本工资+补贴"), true);
        Action(list, "FieldNewAction1")->trigger();
        QCOMPARE(list->Items().RecordCount(), 3);

        // A formula that is not arithmetic on items is refused and nothing is stored.
        messages.Clear();
        AnswerItem(QStringLiteral("扣款"), QStringLiteral("1);delete from gz_month;select (1"), false, true);
        Action(list, "FieldNewAction1")->trigger();
        QCOMPARE(messages.Messages().size(), 1);
        QVERIFY(messages.Last().contains(QStringLiteral("计算公式")));
        QCOMPARE(Stored(QStringLiteral("select count(*) from gz_accountfields")).toInt(), 3);

        // Renaming an item rewrites the formulas that use it, and says which.
        messages.Clear();
        SelectItem(list, QStringLiteral("基本工资"));
        AnswerItem(QStringLiteral("岗位工资"), QString());
        Action(list, "FieldEditAction1")->trigger();
        QCOMPARE(Stored(QStringLiteral("select FieldFormula from gz_accountfields where FieldLabel='应发'")).toString(),
                 QStringLiteral("岗位工资+补贴"));
        QVERIFY(messages.Last().contains(QStringLiteral("应发")));

        // The total may not move above an item its formula uses.
        messages.Clear();
        SelectItem(list, QStringLiteral("应发"));
        Action(list, "FieldIndexUpAction1")->trigger();
        QVERIFY(messages.Last().contains(QStringLiteral("不能移动")));
        SelectItem(list, QStringLiteral("补贴"));
        Action(list, "FieldIndexUpAction1")->trigger();
        QCOMPARE(list->Items().FieldByName(QStringLiteral("FieldLabel"))->AsString(), QStringLiteral("补贴"));
        QCOMPARE(list->Items().DataSet().RecNo(), 0);

        // Made historical, the set moves to 历史帐套; closed and reopened, the window selects it again.
        AnswerNextModal([](QWidget* dialog) {
            dialog->findChild<QCheckBox*>(QStringLiteral("edtActive1"))->setChecked(false);
            dialog->findChild<QPushButton*>(QStringLiteral("btnOk1"))->click();
        });
        Action(list, "AccountEditAction1")->trigger();
        QCOMPARE(tree->currentItem()->parent()->text(0), QStringLiteral("历史帐套"));
        QVERIFY(!Stored(QStringLiteral("select Active from gz_account")).toBool());
        list->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!list);
        desk->findChild<QToolButton*>(QStringLiteral("imgBtnAccount1"))->click();
        list = Windows<TgzAccountListFrm>(m_main->MdiArea()).value(0);
        QVERIFY(list);
        QCOMPARE(list->SelectedAccount().AcountName, QStringLiteral("职员工资"));
        QCOMPARE(list->Items().RecordCount(), 3);

        // Without pay data the set can be deleted; its table goes with it.
        messages.QueueAnswer(true);
        Action(list, "AccountDeleteAction1")->trigger();
        QCOMPARE(Stored(QStringLiteral("select count(*) from gz_account")).toInt(), 0);
        QCOMPARE(list->findChild<QLabel*>(QStringLiteral("lblSubject1"))->text(), QStringLiteral("没有打开的账套"));
    }

    void membersChosenInTheGrid()
    {
        TRecordingMessageHandler messages;
        TgzAccountSet sets;
        sets.OpenAll();
        RgzAccount account;
        account.AcountName = QStringLiteral("职员工资");
        sets.SaveAccount(account);
        m_main->FindAction(QStringLiteral("DesktopAction1"))->trigger();
        Windows<TgzDeskFrm>(m_main->MdiArea())
            .value(0)
            ->findChild<QToolButton*>(QStringLiteral("imgBtnAccountemp1"))
            ->click();
        QPointer<TgzAccountempFrm> window = Windows<TgzAccountempFrm>(m_main->MdiArea()).value(0);
        QVERIFY(window);
        QCOMPARE(window->Members().RecordCount(), 6); // nobody has a set yet
        QVERIFY(!Action(window, "SaveAction1")->isEnabled());
        QVERIFY(Action(window, "RefreshAction1")->isEnabled());

        TqmGridcx* grid = window->Grid();
        const int column =
            grid->Model()->ColumnOfField(window->Members().FieldByName(QStringLiteral("AccountName"))->Index());
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(1, column));

        // Without right 45 no cell opens.
        TOperator& op = CurrentOperator();
        const TOperator admin = op;
        op = TOperator();
        op.LoginId = QStringLiteral("clerk");
        op.Rights = QStringLiteral(",44,");
        QTest::keyClick(grid, Qt::Key_F2);
        QVERIFY(messages.Last().contains(QStringLiteral("(45)")));
        QVERIFY(!grid->findChild<QComboBox*>(QStringLiteral("cellChoice1")));
        op = admin;

        QTest::keyClick(grid, Qt::Key_F2);
        auto* choice = grid->findChild<QComboBox*>(QStringLiteral("cellChoice1"));
        QVERIFY(choice);
        QCOMPARE(choice->count(), 2); // (无) and the set
        choice->setCurrentIndex(1);
        QTest::keyClick(choice, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits the choice from the event loop
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // and frees its editor
        QVERIFY(Action(window, "SaveAction1")->isEnabled());
        QVERIFY(!Action(window, "RefreshAction1")->isEnabled());
        QCOMPARE(window->Members()
                     .DataSet()
                     .Value(1, window->Members().FieldByName(QStringLiteral("AccountName"))->Index())
                     .toString(),
                 QStringLiteral("职员工资"));
        const int empId = window->Members()
                              .DataSet()
                              .Value(1, window->Members().FieldByName(QStringLiteral("EmpId"))->Index())
                              .toInt();
        Action(window, "SaveAction1")->trigger();
        QVERIFY(!Action(window, "SaveAction1")->isEnabled());
        int stored = -1;
        QVERIFY(TgzAccountempSet::AccountOfEmployee(AppDatabase(), empId, stored));
        QCOMPARE(stored, account.Id);
        QCOMPARE(Stored(QStringLiteral("select count(*) from gz_accountemp where AccountId is not null")).toInt(), 1);

        // Unsaved choices are asked about when closing: Cancel keeps the window, No drops them.
        grid->setCurrentIndex(grid->model()->index(2, column));
        QTest::keyClick(grid, Qt::Key_F2);
        choice = grid->findChild<QComboBox*>(QStringLiteral("cellChoice1"));
        QVERIFY(choice);
        choice->setCurrentIndex(1);
        QTest::keyClick(choice, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits the choice from the event loop
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // and frees its editor
        messages.QueueChoice(TMessageHandler::Answer::Cancel);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window);
        messages.QueueChoice(TMessageHandler::Answer::No);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
        QCOMPARE(Stored(QStringLiteral("select count(*) from gz_accountemp where AccountId is not null")).toInt(), 1);
    }

private:
    QTemporaryDir m_config;
    std::unique_ptr<TmainFrm> m_main;
};

QTEST_MAIN(TestGzWindows)
#include "tst_gzwindows.moc"
