// Every list the home desk opens, on a database with rows in every register and a pay month:
// without a stored layout no grid shows a database key as a column (the column chooser
// still offers them).
#include "app/forms/TmainFrm.h"
#include "data/TDatabase.h"
#include "data/TField.h"
#include "payroll/TgzMonthSet.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestPaySets.h"
#include "support/forms/TMainWindowSession.h"
#include "ui/forms/TqmGridBase.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

class TestDefaultLayouts : public QObject
{
    Q_OBJECT
private slots:
    void noGridShowsAKey()
    {
        QTemporaryDir config;
        // The main window runs with its settings in a temporary folder that is deleted together
        // with `config` when the function returns.
        std::unique_ptr<TmainFrm> main = StartMainWindow(config.path(), 6);
        QVERIFY(main);
        TRecordingMessageHandler messages;
        TDatabase& db = AppDatabase();
        // Clearing syscols before any list opens is what leaves the grids without a stored layout,
        // so each one shows its default columns.
        db.ExecSql(QStringLiteral("delete from syscols"));
        // A pay set with one item, every joined employee placed in account 1 and a pay month give
        // the payroll lists rows to show.
        TTestPaySets::Add(QStringLiteral("职员工资"), {{"基本工资"}});
        db.ExecSql(QStringLiteral("insert into gz_accountemp(AccountId, EmpId) select 1, EmpId from empjoin"));
        TgzMonthSet::CreateMonth(2026, 1);

        main->FindAction(QStringLiteral("DesktopAction1"))->trigger();
        // Menu titles are matched with their "&" accelerator markers, and every item of the two
        // menus except separators is triggered, so each list they offer is opened.
        for (QMenu* menu : main->findChildren<QMenu*>())
            if (menu->title() == QStringLiteral("人事(&R)") || menu->title() == QStringLiteral("工资(&G)"))
                for (QAction* a : menu->actions())
                    if (!a->isSeparator())
                        a->trigger();
        // Lets windows opened through queued events appear before the sub-windows are counted.
        QCoreApplication::processEvents();
        // Compared case-insensitively, so "empid" also counts as a key; "AcountId" is listed as it
        // stands.
        const QStringList keys = {"Id",     "EmpId",   "JobId",    "ContractId", "TrnId",    "TrnEmpid", "ObjectId",
                                  "JoutId", "OrganId", "CourseId", "AccountId",  "AcountId", "RowVer",   "MonthId"};
        int grids = 0;
        QStringList shown;
        for (QMdiSubWindow* sub : main->MdiArea()->subWindowList())
            for (TqmGridBase* grid : sub->widget()->findChildren<TqmGridBase*>()) {
                ++grids;
                for (const TGridColumn& c : grid->Columns())
                    if (c.visible && keys.contains(c.field, Qt::CaseInsensitive))
                        shown << QStringLiteral("%1: %2").arg(sub->widget()->windowTitle(), c.field);
            }
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QStringLiteral(", "))));
        // A floor of 15 grids keeps the check from passing only because the windows failed to
        // open.
        QVERIFY2(grids >= 15, qPrintable(QString::number(grids)));
        StopMainWindow(main);
    }
};

QTEST_MAIN(TestDefaultLayouts)
#include "tst_defaultlayouts.moc"
