/*
 * Exercises the list grid (TqmGridcx) and the picker grid (TqmDBGrid) over a small gadget table of
 * five rows. Covers stored column layouts, the column chooser, rights checks, the sum footer,
 * batch updates, title-click sorting, arrow keys and HTML export. Each test starts from a fresh
 * SQLite database holding the gadget table, with operator "sa" logged in. Dialogs are answered by
 * callbacks queued with AnswerNextModal before the action that opens them, and
 * TRecordingMessageHandler both records message boxes and queues their answers. A grid is attached
 * to its data set and given its layout before the set is opened.
 */
#include "data/TDataSetModel.h"
#include "data/TDatabase.h"
#include "data/TGridLayout.h"
#include "data/TextUtils.h"
#include "security/TOperator.h"
#include "support/TGadget.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/forms/TModalAnswer.h"
#include "ui/forms/TExportActions.h"
#include "ui/forms/TGridFooter.h"
#include "ui/forms/TqmDBGrid.h"
#include "ui/forms/TqmGridcx.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A text export as a spreadsheet program reads it: UTF-8 after its byte-order mark.
QString FromUtf8WithBom(const QByteArray& bytes)
{
    // Strips the three byte-order-mark bytes and decodes the rest. Without the mark it returns a
    // fixed text that none of the expected contents match, so a missing mark fails the content
    // checks.
    return bytes.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(bytes.mid(3)) : QStringLiteral("(no byte-order mark)");
}

// Field names of the grid's visible columns, in the grid's own column order.
QStringList VisibleFields(const TqmGridBase& grid)
{
    QStringList out;
    for (const TGridColumn& c : grid.Columns())
        if (c.visible)
            out << c.field;
    return out;
}

// A grid over the gadgets in their stored layout whose exports go to a temporary list.html that is not opened
// afterwards; the file choosers are given back when it goes.
struct TGadgetGridExport
{
    // Follows the same order as the tests: data set attached, layout 0 loaded, then opened.
    TGadgetGridExport()
    {
        // The chooser ignores its arguments and always returns path, so exports go to the
        // temporary file without showing a dialog.
        SetSaveFileChooser([this](QWidget*, const QString&, const QString&, const QString&) { return path; });
        // Reports the file as opened without opening anything.
        SetFileOpener([](const QString&) { return true; });
        grid.SetDataSet(&set.Query());
        grid.LoadLayout(0);
        set.Open();
    }
    // Empty function objects put the default choosers back for later tests.
    ~TGadgetGridExport()
    {
        SetSaveFileChooser({});
        SetFileOpener({});
    }
    QTemporaryDir dir;
    // Members initialise in declaration order, so dir already exists when path is built from it.
    QString path = dir.filePath(QStringLiteral("list.html"));
    TGadgetSet set;
    // Declared after set, so the grid is destroyed before the data set it points at.
    TqmGridcx grid;
};

} // namespace

class TestGrids : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function, so a layout saved by one test never reaches the next.
    void init()
    {
        QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), QStringLiteral("sqlite")));
        TGadgetSet::CreateTable();
        // Operator "sa" is logged in here; rightsGuardTheChooserAndTheLayout replaces it with an
        // operator who lacks the rights.
        CurrentOperator().LoadByLoginId(QStringLiteral("sa"));
    }

    void listGridWithoutLayoutShowsEveryVisibleField()
    {
        TGadgetSet set;
        TqmGridcx grid;
        grid.SetDataSet(&set.Query());
        // No layout is stored for identifier 13 yet, so LoadLayout reports false and all five
        // fields show.
        QVERIFY(!grid.LoadLayout(13));
        set.Open();
        QCOMPARE(VisibleFields(grid), (QStringList{"Name", "Kind", "Made", "Price", "Active"}));
        QCOMPARE(grid.RowCount(), 5);
    }

    void storedLayoutWinsAndSurvivesReopen()
    {
        // One line per column, in the form field=visible followed by the width. "Price=True90"
        // shows Price 90 wide; "Kind=False70" hides Kind.
        TGridLayout::Save(AppDatabase(), 13, QStringLiteral("Price=True90\r\nName=True120\r\nKind=False70\r\n"));
        TGadgetSet set;
        TqmGridcx grid;
        grid.SetDataSet(&set.Query());
        QVERIFY(grid.LoadLayout(13));
        set.Open();
        // Only the stored columns show, in the stored order; the others wait hidden at the end.
        QCOMPARE(VisibleFields(grid), (QStringList{"Price", "Name"}));
        QCOMPARE(grid.Columns().first().width, 90);
        // ColumnOfField maps the data set's field index to the model column whose header section
        // is measured.
        QCOMPARE(grid.horizontalHeader()->sectionSize(grid.Model()->ColumnOfField(set.FieldByName("Name")->Index())),
                 120);
        set.Reopen();
        QCOMPARE(VisibleFields(grid), (QStringList{"Price", "Name"}));
        // What the grid shows serialises and reads back to the same columns.
        const QList<TGridColumn> before = grid.Columns();
        // LayoutText serialises the current columns; applying it again must change none of field,
        // visibility or width.
        grid.ApplyLayout(grid.LayoutText());
        const QList<TGridColumn> after = grid.Columns();
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < before.size(); ++i) {
            QCOMPARE(after[i].field, before[i].field);
            QCOMPARE(after[i].visible, before[i].visible);
            QCOMPARE(after[i].width, before[i].width);
        }
    }

    // Every stored column is hidden, yet the grid keeps the first field, Name, visible.
    // VisibleFieldsInOrder gives data-set field indices rather than names.
    void layoutHidingEveryColumnKeepsTheFirst()
    {
        TGridLayout::Save(AppDatabase(), 13,
                          QStringLiteral("Name=False90\r\nKind=False70\r\nMade=False70\r\nPrice=False70\r\n"
                                         "Active=False70\r\n"));
        TGadgetSet set;
        TqmGridcx grid;
        grid.SetDataSet(&set.Query());
        QVERIFY(grid.LoadLayout(13));
        set.Open();
        QCOMPARE(VisibleFields(grid), QStringList{"Name"});
        QCOMPARE(grid.VisibleFieldsInOrder(), QList<int>{set.FieldByName("Name")->Index()});
    }

    void chooseColumnsAndSaveLayout()
    {
        TRecordingMessageHandler messages;
        TGadgetSet set;
        TqmGridcx grid;
        // The identifier that saving writes under; the syscols query below looks for F02=3.
        grid.SetLayoutId(3);
        grid.SetDataSet(&set.Query());
        grid.LoadLayout(3);
        set.Open();
        // Unmark 类别 and 价格 in the chooser.
        AnswerNextModal([](QWidget* chooser) {
            auto* list = chooser->findChild<QTableWidget*>(QStringLiteral("StringGrid1"));
            for (int r = 0; r < list->rowCount(); ++r)
                if (list->item(r, 0)->text() == QStringLiteral("类别") ||
                    list->item(r, 0)->text() == QStringLiteral("价格"))
                    emit list->cellClicked(r, 1);
            chooser->findChild<QPushButton*>(QStringLiteral("btnOk1"))->click();
        });
        grid.ActionColVisible()->trigger();
        QCOMPARE(VisibleFields(grid), (QStringList{"Name", "Made", "Active"}));
        // Moving a column and saving twice keeps one row for the identifier.
        grid.horizontalHeader()->moveSection(
            grid.horizontalHeader()->visualIndex(grid.Model()->ColumnOfField(set.FieldByName("Made")->Index())), 0);
        grid.ActionTableStyleSave()->trigger();
        grid.ActionTableStyleSave()->trigger();
        QCOMPARE(messages.Last(), QStringLiteral("\r\n列样式保存成功.\t"));
        // Two saves leave one row, so the second one replaced the first. Its text, in F06, starts
        // with Made because Made was moved to the front.
        QSqlQuery q = AppDatabase().OpenQuery(QStringLiteral("select count(*), max(F06) from syscols where F02=3"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QVERIFY(q.value(1).toString().startsWith(QStringLiteral("Made=True")));

        TGadgetSet again;
        TqmGridcx restored;
        restored.SetDataSet(&again.Query());
        QVERIFY(restored.LoadLayout(3));
        again.Open();
        QCOMPARE(VisibleFields(restored), (QStringList{"Made", "Name", "Active"}));
    }

    // A default TOperator named "clerk" has neither right. Each action is refused with its own
    // code, 10008 for the chooser and 10006 for saving, in that order, and does nothing else.
    void rightsGuardTheChooserAndTheLayout()
    {
        TRecordingMessageHandler messages;
        TOperator& op = CurrentOperator();
        op = TOperator();
        op.LoginId = QStringLiteral("clerk");
        TGadgetSet set;
        TqmGridcx grid;
        grid.SetDataSet(&set.Query());
        set.Open();
        grid.ActionColVisible()->trigger();
        grid.ActionTableStyleSave()->trigger();
        QCOMPARE(messages.Messages(),
                 (QStringList{QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(10008).\t"),
                              QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(10006).\t")}));
    }

    // Two decimals with thousands separators. -0.004 rounds to zero and shows as "0.00", not
    // "-0.00".
    void sumFooter_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0.00";
        QTest::newRow("thousands") << 1234567.891 << "1,234,567.89";
        QTest::newRow("negative") << -1234.5 << "-1,234.50";
        QTest::newRow("small negative") << -0.004 << "0.00";
    }
    void sumFooter()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(TGridFooter::FormatSum(value), text);
    }

    void footerFollowsTheRows()
    {
        TGadgetSet set;
        TqmGridcx grid;
        grid.SetDataSet(&set.Query());
        set.Open();
        grid.AddSumFooter(QStringLiteral("Price"));
        // The footer sums Price over the open rows. After the delete it drops to 15.00 without the
        // test asking for a recount.
        QCOMPARE(grid.FooterText(QStringLiteral("Price")), QStringLiteral("25.50"));
        set.Delete(7);
        QCOMPARE(grid.FooterText(QStringLiteral("Price")), QStringLiteral("15.00"));

        // A sum wider than its column widens the column instead of losing its leading digits.
        const int column = static_cast<TDataSetModel*>(grid.model())
                               ->ColumnOfField(set.DataSet().FieldByName(QStringLiteral("Price"))->Index());
        // Narrows the column to 20 pixels, then gives every row a seven-digit price so the sum
        // needs far more room.
        grid.horizontalHeader()->resizeSection(column, 20);
        AppDatabase().ExecSql(QStringLiteral("update gadget set Price=4242403"));
        set.Open();
        const QString sum = grid.FooterText(QStringLiteral("Price"));
        // The sum is 4242403 times the row count, formatted as the footer formats any sum.
        QCOMPARE(sum, TGridFooter::FormatSum(4242403.0 * set.DataSet().RecordCount()));
        QVERIFY(grid.horizontalHeader()->sectionSize(column) > grid.fontMetrics().horizontalAdvance(sum));
    }

    void batchUpdateChangesSelectedRowsOnly()
    {
        TRecordingMessageHandler messages;
        TGadgetSet set;
        TqmGridcx grid;
        grid.SetDataSet(&set.Query());
        set.Open();
        // With no BatchProc set, the click only reports that the update was cancelled.
        grid.BatchUpdateClick();
        QCOMPARE(messages.Last(), QStringLiteral("\r\n没有指定BatchUpdate更新过程, 操作被取消.\t"));

        int calls = 0;
        grid.BatchProc = [&] { ++calls; };
        // Queues an answer that picks the 类别 field, types 新类 and presses OK. It is queued anew
        // before each click.
        auto answer = [] {
            AnswerNextModal([](QWidget* dialog) {
                auto* items = dialog->findChild<QComboBox*>(QStringLiteral("Items"));
                items->setCurrentIndex(items->findText(QStringLiteral("类别")));
                dialog->findChild<QLineEdit*>(QStringLiteral("Value"))->setText(QStringLiteral("新类"));
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnOk1")), Qt::LeftButton);
            });
        };
        // With nothing selected the update never calls BatchProc.
        grid.clearSelection();
        answer();
        grid.BatchUpdateClick();
        QCOMPARE(calls, 0);

        // Rows 1 and 3 are selected. BatchProc runs once per selected row, and only those two rows
        // get Kind 新类.
        grid.selectionModel()->select(grid.Model()->index(1, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
        grid.selectionModel()->select(grid.Model()->index(3, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
        answer();
        grid.BatchUpdateClick();
        QCOMPARE(calls, 2);
        const int kind = set.FieldByName(QStringLiteral("Kind"))->Index();
        QStringList kinds;
        for (int r = 0; r < set.RecordCount(); ++r)
            kinds << set.DataSet().Value(r, kind).toString();
        QCOMPARE(kinds, (QStringList{"工具", "新类", "箱", "新类", "文具"}));
    }

    void titleClicksSort()
    {
        TGadgetSet set;
        TqmGridcx list;
        list.SetDataSet(&set.Query());
        set.Open();
        const int name = list.Model()->ColumnOfField(set.FieldByName(QStringLiteral("Name"))->Index());
        // The first click on a title sorts by it ascending; a second click on the same title turns
        // it descending.
        emit list.horizontalHeader()->sectionClicked(name);
        QCOMPARE(set.DataSet().SortText(), QStringLiteral("Name"));
        emit list.horizontalHeader()->sectionClicked(name);
        QCOMPARE(set.DataSet().SortText(), QStringLiteral("Name DESC"));

        TGadgetSet picked;
        TqmDBGrid picker;
        picker.SetDataSet(&picked.Query());
        picked.Open();
        // The picker grid keeps a sort over several columns. Kind, Name, Name gives Kind
        // ascending, then Name descending.
        picker.TitleClick(QStringLiteral("Kind"));
        picker.TitleClick(QStringLiteral("Name"));
        picker.TitleClick(QStringLiteral("Name"));
        QCOMPARE(picked.DataSet().SortText(), QStringLiteral("Kind, Name DESC "));
        QStringList ids;
        for (int r = 0; r < picked.RecordCount(); ++r)
            ids << picked.DataSet().Value(r, 0).toString();
        QCOMPARE(ids, (QStringList{"4", "1", "7", "2", "3"})); // 工具: 钳子, 扳手; 文具; 箱: O'Brien, 50 boxes
        picker.TitleClick(QStringLiteral("Kind"));
        // Kind's second click here is its third in all, which drops it from the sort and leaves
        // only Name DESC.
        picker.TitleClick(QStringLiteral("Kind")); // third click: Kind leaves the sort
        QCOMPARE(picked.DataSet().SortText(), QStringLiteral("Name DESC "));
        // Name was already on its second click, so this third one drops it too. The empty sort
        // falls back to the query's order, where id 1 comes first.
        picker.TitleClick(QStringLiteral("Name")); // with no sort column left: the query's order
        QCOMPARE(picked.DataSet().SortText(), QString());
        QCOMPARE(picked.DataSet().Value(0, 0).toInt(), 1);
    }

    void arrowKeysOfThePickerGrid()
    {
        TGadgetSet set;
        TqmDBGrid grid;
        grid.SetDataSet(&set.Query());
        set.Open();
        grid.show();
        // Logical column at visual position 0, which is the leftmost shown column.
        const int first = grid.horizontalHeader()->logicalIndex(0);
        grid.setCurrentIndex(grid.Model()->index(0, first));
        QTest::keyClick(&grid, Qt::Key_Left); // nothing to the left
        QCOMPARE(grid.currentIndex().column(), first);
        // The second visual column is hidden, so Right moves to the third.
        grid.horizontalHeader()->setSectionHidden(grid.horizontalHeader()->logicalIndex(1), true);
        QTest::keyClick(&grid, Qt::Key_Right); // skips the hidden column
        QCOMPARE(grid.currentIndex().column(), grid.horizontalHeader()->logicalIndex(2));
        // Up and Down move the data set's current record, not just the view's index.
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(set.DataSet().RecNo(), 1);
        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(set.DataSet().RecNo(), 0);
    }

    void exportsWriteTheVisibleColumnsInGridOrder()
    {
        TRecordingMessageHandler messages;
        TGadgetGridExport exported;
        TGadgetSet& set = exported.set;
        TqmGridcx& grid = exported.grid;
        // Hidden only in the header, not through the chooser; the export still leaves the 价格
        // column out.
        grid.horizontalHeader()->setSectionHidden(grid.Model()->ColumnOfField(set.FieldByName("Price")->Index()), true);
        // Answers "no" to the question whether to open the exported file.
        messages.QueueAnswer(false); // do not open it
        grid.ActionExport2Html()->trigger();
        QFile file(exported.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = FromUtf8WithBom(file.readAll());
        QVERIFY(text.contains(QStringLiteral("<td nowrap style=\"mso-number-format:'\\@'\">名称</td>")));
        // Header and data are written without &nbsp; padding.
        QVERIFY(!text.contains(QStringLiteral("&nbsp;")));
        QVERIFY(!text.contains(QStringLiteral("价格")));
        // Apostrophe, percent sign, underscore and backslash are written as stored.
        QVERIFY(text.contains(QStringLiteral("O'Brien's 50%_off \\ box")));
        // The closing message reports the number of exported rows.
        QVERIFY(messages.Last().contains(QStringLiteral("共 5 条记录")));
    }

    // Columns hidden with the chooser stay out of the export, also after the rows are read again; the chooser
    // keeps the last marked column.
    void exportsFollowTheColumnChooser()
    {
        TRecordingMessageHandler messages;
        TGadgetGridExport exported;
        TGadgetSet& set = exported.set;
        TqmGridcx& grid = exported.grid;
        // Unmark every column: the last one marked stays.
        AnswerNextModal([](QWidget* chooser) {
            auto* list = chooser->findChild<QTableWidget*>(QStringLiteral("StringGrid1"));
            for (int r = 0; r < list->rowCount(); ++r)
                emit list->cellClicked(r, 1);
            QCOMPARE(list->item(list->rowCount() - 1, 1)->text(), QStringLiteral("√"));
            chooser->findChild<QPushButton*>(QStringLiteral("btnOk1"))->click();
        });
        grid.ActionColVisible()->trigger();
        QCOMPARE(VisibleFields(grid), QStringList{"Active"});
        // Mark 名称 again, then read the rows again.
        AnswerNextModal([](QWidget* chooser) {
            auto* list = chooser->findChild<QTableWidget*>(QStringLiteral("StringGrid1"));
            for (int r = 0; r < list->rowCount(); ++r)
                if (list->item(r, 0)->text() == QStringLiteral("名称"))
                    emit list->cellClicked(r, 1);
            chooser->findChild<QPushButton*>(QStringLiteral("btnOk1"))->click();
        });
        grid.ActionColVisible()->trigger();
        set.Reopen();
        // Name comes back before Active, in field order, and stays after the rows are read again.
        QCOMPARE(VisibleFields(grid), (QStringList{"Name", "Active"}));
        QCOMPARE(grid.VisibleFieldsInOrder(),
                 (QList<int>{set.FieldByName("Name")->Index(), set.FieldByName("Active")->Index()}));
        messages.QueueAnswer(false);
        grid.ActionExport2Html()->trigger();
        QFile file(exported.path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(messages.Messages().join('|')));
        const QString text = FromUtf8WithBom(file.readAll());
        QVERIFY(text.contains(QStringLiteral("名称")));
        for (const QString& hidden : {QStringLiteral("价格"), QStringLiteral("类别"), QStringLiteral("日期")})
            QVERIFY2(!text.contains(hidden), qPrintable(text));
        // Six table rows, the header plus five records, each with two cells: 12 in all.
        QCOMPARE(text.count(QStringLiteral("<tr>")), 6);
        QCOMPARE(text.count(QStringLiteral("<td")), 12);
    }

    void closedDataSetIsRefused()
    {
        TRecordingMessageHandler messages;
        TGadgetSet set;
        TqmGridcx grid;
        grid.SetDataSet(&set.Query());
        // The set was never opened, so the check fails and says so instead of letting an action
        // run on no data.
        QVERIFY(!grid.CheckDataSet());
        QCOMPARE(messages.Last(), QStringLiteral("\r\n系统提示: 请先打开数据再操作!\t"));
    }
};

QTEST_MAIN(TestGrids)
#include "tst_grids.moc"
