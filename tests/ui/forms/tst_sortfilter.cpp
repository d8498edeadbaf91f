/*
 * Drives the sort dialog and the filter/find dialog with simulated clicks and typing, then checks
 * the sort or filter text each writes back into a data set and the rows the set then shows. Every
 * test builds the same six-person data set with BuildPeople. Modal dialogs are answered by a
 * callback registered with AnswerNextModal before EditSort or EditFilter opens the dialog, and the
 * values the callback captures are compared after that call returns. The helpers in the anonymous
 * namespace find child widgets by object name, so renaming a widget in either form breaks these
 * tests. The find window is not modal and is driven directly once FindRecord returns.
 */
#include "data/TDataSet.h"
#include "support/ColumnRows.h"
#include "support/DataSetRows.h"
#include "support/TRecordingMessageHandler.h"
#include "support/forms/TModalAnswer.h"
#include "support/forms/TTyping.h"
#include "support/forms/Widgets.h"
#include "ui/forms/TFilterFrm.h"
#include "ui/forms/TSortFrm.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

namespace {

// Six people: Id (hidden), 工号, 姓名, 性别, 出生日期, 年龄, 工资, 已婚, 备注 (memo), 修改时间,
// a picture and a calculated field.
void BuildPeople(TDataSet& set)
{
    DeclarePeopleFields(set, false);
    set.AddField(TFieldKind::Blob, QStringLiteral("Photo"), -1, true, QStringLiteral("照片"));
    // Caption recomputes from column 2, the 姓名 value, for each row; neither it nor the photo
    // appears in any field list the tests expect.
    set.AddCalcField(TFieldKind::WideString, QStringLiteral("Caption"), QStringLiteral("称呼"),
                     [](const TDataSet& ds, int row) { return ds.Value(row, 2).toString(); });
    // Every field, calculated ones included, is declared before CreateDataSet, and rows are
    // appended only after it.
    set.CreateDataSet();
    // Values follow column order Id, 工号, 姓名, 性别, 出生日期, 年龄, 工资, 已婚, 备注; 修改时间 and the photo get no
    // value. The nulls (王五's birthday and marriage, O'Brien's age, 赵明's sex) let the filter tests
    // show that a null matches no comparison, not even 不等于. Row 5's note is an empty string, while
    // row 2's is null.
    const QList<QVariantList> rows = {
        {1, "001", QStringLiteral("张三"), QStringLiteral("男"), QDate(1975, 3, 1), 48, 5000.5, true,
         QStringLiteral("it's fine")},
        {2, "002", QStringLiteral("李四"), QStringLiteral("女"), QDate(1980, 1, 1), 43, 4000.0, false, QVariant()},
        {3, "003", QStringLiteral("王五"), QStringLiteral("男"), QVariant(), 30, 3000.0, QVariant(),
         QStringLiteral("Manager")},
        {4, "010", QStringLiteral("O'Brien"), QStringLiteral("女"), QDate(1990, 6, 15), QVariant(), 7000.0, true,
         QStringLiteral("50% off")},
        {5, "011", QStringLiteral("张小明"), QStringLiteral("男"), QDate(2007, 12, 15), 16, 800.0, false, QString()},
        {6, "012", QStringLiteral("赵明"), QVariant(), QDate(2007, 12, 16), 25, 2500.25, true, QStringLiteral("50 on")},
    };
    AppendRows(set, rows);
    // The cursor starts on 张三, Id 1.
    set.First();
}

// A click on a button; on a radio button, on its circle.
void Press(QAbstractButton* button)
{
    // qobject_cast yields null for any other button, which converts to false.
    const bool radio = qobject_cast<QRadioButton*>(button);
    // An empty QPoint makes QTest click the widget's centre, which is enough for push buttons.
    QTest::mouseClick(button, Qt::LeftButton, {}, radio ? QPoint(6, button->height() / 2) : QPoint());
}

void Click(QWidget* window, const char* name)
{
    Press(FindChild<QAbstractButton>(window, name));
}

// The sort grid as the user reads it: "label order" per row.
QStringList SortRows(QWidget* window)
{
    // Column 0 holds the field label and column 1 its order caption, 升序, 降序 or empty; trimming
    // turns an unsorted row into the bare label, e.g. "性别" rather than "性别 ".
    auto* grid = FindChild<QTableWidget>(window, "grdSort1");
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows << (grid->item(r, 0)->text() + QLatin1Char(' ') + grid->item(r, 1)->text()).trimmed();
    return rows;
}

QPoint CellCentre(QTableWidget* grid, int row)
{
    // The point is in viewport coordinates, which is where the mouse helpers send their events; it
    // is only meaningful while the grid is shown and the row is in view.
    return grid->visualRect(grid->model()->index(row, 0)).center();
}

void DoubleClickRow(QWidget* window, int row)
{
    auto* grid = FindChild<QTableWidget>(window, "grdSort1");
    // Each double click steps a row's order through none, 升序, 降序 and back to none, as
    // sortDialogSetsTheSortText traces.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, row));
}

void ClickRow(QWidget* window, int row)
{
    auto* grid = FindChild<QTableWidget>(window, "grdSort1");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, row));
}

void DragRow(QWidget* window, int from, int to)
{
    auto* grid = FindChild<QTableWidget>(window, "grdSort1");
    // Press, move and release go out as separate events so the grid sees a drag from one row's
    // centre to another's; sortDialogMovesRows expects the dragged row to land above the target.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, from));
    QTest::mouseMove(grid->viewport(), CellCentre(grid, to));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, to));
}

// Picks a field, an operator and a value as the user does, then presses "生成".
void Compose(QWidget* window, const QString& label, const QString& op, const QString& value)
{
    auto* field = FindChild<QComboBox>(window, "cbField1");
    // findText returns -1 for a label that is absent, and setCurrentIndex(-1) then clears the
    // selection.
    field->setCurrentIndex(field->findText(label));
    auto* ops = FindChild<QComboBox>(window, "cbOperator1");
    ops->setCurrentIndex(ops->findText(op));
    // The chosen field decides which page of pnlValue1 is current, so the page is read only after
    // the field is set, and its object name picks how the value is entered.
    QWidget* page = FindChild<QStackedWidget>(window, "pnlValue1")->currentWidget();
    const QString kind = page->objectName();
    if (kind == QLatin1String("edtValue1") || kind == QLatin1String("memValue1")) {
        page->setFocus();
        QTest::keyClick(page, Qt::Key_A, Qt::ControlModifier); // what was typed before goes
        TypeText(page, value);
    } else if (kind == QLatin1String("dtpValue1")) {
        // Dates are given as yyyy-MM-dd; text that does not parse gives an invalid QDate.
        static_cast<QDateTimeEdit*>(page)->setDate(QDate::fromString(value, QStringLiteral("yyyy-MM-dd")));
    } else if (kind == QLatin1String("rgValue1")) {
        // Radio buttons are matched by caption, so a Boolean value must be "True" or "False" as
        // the page shows them.
        for (QRadioButton* radio : page->findChildren<QRadioButton*>())
            if (radio->text() == value)
                Press(radio);
    }
    // btnMake1 turns the chosen field, operator and value into a new line of lstCommands1.
    Click(window, "btnMake1");
}

QStringList Lines(QWidget* window)
{
    auto* list = FindChild<QListWidget>(window, "lstCommands1");
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

void ClickLine(QWidget* window, int row)
{
    auto* list = FindChild<QListWidget>(window, "lstCommands1");
    // Clicking the item's centre selects that line, which puts its condition in the status bar and
    // its bracket and relation into the radio buttons.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

QString Status(QWidget* window)
{
    return FindChild<QStatusBar>(window, "StatusBar1")->currentMessage();
}

bool Checked(QWidget* window, const char* name)
{
    return FindChild<QAbstractButton>(window, name)->isChecked();
}

} // namespace

class TestSortFilter : public QObject
{
    Q_OBJECT
private slots:
    void sortDialogPresetsFromTheSortText_data()
    {
        // The sort text handed to the dialog, and the grid rows expected back, written as one
        // '|'-separated string.
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QStringList>("rows");
        auto row = [](const char* name, const char* sort, const char* rows) {
            QTest::newRow(name) << QString::fromUtf8(sort) << QString::fromUtf8(rows).split(QLatin1Char('|'));
        };
        // Stored, visible fields that are neither pictures nor memos, in field order.
        row("no sort", "", "工号|姓名|性别|出生日期|年龄|工资|已婚|修改时间");
        // Marked fields move to the top in the order the text lists them; the rest keep field
        // order with no caption.
        row("A, B DESC", "Name, Age DESC", "姓名 升序|年龄 降序|工号|性别|出生日期|工资|已婚|修改时间");
        // Extra spaces and a trailing comma are tolerated, and a field with no keyword is taken as
        // ascending.
        row("the grid's form", "Sex DESC , Code, ", "性别 降序|工号 升序|姓名|出生日期|年龄|工资|已婚|修改时间");
        // Field names and ASC/DESC match regardless of case.
        row("dialog form, any case", "salary ASC,married DESC",
            "工资 升序|已婚 降序|工号|姓名|性别|出生日期|年龄|修改时间");
        // A misspelt name, the memo Note, the hidden Id and the calculated Caption are all
        // dropped, leaving only Age DESC.
        row("unknown and unlisted fields ignored", "Nmae, Note, Id, Caption, Age DESC",
            "年龄 降序|工号|姓名|性别|出生日期|工资|已婚|修改时间");
    }
    void sortDialogPresetsFromTheSortText()
    {
        QFETCH(QString, sort);
        QFETCH(QStringList, rows);
        TDataSet set;
        BuildPeople(set);
        TSortFrm dialog;
        // false leaves hidden fields out of the grid, as sortDialogOffersHiddenFieldsOnRequest
        // shows.
        dialog.Fill(set, false);
        dialog.SetSortText(sort);
        dialog.show();
        QCOMPARE(SortRows(&dialog), rows);
    }

    void sortDialogSetsTheSortText()
    {
        TDataSet set;
        BuildPeople(set);
        QStringList afterClicks;
        QString result;
        AnswerNextModal([&](QWidget* w) {
            auto* dialog = static_cast<TSortFrm*>(w);
            QCOMPARE(w->windowTitle(), QStringLiteral("排序"));
            // Rows do not move when marked: the grid stays 工号, 姓名, 性别, so after these clicks row 0
            // is 工号 升序, row 1 姓名 降序 and row 2 back to none, and grid order gives the priority in
            // the text.
            DoubleClickRow(w, 1); // 姓名 ascending
            DoubleClickRow(w, 1); // descending
            DoubleClickRow(w, 0); // 工号 ascending
            DoubleClickRow(w, 2); // 性别 ascending
            DoubleClickRow(w, 2); // descending
            DoubleClickRow(w, 2); // none again
            afterClicks = SortRows(w).mid(0, 3);
            result = dialog->SortText();
            Click(w, "OkBtn1");
        });
        QVERIFY(TSortFrm::EditSort(set, nullptr));
        QCOMPARE(afterClicks,
                 QStringList({QStringLiteral("工号 升序"), QStringLiteral("姓名 降序"), QStringLiteral("性别")}));
        QCOMPARE(result, QStringLiteral("Code ASC,Name DESC"));
        QCOMPARE(set.SortText(), QStringLiteral("Code ASC,Name DESC"));
        // Sorting by code ascending keeps the loaded order, since the codes 001 to 012 already
        // rise with Id.
        QCOMPARE(RowIds(set), QList<int>({1, 2, 3, 4, 5, 6}));

        // The priority changed with the up button: 姓名 first.
        AnswerNextModal([&](QWidget* w) {
            // Row 1 is now 姓名 降序; one press of up swaps it with 工号.
            ClickRow(w, 1);
            Click(w, "btnUp1");
            afterClicks = SortRows(w).mid(0, 2);
            Click(w, "OkBtn1");
        });
        QVERIFY(TSortFrm::EditSort(set, nullptr));
        QCOMPARE(afterClicks, QStringList({QStringLiteral("姓名 降序"), QStringLiteral("工号 升序")}));
        QCOMPARE(set.SortText(), QStringLiteral("Name DESC,Code ASC"));
        // Names are unique, so the second key 工号 never decides between rows here.
        QCOMPARE(RowIds(set), QList<int>({4, 6, 5, 1, 3, 2})); // Latin after 赵 张 张 王 李

        // Nothing marked: an empty text, the loaded order.
        AnswerNextModal([&](QWidget* w) {
            // Row 0 is now 姓名 降序, which one double click takes back to none.
            DoubleClickRow(w, 0); // 姓名 降序 -> none
            DoubleClickRow(w, 1); // 工号 升序 -> 降序 -> none
            DoubleClickRow(w, 1);
            Click(w, "OkBtn1");
        });
        // OK with no marked row still returns true and writes an empty sort text.
        QVERIFY(TSortFrm::EditSort(set, nullptr));
        QCOMPARE(set.SortText(), QString());
        QCOMPARE(RowIds(set), QList<int>({1, 2, 3, 4, 5, 6}));

        // Cancelled: the sort stays.
        set.SetSortText(QStringLiteral("Age"));
        AnswerNextModal([&](QWidget* w) {
            DoubleClickRow(w, 0);
            Click(w, "CancelBtn1");
        });
        // Cancel makes EditSort return false and leaves the set's sort text as it was, though row
        // 0 was changed in the dialog.
        QVERIFY(!TSortFrm::EditSort(set, nullptr));
        QCOMPARE(set.SortText(), QStringLiteral("Age"));
    }

    void sortDialogMovesRows_data() { AddColumnRows<bool>("drag", {{"up button", false}, {"dragged above", true}}); }
    void sortDialogMovesRows()
    {
        QFETCH(bool, drag);
        TDataSet set;
        BuildPeople(set);
        // The preset grid reads 工号 升序, 姓名 降序, 性别 升序, with 性别 in row 2, which both variants then
        // move to row 1.
        set.SetSortText(QStringLiteral("Code, Name DESC, Sex"));
        QStringList rows;
        // Each flag starts at the opposite of its expected value, so the checks also fail if the
        // callback never reaches them.
        bool upFirst = true, downFirst = false, upLast = false, downLast = true;
        AnswerNextModal([&](QWidget* w) {
            if (drag) {
                DragRow(w, 2, 1);
            } else {
                ClickRow(w, 2);
                Click(w, "btnUp1");
            }
            rows = SortRows(w).mid(0, 3);
            // The moved row stays selected: a second move takes it further.
            Click(w, "btnUp1");
            ClickRow(w, 0);
            // On the first row up is disabled and down enabled; on the last row it is the reverse.
            upFirst = FindChild<QPushButton>(w, "btnUp1")->isEnabled();
            downFirst = FindChild<QPushButton>(w, "btnDown1")->isEnabled();
            ClickRow(w, FindChild<QTableWidget>(w, "grdSort1")->rowCount() - 1);
            upLast = FindChild<QPushButton>(w, "btnUp1")->isEnabled();
            downLast = FindChild<QPushButton>(w, "btnDown1")->isEnabled();
            Click(w, "OkBtn1");
        });
        QVERIFY(TSortFrm::EditSort(set, nullptr));
        QCOMPARE(rows,
                 QStringList({QStringLiteral("工号 升序"), QStringLiteral("性别 升序"), QStringLiteral("姓名 降序")}));
        QCOMPARE(set.SortText(), QStringLiteral("Sex ASC,Code ASC,Name DESC"));
        QVERIFY(!upFirst);
        QVERIFY(downFirst);
        QVERIFY(upLast);
        QVERIFY(!downLast);
    }

    void sortDialogOffersHiddenFieldsOnRequest()
    {
        TDataSet set;
        BuildPeople(set);
        TSortFrm dialog;
        dialog.Fill(set, true);
        // With hidden fields on, the hidden Id is the first grid row; refilling the same dialog
        // with false replaces the rows, so Code is first again.
        QCOMPARE(dialog.FieldNameAt(0), QStringLiteral("Id"));
        dialog.Fill(set, false);
        QCOMPARE(dialog.FieldNameAt(0), QStringLiteral("Code"));
    }

    void filterDialogValueBoxFollowsTheField_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("valueBox");
        QTest::addColumn<QStringList>("operators");
        // The twelve operator captions for text fields; the first six are the comparisons offered
        // for numbers and dates, and the Boolean field gets only the first two.
        const QStringList text =
            QStringLiteral("等于,不等于,大于,小于,大于等于,小于等于,包含,不包含,以...开头,不以...开头,"
                           "以...结尾,不以...结尾")
                .split(QLatin1Char(','));
        const QStringList comparisons = text.mid(0, 6);
        QTest::newRow("text") << QStringLiteral("姓名") << QStringLiteral("edtValue1") << text;
        QTest::newRow("memo") << QStringLiteral("备注") << QStringLiteral("memValue1") << text;
        QTest::newRow("integer") << QStringLiteral("年龄") << QStringLiteral("edtValue1") << comparisons;
        QTest::newRow("float") << QStringLiteral("工资") << QStringLiteral("edtValue1") << comparisons;
        QTest::newRow("Boolean") << QStringLiteral("已婚") << QStringLiteral("rgValue1") << comparisons.mid(0, 2);
        QTest::newRow("date") << QStringLiteral("出生日期") << QStringLiteral("dtpValue1") << comparisons;
        QTest::newRow("date-time") << QStringLiteral("修改时间") << QStringLiteral("dtpValue1") << comparisons;
    }
    void filterDialogValueBoxFollowsTheField()
    {
        QFETCH(QString, label);
        QFETCH(QString, valueBox);
        QFETCH(QStringList, operators);
        TDataSet set;
        BuildPeople(set);
        TFilterFrm dialog;
        dialog.InitFrm(&set, false);
        dialog.show();
        auto* field = FindChild<QComboBox>(&dialog, "cbField1");
        QStringList fields;
        for (int i = 0; i < field->count(); ++i)
            fields << field->itemText(i);
        // Visible stored fields in field order; no picture, no calculated or hidden field.
        QCOMPARE(fields,
                 QStringLiteral("工号,姓名,性别,出生日期,年龄,工资,已婚,备注,修改时间").split(QLatin1Char(',')));
        field->setCurrentIndex(field->findText(label));
        QCOMPARE(FindChild<QStackedWidget>(&dialog, "pnlValue1")->currentWidget()->objectName(), valueBox);
        auto* ops = FindChild<QComboBox>(&dialog, "cbOperator1");
        QStringList captions;
        for (int i = 0; i < ops->count(); ++i)
            captions << ops->itemText(i);
        QCOMPARE(captions, operators);
        // Choosing a field refills the operator list and selects its first entry.
        QCOMPARE(ops->currentIndex(), 0);
        if (valueBox == QLatin1String("dtpValue1"))
            QCOMPARE(FindChild<QDateTimeEdit>(&dialog, "dtpValue1")->date(), QDate::currentDate());
        if (valueBox == QLatin1String("rgValue1")) {
            QCOMPARE(FindChild<QRadioButton>(&dialog, "rbValueFalse1")->text(), QStringLiteral("False"));
            QCOMPARE(FindChild<QRadioButton>(&dialog, "rbValueTrue1")->text(), QStringLiteral("True"));
        }
        QVERIFY(!FindChild<QWidget>(&dialog, "pnlFind1")->isVisible());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("过滤/筛选"));
    }

    void filterDialogComposesConditions_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<int>>("ids");
        auto row = [](const char* label, const char* op, const char* value, const char* filter, const char* line,
                      QList<int> ids) {
            // Each row is named by the list line it should produce; filter is the text written to
            // the data set, which starts with a space, and ids are the rows left visible.
            QTest::newRow(line) << QString::fromUtf8(label) << QString::fromUtf8(op) << QString::fromUtf8(value)
                                << QString::fromUtf8(filter) << QString::fromUtf8(line) << ids;
        };
        row("姓名", "等于", "张三", " Name = '张三'", "姓名等于\"张三\"", {1});
        row("姓名", "不等于", "张三", " Name <> '张三'", "姓名不等于\"张三\"", {2, 3, 4, 5, 6});
        // Codes are text, so they compare as strings: only 011 and 012 are greater than 010.
        row("工号", "大于", "010", " Code > '010'", "工号大于\"010\"", {5, 6});
        row("工号", "小于", "002", " Code < '002'", "工号小于\"002\"", {1});
        row("工号", "大于等于", "011", " Code >= '011'", "工号大于等于\"011\"", {5, 6});
        row("工号", "小于等于", "002", " Code <= '002'", "工号小于等于\"002\"", {1, 2});
        row("姓名", "包含", "明", " Name like '%明%'", "姓名包含\"明\"", {5, 6});
        // The negated operators are built with not like.
        row("姓名", "不包含", "明", " Name not like '%明%'", "姓名不包含\"明\"", {1, 2, 3, 4});
        row("姓名", "以...开头", "张", " Name like '张%'", "姓名以\"张\"开头", {1, 5});
        row("姓名", "不以...开头", "张", " Name not like '张%'", "姓名不以\"张\"开头", {2, 3, 4, 6});
        row("姓名", "以...结尾", "明", " Name like '%明'", "姓名以\"明\"结尾", {5, 6});
        row("姓名", "不以...结尾", "明", " Name not like '%明'", "姓名不以\"明\"结尾", {1, 2, 3, 4});
        // A quote in a value is doubled, so the text stays well formed and finds the name.
        row("姓名", "等于", "O'Brien", " Name = 'O''Brien'", "姓名等于\"O'Brien\"", {4});
        // A lone quote becomes '' inside the pattern; only O'Brien has one.
        row("姓名", "包含", "'", " Name like '%''%'", "姓名包含\"'\"", {4});
        // Wildcards typed into a value are taken literally.
        row("备注", "包含", "50%", " Note like '%50[%]%'", "备注包含\"50%\"", {4});
        // Bracketed, the underscore needs a literal _ in the code, which no row has; unbracketed,
        // 0_% would match all six codes.
        row("工号", "以...开头", "0_", " Code like '0[_]%'", "工号以\"0_\"开头", {});
        row("备注", "以...开头", "it's", " Note like 'it''s%'", "备注以\"it's\"开头", {1});
        // Numbers go in unquoted; 30 excludes 王五, who is exactly 30, and O'Brien, whose age is
        // null.
        row("年龄", "大于", "30", " Age > 30", "年龄大于\"30\"", {1, 2});
        row("年龄", "大于等于", "30", " Age >= 30", "年龄大于等于\"30\"", {1, 2, 3});
        row("年龄", "小于", "25", " Age < 25", "年龄小于\"25\"", {5});
        row("年龄", "小于等于", "25", " Age <= 25", "年龄小于等于\"25\"", {5, 6});
        // Null ages fail even 不等于: Id 3 is 30 and Id 4 is null, leaving 1, 2, 5 and 6.
        row("年龄", "不等于", "30", " Age <> 30", "年龄不等于\"30\"", {1, 2, 5, 6});
        row("工资", "等于", "2500.25", " Salary = 2500.25", "工资等于\"2500.25\"", {6});
        row("工资", "小于", "-1", " Salary < -1", "工资小于\"-1\"", {});
        // Boolean captions are written as 0 and 1; 王五's null marriage matches neither = 0 nor <>
        // 1.
        row("已婚", "等于", "False", " Married = 0", "已婚等于\"False\"", {2, 5});
        row("已婚", "不等于", "True", " Married <> 1", "已婚不等于\"True\"", {2, 5});
        // Dates are quoted as yyyy-MM-dd; 王五's null birthday is left out, and 赵明's 2007-12-16 is
        // one day too late.
        row("出生日期", "小于等于", "2007-12-15", " Birthday <= '2007-12-15'", "出生日期小于等于\"2007-12-15\"",
            {1, 2, 4, 5});
        row("出生日期", "大于", "1990-06-15", " Birthday > '1990-06-15'", "出生日期大于\"1990-06-15\"", {5, 6});
        // No row has an update time, so nothing matches.
        row("修改时间", "等于", "2024-01-01", " Updated = '2024-01-01'", "修改时间等于\"2024-01-01\"", {});
    }
    void filterDialogComposesConditions()
    {
        QFETCH(QString, label);
        QFETCH(QString, op);
        QFETCH(QString, value);
        QFETCH(QString, filter);
        QFETCH(QString, line);
        QFETCH(QList<int>, ids);
        TDataSet set;
        BuildPeople(set);
        QStringList lines;
        AnswerNextModal([&](QWidget* w) {
            Compose(w, label, op, value);
            lines = Lines(w);
            Click(w, "OkBtn1");
            // If OK refused to close the dialog, Cancel closes it, so EditFilter returns and the
            // checks below report the problem.
            if (w->isVisible())
                Click(w, "CancelBtn1");
        });
        QVERIFY(TFilterFrm::EditFilter(set, nullptr));
        QCOMPARE(lines, QStringList({line}));
        QCOMPARE(set.FilterText(), filter);
        // A confirmed filter also turns filtering on.
        QVERIFY(set.Filtered());
        QCOMPARE(RowIds(set), ids);
    }

    void filterDialogEditsTheList()
    {
        TDataSet set;
        BuildPeople(set);
        TRecordingMessageHandler messages;
        QStringList lines, status;
        bool stayedOpen = false;
        AnswerNextModal([&](QWidget* w) {
            Compose(w, QStringLiteral("姓名"), QStringLiteral("包含"), QStringLiteral("张"));
            // The bracket and relation buttons apply to the line just made, 姓名包含"张".
            Click(w, "rbLeftBracket1");
            Click(w, "rbOr1");
            Compose(w, QStringLiteral("性别"), QStringLiteral("等于"), QStringLiteral("男"));
            Click(w, "rbRightBracket1");
            Compose(w, QStringLiteral("年龄"), QStringLiteral("大于"), QStringLiteral("20"));
            // No relation between the second and third line: OK refuses with the reason.
            Click(w, "OkBtn1");
            // OK leaves the dialog open while a relation between lines is missing.
            stayedOpen = w->isVisible();
            // Clicking a line shows it and its bracket and relation.
            ClickLine(w, 0);
            status << Status(w);
            // Each entry is two digits, one per radio button, 1 meaning checked.
            status << QString::number(Checked(w, "rbLeftBracket1")) + QString::number(Checked(w, "rbOr1"));
            ClickLine(w, 1);
            status << Status(w);
            status << QString::number(Checked(w, "rbRightBracket1")) + QString::number(Checked(w, "rbNone1"));
            Click(w, "rbAnd1");
            lines = Lines(w);
            status << QString::number(FindChild<QListWidget>(w, "lstCommands1")->currentRow());
            Click(w, "OkBtn1");
            if (w->isVisible())
                Click(w, "CancelBtn1");
        });
        QVERIFY(TFilterFrm::EditFilter(set, nullptr));
        QVERIFY(stayedOpen);
        QVERIFY2(messages.Last().contains(QStringLiteral("条件之间缺少 and 或 or")), qPrintable(messages.Last()));
        QCOMPARE(lines, QStringList({QStringLiteral("(姓名包含\"张\" 或者"), QStringLiteral("性别等于\"男\") 并且"),
                                     QStringLiteral("年龄大于\"20\"")}));
        QCOMPARE(status, QStringList({QStringLiteral("(Name like '%张%' or"), QStringLiteral("11"),
                                      QStringLiteral("Sex = '男')"), QStringLiteral("11"), QStringLiteral("1")}));
        QCOMPARE(set.FilterText(), QStringLiteral(" (Name like '%张%' or Sex = '男') and Age > 20"));
        // 姓名 containing 张 gives Ids 1 and 5 and 性别 男 gives 1, 3 and 5; of these only 1 (48) and 3
        // (30) are older than 20, since 张小明 is 16.
        QCOMPARE(RowIds(set), QList<int>({1, 3}));
    }

    void filterDialogClearsLines()
    {
        TDataSet set;
        BuildPeople(set);
        // The filter already set is not loaded as a line: after one clear, only two of the three
        // composed lines remain.
        set.SetFilterText(QStringLiteral("Age > 40"));
        set.SetFiltered(true);
        QStringList afterFirst, afterLast;
        QString status;
        int selected = -2;
        AnswerNextModal([&](QWidget* w) {
            Compose(w, QStringLiteral("姓名"), QStringLiteral("以...开头"), QStringLiteral("张"));
            Compose(w, QStringLiteral("年龄"), QStringLiteral("小于"), QStringLiteral("20"));
            Compose(w, QStringLiteral("性别"), QStringLiteral("等于"), QStringLiteral("女"));
            ClickLine(w, 1);
            Click(w, "btnClear1");
            afterFirst = Lines(w);
            status = Status(w);
            selected = FindChild<QListWidget>(w, "lstCommands1")->currentRow();
            // Two more clears remove the remaining lines without another click on a line.
            Click(w, "btnClear1");
            Click(w, "btnClear1");
            afterLast = Lines(w);
            Click(w, "OkBtn1");
        });
        QVERIFY(TFilterFrm::EditFilter(set, nullptr));
        QCOMPARE(afterFirst, QStringList({QStringLiteral("姓名以\"张\"开头"), QStringLiteral("性别等于\"女\"")}));
        QCOMPARE(status, QString());
        QCOMPARE(selected, 0);
        QVERIFY(afterLast.isEmpty());
        // The only conditions deleted: an empty filter with filtering on shows every row.
        QCOMPARE(set.FilterText(), QString());
        QVERIFY(set.Filtered());
        QCOMPARE(RowIds(set), QList<int>({1, 2, 3, 4, 5, 6}));
    }

    void filterDialogRefusesANumberThatIsNone()
    {
        TDataSet set;
        BuildPeople(set);
        TRecordingMessageHandler messages;
        QStringList lines;
        AnswerNextModal([&](QWidget* w) {
            // "abc" in a numeric field is refused with a message and adds no line.
            Compose(w, QStringLiteral("年龄"), QStringLiteral("大于"), QStringLiteral("abc"));
            lines = Lines(w);
            Click(w, "CancelBtn1");
        });
        // Cancel makes EditFilter return false, and filtering stays off.
        QVERIFY(!TFilterFrm::EditFilter(set, nullptr));
        QVERIFY(lines.isEmpty());
        QCOMPARE(messages.Last(), QStringLiteral("\r\n请输入数值\t"));
        QVERIFY(!set.Filtered());
    }

    void findModeMovesTheCurrentRow()
    {
        TDataSet set;
        BuildPeople(set);
        TRecordingMessageHandler messages;
        set.SetFilterText(QStringLiteral("Age > 40"));
        set.SetFiltered(true);
        // FindRecord returns while its window stays open; QPointer turns null once the window is
        // deleted, which the end of the test waits for.
        QPointer<TFilterFrm> window = TFilterFrm::FindRecord(set, nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("定位"));
        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!window->isModal());
        // In find mode OK and Cancel are hidden and the find panel is shown, with forward as the
        // starting direction.
        QVERIFY(!FindChild<QWidget>(window, "OkBtn1")->isVisible());
        QVERIFY(!FindChild<QWidget>(window, "CancelBtn1")->isVisible());
        QVERIFY(FindChild<QWidget>(window, "pnlFind1")->isVisible());
        QVERIFY(Checked(window, "rbForward1"));
        auto* next = FindChild<QPushButton>(window, "btnFindNext1");
        // Find next stays disabled until a find succeeds.
        QVERIFY(!next->isEnabled());

        // Nothing matches: the message, and no next.
        Compose(window, QStringLiteral("姓名"), QStringLiteral("等于"), QStringLiteral("无名"));
        Click(window, "btnFind1");
        QCOMPARE(messages.Last(), QStringLiteral("\r\n没有找到相匹配的记录.\t"));
        QVERIFY(!next->isEnabled());
        Click(window, "btnClear1");

        Compose(window, QStringLiteral("姓名"), QStringLiteral("以...开头"), QStringLiteral("张"));
        // The cursor is moved away from the first row, yet the find still lands on Id 1; a search
        // forward from the current row would have reached Id 5 first.
        set.SetRecNo(3);
        Click(window, "btnFind1");
        // Find turns off the Age > 40 filter and writes its own condition into the filter text, so
        // all six rows are searched.
        QVERIFY(!set.Filtered()); // filtering off, every row still there
        QCOMPARE(set.RecordCount(), 6);
        QCOMPARE(set.FilterText(), QStringLiteral(" Name like '张%'"));
        QCOMPARE(set.CurrentValue(0).toInt(), 1);
        QVERIFY(next->isEnabled());
        Click(window, "btnFindNext1");
        QCOMPARE(set.CurrentValue(0).toInt(), 5);
        messages.Clear();
        // No match after Id 5: a message, the cursor stays and find next is disabled.
        Click(window, "btnFindNext1"); // none after
        QCOMPARE(messages.Last(), QStringLiteral("\r\n没有找到相匹配的下一条记录.\t"));
        QCOMPARE(set.CurrentValue(0).toInt(), 5);
        QVERIFY(!next->isEnabled());
        // Backward from Id 5, the next match is Id 1.
        Click(window, "rbBackward1"); // a direction enables it again
        QVERIFY(next->isEnabled());
        Click(window, "btnFindNext1");
        QCOMPARE(set.CurrentValue(0).toInt(), 1);
        // rbLast1 and rbFirst1 go to the last match (Id 5) and the first (Id 1) whatever the
        // current row.
        Click(window, "rbLast1");
        Click(window, "btnFindNext1");
        QCOMPARE(set.CurrentValue(0).toInt(), 5);
        Click(window, "rbFirst1");
        Click(window, "btnFindNext1");
        QCOMPARE(set.CurrentValue(0).toInt(), 1);

        Click(window, "btnFindCancel1");
        // QTRY_VERIFY keeps processing events until the window is gone or the timeout passes.
        QTRY_VERIFY(window.isNull()); // closed and freed
    }

    void findWindowClosesWithItsDataSet()
    {
        QPointer<TFilterFrm> window;
        {
            TDataSet set;
            BuildPeople(set);
            // The window stays open only as long as its data set exists; once set is destroyed at
            // the end of the block, QTRY_VERIFY waits for the window to go.
            window = TFilterFrm::FindRecord(set, nullptr);
            QVERIFY(window->isVisible());
        }
        QTRY_VERIFY(window.isNull());
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs each private slot as a test, with
// each _data slot feeding the slot of the same name.
QTEST_MAIN(TestSortFilter)
#include "tst_sortfilter.moc"
