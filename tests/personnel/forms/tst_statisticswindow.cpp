/*
 * Exercises the statistics window inside the real main window. The window is opened from the
 * on-job list and counts that list by the item chosen in its item list, showing the result as a
 * pie series and as a grid whose footer totals the counts. The age brackets are edited in a modal
 * window, answered by callbacks registered before SettingsAction1 is triggered; closing it stores
 * the brackets in the agecount table, which the 年龄 item then counts by. The chart is exported
 * through a replaced save-file chooser and printed to PDF, and closing the list is checked to
 * close its statistics.
 */
#include "app/forms/TmainFrm.h"
#include "data/TDataSetModel.h"
#include "data/TDatabase.h"
#include "personnel/TAgecountSet.h"
#include "personnel/TEmployeeCount.h"
#include "personnel/TEmponSet.h"
#include "personnel/forms/TAgecountFrm.h"
#include "personnel/forms/TAgecountGrid.h"
#include "personnel/forms/TEmponListFrm.h"
#include "personnel/forms/TStatisticianFrm.h"
#include "support/StoredValues.h"
#include "support/TRecordingMessageHandler.h"
#include "support/forms/TMainWindowTestCase.h"
#include "support/forms/TModalAnswer.h"
#include "ui/forms/TExportActions.h"
#include "ui/forms/TqmDBGrid.h"

#include <QAction>
#include <QChart>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMdiArea>
#include <QPieSeries>
#include <QPointer>
#include <QPrinter>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

// The statistics as an officer uses them in the real main window: count the on-job list by
// an item, look at chart and grid, edit the age brackets, print and save the chart.
namespace {

QAction* Action(QWidget* window, const char* name)
{
    // Looked up by object name; a missing action is reported together with the window's name
    // before the null is returned.
    auto* a = window->findChild<QAction*>(QLatin1String(name));
    if (!a)
        qWarning("no action %s in %s", name, qPrintable(window->objectName()));
    return a;
}

void ClickItem(TStatisticianFrm* window, const QString& label)
{
    QListWidget* list = window->ItemList();
    const QList<QListWidgetItem*> found = list->findItems(label, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    // setCurrentItem does not emit itemClicked, which Qt raises only for user clicks, so the
    // signal is emitted by hand after the row is selected.
    list->setCurrentItem(found.first());
    emit list->itemClicked(found.first());
}

} // namespace

class TestStatisticsWindow : public TMainWindowTestCase
{
    Q_OBJECT
public:
    TestStatisticsWindow() : TMainWindowTestCase(12) {}

private slots:
    void countsChartsAndBrackets()
    {
        TRecordingMessageHandler messages;
        QMdiArea* area = m_main->MdiArea();
        QPointer<TEmponListFrm> list = OpenWindow<TEmponListFrm>(QStringLiteral("EmponListAction1"));
        QVERIFY(list);
        // The number of people in the on-job list; every count below must add up to it.
        const int people = list->Set().DataSet().RecordCount();
        QVERIFY(people > 0);
        Action(list, "StatisticsAction1")->trigger();
        QPointer<TStatisticianFrm> stats = Windows<TStatisticianFrm>(area).value(0);
        QVERIFY(stats);
        // The window opens with 14 items, the first of them, 性别, selected and charted.
        QCOMPARE(stats->ItemList()->count(), 14);
        QCOMPARE(stats->ItemList()->currentItem()->text(), QStringLiteral("性别"));
        QCOMPARE(stats->Chart()->title(), QStringLiteral("性别"));
        // There is one slice per counted value, and the slices add up to the number of people.
        QCOMPARE(stats->Series()->count(), stats->Counter().DataSet().RecordCount());
        QCOMPARE(stats->Series()->sum(), double(people));
        // The footer may show the total with thousands separators, so they are removed before
        // comparing; the text must contain no decimal point.
        QCOMPARE(stats->Grid()->FooterText(QStringLiteral("Cnt")).remove(QLatin1Char(',')).toDouble(), double(people));
        QVERIFY(!stats->Grid()->FooterText(QStringLiteral("Cnt")).contains(QLatin1Char('.'))); // a count, not money
        // 比例 is a column of figures: right-aligned like the counts.
        const QAbstractItemModel* model = stats->Grid()->model();
        // Only columns headed 比例 are checked, and only in the first row.
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == QStringLiteral("比例"))
                QCOMPARE(model->index(0, c).data(Qt::TextAlignmentRole).toInt(),
                         int(Qt::AlignRight | Qt::AlignVCenter));

        ClickItem(stats, QStringLiteral("所在部门"));
        QCOMPARE(stats->Chart()->title(), QStringLiteral("所在部门"));
        QCOMPARE(stats->findChild<QTabWidget*>(QStringLiteral("PageControl2"))->tabText(0), QStringLiteral("所在部门"));
        QCOMPARE(stats->Counter().ItemField()->DisplayLabel(), QStringLiteral("所在部门"));
        QCOMPARE(stats->Series()->sum(), double(people));

        // 设置: two new brackets, one typed over, one Id cell refused; closing saves them.
        AnswerNextModal([](QWidget* modal) {
            // Two brackets are added; the Id column must refuse edits, and the first bracket is
            // set to the range 0 to 200 through the model.
            auto* window = qobject_cast<TAgecountFrm*>(modal);
            QVERIFY(window);
            Action(window, "AddAction1")->trigger();
            Action(window, "AddAction1")->trigger();
            TDataSet& ds = window->Brackets().DataSet();
            QCOMPARE(ds.RecordCount(), 2);
            TDataSetModel* model = window->Grid()->Model();
            const QModelIndex id = model->index(0, 0);
            QVERIFY(!(model->flags(id) & Qt::ItemIsEditable));
            QVERIFY(model->setData(model->index(0, 2), 0, Qt::EditRole));
            QVERIFY(model->setData(model->index(0, 3), 200, Qt::EditRole));
            Action(window, "CloseAction1")->trigger();
        });
        // The answer above was registered first because this trigger opens the modal window.
        Action(stats, "SettingsAction1")->trigger();
        // Two brackets are stored, so the age chart has two slices; 0 to 200 covers every person,
        // putting all of them in the first slice.
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from agecount")), 2);
        ClickItem(stats, QStringLiteral("年龄"));
        QCOMPARE(stats->Series()->count(), 2);
        QCOMPARE(stats->Series()->slices().first()->value(), double(people)); // [0, 200) holds everybody

        // A bracket that cannot be saved: the first answer stays, the second gives up.
        AnswerNextModal([&messages](QWidget* modal) {
            auto* window = qobject_cast<TAgecountFrm*>(modal);
            QVERIFY(window);
            TDataSetModel* model = window->Grid()->Model();
            // A lower bound of 40 in row 1 exceeds its upper bound, so closing cannot save it. The
            // first answer, no, keeps the window open; the second, yes, closes it without saving.
            QVERIFY(model->setData(model->index(1, 2), 40, Qt::EditRole)); // above its upper bound 30
            messages.QueueAnswer(false);
            window->close();
            QVERIFY(window->isVisible());
            messages.QueueAnswer(true);
            window->close();
        });
        Action(stats, "SettingsAction1")->trigger();
        QVERIFY(messages.Messages().join(QLatin1Char('\n')).contains(QStringLiteral("放弃修改并关闭")));
        // The stored lower bound of bracket 2 is still 20, so the refused 40 was never written.
        QCOMPARE(StoredNumber(QStringLiteral("select Agemin from agecount where Id=2")), 20);

        // The chart saves as a picture and prints.
        QTemporaryDir out;
        const QString picture = out.filePath(QStringLiteral("chart.png"));
        // The chooser returns the temporary path without showing a dialog, and it is reset right
        // after so later saves use the normal chooser.
        SetSaveFileChooser([picture](QWidget*, const QString&, const QString&, const QString&) { return picture; });
        Action(stats, "ExportAction1")->trigger();
        SetSaveFileChooser({});
        // A null QImage means the file is missing or is not a readable picture.
        QVERIFY(!QImage(picture).isNull());
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out.filePath(QStringLiteral("chart.pdf")));
        // PrintChart must report success and leave a non-empty PDF on disk.
        QVERIFY(stats->PrintChart(printer));
        QVERIFY(QFile(out.filePath(QStringLiteral("chart.pdf"))).size() > 0);

        // Closing the list closes its statistics.
        list->close();
        // QTRY_VERIFY runs the event loop until the QPointer is cleared, which happens once the
        // statistics window is destroyed.
        QTRY_VERIFY(!stats);
        // Opened again, the statistics work as before.
        list = OpenWindow<TEmponListFrm>(QStringLiteral("EmponListAction1"));
        QVERIFY(list);
        Action(list, "StatisticsAction1")->trigger();
        stats = Windows<TStatisticianFrm>(area).value(0);
        QVERIFY(stats);
        QCOMPARE(stats->Series()->sum(), double(list->Set().DataSet().RecordCount()));
    }
};

QTEST_MAIN(TestStatisticsWindow)
#include "tst_statisticswindow.moc"
