/*
 * Tests the filter and sort texts of an in-memory data set. Each slot builds its own data set of
 * the same six people and compares the ids that RowIds reports, in shown order, against an
 * expected list. Malformed texts must raise an error, which ErrorOf captures, and must leave the
 * previous filter or sort applied. Other slots cover how filtering affects the current record, a
 * TDataSetModel reader, appended, edited and deleted rows, the Find searches and reopening. The
 * last pair writes the same people into each test database engine and filters the rows read back.
 */
#include "data/TDataSet.h"
#include "data/TDataSetModel.h"
#include "data/TDatabase.h"
#include "data/TLikePattern.h"
#include "data/TQmError.h"
#include "data/TRecordSet.h"
#include "data/TTransaction.h"
#include "support/DataSetRows.h"
#include "support/ErrorOf.h"
#include "support/TTestDatabase.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The people every test works on. Chinese names in pinyin order are 李四 (li), 王五 (wang),
// 张三, 张小明 (zhang), the reverse of their code point order, and the Chinese collation puts
// them before Latin letters; Salary 800 sorts after 7000 as a text but first as a number;
// nulls sit in most columns.
struct TPerson
{
    // The field order matches the columns of the rows BuildPeople appends and of the people table:
    // column 0 is the id that CurrentId reads, 2 the name, 3 the sex and 5 the age.
    int id;
    const char* code;
    const char* name;
    const char* sex; // null when empty
    QDate birthday;
    // These are QVariant so that a person can lack the value. For example, Alice's age is null,
    // which keeps her out of every Age comparison.
    QVariant age;
    QVariant salary;
    // Holds true, false or null. filtersOnAStore stores it as 1, 0 or null in an integer column.
    QVariant married;
    QVariant note;
    QDateTime updated;
};

// The list is a function-static, built on the first call, so every test and every engine works on
// the same six people.
const QList<TPerson>& People()
{
    static const QList<TPerson> people = {
        {1, "001", "张三", "男", QDate(1975, 3, 1), 48, 5000.5, true, QStringLiteral("it's fine"),
         QDateTime(QDate(2024, 1, 1), QTime(8, 0))},
        {2, "002", "李四", "女", QDate(1980, 1, 1), 43, QVariant(), false, QVariant(),
         QDateTime(QDate(2024, 1, 1), QTime(12, 0))},
        {3, "003", "王五", "男", QDate(), 30, 3000.0, QVariant(), QStringLiteral("Manager"), QDateTime()},
        {4, "010", "Alice", "女", QDate(1990, 6, 15), QVariant(), 7000.0, true, QStringLiteral("50% off"), QDateTime()},
        {5, "011", "张小明", "男", QDate(2007, 12, 15), 16, 800.0, false, QString(""), QDateTime()},
        {6, "012", "bob", "", QDate(2007, 12, 16), 25, 2500.25, true, QStringLiteral("O'Brien"), QDateTime()},
    };
    return people;
}

// The three Nullable overloads turn an invalid date, an invalid date-time or an empty C string
// into a null QVariant, so the cell is null rather than an invalid or empty value.
QVariant Nullable(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}
QVariant Nullable(const QDateTime& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}
QVariant Nullable(const char* text)
{
    // bob's sex "" becomes null here, which is why "Sex is not null" selects only ids 1 to 5.
    return *text ? QVariant(QString::fromUtf8(text)) : QVariant();
}

// The people in an in-memory data set, with a picture and a calculated field as well.
void BuildPeople(TDataSet& set)
{
    // The Photo and Caption fields are added after the declared person fields and before
    // CreateDataSet; the filter and sort tests expect both of them to be refused.
    DeclarePeopleFields(set, true);
    set.AddField(TFieldKind::Blob, QStringLiteral("Photo"));
    // The calculated value is computed from column 2 (Name) with 先生 appended, so it is never
    // stored in a row.
    set.AddCalcField(TFieldKind::WideString, QStringLiteral("Caption"), QStringLiteral("称呼"),
                     [](const TDataSet& ds, int row) { return ds.Value(row, 2).toString() + QStringLiteral("先生"); });
    set.CreateDataSet();
    QList<QVariantList> rows;
    for (const TPerson& p : People())
        rows << QVariantList{p.id,
                             QString::fromUtf8(p.code),
                             QString::fromUtf8(p.name),
                             Nullable(p.sex),
                             Nullable(p.birthday),
                             p.age,
                             p.salary,
                             p.married,
                             p.note,
                             Nullable(p.updated)};
    AppendRows(set, rows);
    // Makes the first loaded row, id 1, current, as the tests that set no position expect.
    set.First();
}

int CurrentId(const TDataSet& set)
{
    return set.CurrentValue(0).toInt();
}

} // namespace

class TestFilter : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives a filter text and the ids it must leave shown, in loaded order.
    void filterSelectsRows_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<int>>("ids");
        auto row = [](const char* name, const char* filter, QList<int> ids) {
            QTest::newRow(name) << QString::fromUtf8(filter) << ids;
        };
        // Texts: = and <> without regard to case; a null cell satisfies no comparison.
        row("text =", "Name = '张三'", {1});
        row("text = ignores case", "Name = 'ALICE'", {4});
        row("text <>", "Name <> '张三'", {2, 3, 4, 5, 6});
        // The men are ids 1, 3 and 5, and bob's sex is null. Only 2 and 4 remain, because the null
        // fails the <> too.
        row("text <> leaves nulls out", "Sex <> '男'", {2, 4});
        // 李四 (li) sorts before 王 (wang), while 张 sorts after it and Latin names come later still,
        // so only id 2 is selected.
        row("text < in pinyin order", "Name < '王'", {2});
        row("text >= in pinyin order, Latin letters after", "Name >= '张'", {1, 4, 5, 6});
        // Codes compare as texts: 011 and 012 are above 010.
        row("text > ", "Code > '010'", {5, 6});
        row("text <=", "Code <= '002'", {1, 2});
        // The six like forms the dialog writes, and the single-character wildcard.
        row("like contains", "Name like '%张%'", {1, 5});
        row("not like contains", "Name not like '%张%'", {2, 3, 4, 6});
        row("like starts", "Name like '张%'", {1, 5});
        row("not like starts", "Name not like '张%'", {2, 3, 4, 6});
        row("like ends", "Name like '%明'", {5});
        row("not like ends", "Name not like '%明'", {1, 2, 3, 4, 6});
        row("like ignores case", "Name like 'a%'", {4});
        row("like without wildcard is equality", "Name like 'BOB'", {6});
        row("underscore is one character", "Name like '张_'", {1});
        // 0_1 matches 001 (id 1) and 011 (id 5), but not 010 or 012.
        row("underscore in the middle", "Code like '0_1'", {1, 5});
        // Both "it's fine" and "O'Brien" have an i followed later by an n. "Manager" has no i.
        row("several percent signs", "Note like '%i%n%'", {1, 6});
        // "Manager" contains an a. 李四's null note fails not like as well, leaving 1, 4, 5 and 6.
        row("not like leaves nulls out", "Note not like '%a%'", {1, 4, 5, 6});
        row("like on a memo with a percent sign", "Note like '%50%%'", {4});
        // [%] is a literal percent sign, so the pattern needs "0% " somewhere, as in "50% off".
        row("escaped percent sign", "Note like '%0[%] %'", {4});
        // Quotes doubled inside a text.
        row("doubled quote", "Note = 'it''s fine'", {1});
        row("doubled quote in like", "Note like '%''%'", {1, 6});
        // Numbers.
        row("integer =", "Age = 30", {3});
        row("integer <>", "Age <> 30", {1, 2, 5, 6});
        row("integer >", "Age > 30", {1, 2});
        row("integer >=", "Age >= 30", {1, 2, 3});
        row("integer <", "Age < 25", {5});
        row("integer <=", "Age <= 25", {5, 6});
        // The integer ages 16 and 25 are both below 25.5. Alice's null age is left out.
        row("integer against a fraction", "Age < 25.5", {5, 6});
        row("float =", "Salary = 2500.25", {6});
        // As a text, "800" would be greater than "2500.25". Compared as numbers, 800 is smaller,
        // so id 5 is excluded.
        row("float > numerically", "Salary > 2500.25", {1, 3, 4});
        // The quoted '3000' is compared as a number, and 3000 itself satisfies >=.
        row("number in quotes", "Salary >= '3000'", {1, 3, 4});
        row("negative number", "Salary > -1", {1, 3, 4, 5, 6});
        // Dates as quoted texts and between #.
        row("date <", "Birthday < '1980-01-01'", {1});
        // 张小明 was born on that very day and is included. bob, born a day later, and 王五, who has no
        // birthday, are not.
        row("date <=", "Birthday <= '2007-12-15'", {1, 2, 4, 5});
        row("date =", "Birthday = '1980-01-01'", {2});
        row("date <>", "Birthday <> '1980-01-01'", {1, 4, 5, 6});
        row("date between #", "Birthday >= #2007-12-15#", {5, 6});
        row("date range", "Birthday >= '1980-01-01' and Birthday < '2000-01-01'", {2, 4});
        // Both updates fall on 2024-01-01, at 8:00 and 12:00, and both count as after the bare
        // date.
        row("date-time against a date", "Updated > '2024-01-01'", {1, 2});
        row("date-time against a time", "Updated >= '2024-01-01 12:00:00'", {2});
        // Boolean fields against 0/1 and True/False.
        row("boolean = 0", "Married = 0", {2, 5});
        row("boolean = 1", "Married = 1", {1, 4, 6});
        row("boolean <> 0", "Married <> 0", {1, 4, 6});
        row("boolean = True", "Married = True", {1, 4, 6});
        row("boolean = 'False'", "Married = 'False'", {2, 5});
        // Nulls.
        row("is null", "Birthday is null", {3});
        row("is not null", "Sex is not null", {1, 2, 3, 4, 5});
        // = null selects the null cell just as is null does. Only 李四 has no salary.
        row("= null", "Salary = null", {2});
        row("<> null", "Salary <> null", {1, 3, 4, 5, 6});
        // 张小明's note is an empty but non-null text. It is the only one that equals ''.
        row("empty text is no null", "Note = ''", {5});
        // Compositions as the dialog writes them: a leading blank, brackets, and before or.
        row("the dialog's bracketed or", " (Name like '%张%' or Sex = '男')", {1, 3, 5});
        row("and", "Name like '%张%' and Age > 20", {1});
        // This reads as Sex = '女' (ids 2 and 4) or (Age < 20 and Married = 0) (id 5).
        row("and binds closer than or", "Sex = '女' or Age < 20 and Married = 0", {2, 4, 5});
        // The bracket gives ids 2, 4 and 5. Married = 0 then drops Alice (id 4), whose flag is
        // true.
        row("brackets first", "(Sex = '女' or Age < 20) and Married = 0", {2, 5});
        row("nested brackets", " ((Age > 40)) or (Name = 'bob' and (Married = 1))", {1, 2, 6});
        // (name like '%张%' and age > 20) keeps id 1 but not 张小明, who is 16. sex is null adds bob
        // (id 6).
        row("key words in any case", "name LIKE '%张%' AND AGE > 20 Or SEX IS NULL", {1, 6});
        row("bracketed field name", "[Name] = '王五'", {3});
        // The men aged 30 or over are ids 1 and 3. Id 5 is 16.
        row("few blanks", "Age>=30 and(Sex='男')", {1, 3});
        row("!= for <>", "Age != 30", {1, 2, 5, 6});
        // Brackets nest up to 200 levels.
        const auto nested = [](int depth, const QString& inner) {
            return QString(depth, QLatin1Char('(')) + inner + QString(depth, QLatin1Char(')'));
        };
        QTest::newRow("200 nested brackets") << nested(200, QStringLiteral("Age > 40")) << QList<int>{1, 2};
        // Opens 199 brackets, each preceded by the same condition, and places one more condition
        // innermost, so the text nests 200 conditions, all Age > 40.
        QTest::newRow("200 levels, each with a condition")
            << QStringLiteral("Age > 40 or (").repeated(199) + QStringLiteral("Age > 40") +
                   QString(199, QLatin1Char(')'))
            << QList<int>{1, 2};
        // No condition: every row.
        row("empty", "", {1, 2, 3, 4, 5, 6});
        row("blank", "   ", {1, 2, 3, 4, 5, 6});
    }
    // Sets the text before turning filtering on. The text must read back exactly as given, leading
    // blank included.
    void filterSelectsRows()
    {
        QFETCH(QString, filter);
        QFETCH(QList<int>, ids);
        TDataSet set;
        BuildPeople(set);
        set.SetFilterText(filter);
        set.SetFiltered(true);
        QCOMPARE(RowIds(set), ids);
        QCOMPARE(set.FilterText(), filter);
    }

    // Each row gives a text that must be refused and a fragment that the error message must
    // contain.
    void malformedFilterKeepsThePreviousOne_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("message");
        auto row = [](const char* name, const char* filter, const char* message) {
            QTest::newRow(name) << QString::fromUtf8(filter) << QString::fromUtf8(message);
        };
        row("unbalanced (", "(Name = '张三'", "缺少右括号");
        row("unbalanced )", "Name = '张三')", "多余的右括号");
        row("missing connector", "Name = '张三' Age > 3", "条件之间缺少 and 或 or");
        row("missing connector after brackets", "(Age > 3) (Age < 9)", "条件之间缺少 and 或 or");
        row("single quote in a value", "Name = 'it's'", "文本缺少结束的单引号");
        row("unknown field", "Nmae = 'x'", "没有字段 Nmae");
        row("unquoted text", "Name = 张三", "此处应为比较的值");
        // A quoted value compared with a number field must read as a number. 'abc' does not.
        row("text for a number", "Age >= 'abc'", "\"abc\" 不是有效的数值");
        row("bad date", "Birthday < '1980-13-01'", "\"1980-13-01\" 不是有效的日期");
        // An unquoted 1980 is not taken as a date for a date field.
        row("number for a date", "Birthday < 1980", "\"1980\" 不是有效的日期");
        row("Boolean other than 0 and 1", "Married = 2", "只能与 0, 1, True 或 False 比较");
        row("like on a number", "Age like '3%'", "like 只能用于文本字段");
        row("like without a text", "Name like 3", "like 之后应为单引号括起的文本");
        row("no operator", "Name", "之后缺少比较运算符");
        row("no value", "Name =", "比较运算符之后缺少值");
        row("dangling and", "Name = 'x' and", "条件不完整");
        row("picture", "Photo = 'x'", "字段 Photo 不能用于过滤");
        row("calculated field", "Caption = 'x'", "字段 Caption 不能用于过滤");
        row("stray character", "Age > 3 ; drop", "无法识别的符号 \";\"");
        row("is without null", "Age is 3", "is 之后应为 null 或 not null");
        // Each bracket is a level of recursion: a pasted text of thousands of them is refused,
        // not a crash.
        const auto nested = [](int depth) {
            return QString(depth, QLatin1Char('(')) + QStringLiteral("Age > 3") + QString(depth, QLatin1Char(')'));
        };
        const QString tooDeep = QStringLiteral("条件的括号嵌套太深(最多200层)");
        // One level more than the 200 that filterSelectsRows accepts.
        QTest::newRow("201 nested brackets") << nested(201) << tooDeep;
        QTest::newRow("100,000 nested brackets") << nested(100000) << tooDeep;
        // The refusal names the depth, not the missing right brackets.
        QTest::newRow("100,000 unclosed brackets") << QString(100000, QLatin1Char('(')) << tooDeep;
    }
    // Starts from the applied filter Sex = '男', which shows ids 1, 3 and 5. The refused text must
    // change neither the stored text, the Filtered state, the shown rows nor the current record.
    void malformedFilterKeepsThePreviousOne()
    {
        QFETCH(QString, filter);
        QFETCH(QString, message);
        TDataSet set;
        BuildPeople(set);
        const QString previous = QStringLiteral("Sex = '男'");
        set.SetFilterText(previous);
        set.SetFiltered(true);
        // Position 1 among the shown rows is 王五 (id 3). It must still be current after the error.
        set.SetRecNo(1);
        const QString error = ErrorOf([&] { set.SetFilterText(filter); });
        QVERIFY2(error.startsWith(QStringLiteral("过滤条件有误")), qPrintable(error));
        QVERIFY2(error.contains(message), qPrintable(error));
        QVERIFY2(error.endsWith(filter), qPrintable(error)); // the text itself, to read it again
        QCOMPARE(set.FilterText(), previous);
        QVERIFY(set.Filtered());
        QCOMPARE(RowIds(set), QList<int>({1, 3, 5}));
        QCOMPARE(CurrentId(set), 3);
        // The previous filter is still the one applied again.
        set.SetFiltered(false);
        set.SetFiltered(true);
        QCOMPARE(RowIds(set), QList<int>({1, 3, 5}));
    }

    // The message has the form: prefix, the position in brackets, a colon, the fault, a newline,
    // then the text. "Age > 3 and " is 12 characters, so Nmae starts at character 13, counting
    // from 1.
    void errorNamesWhereTheFaultIs()
    {
        TDataSet set;
        BuildPeople(set);
        QCOMPARE(ErrorOf([&] { set.SetFilterText(QStringLiteral("Age > 3 and Nmae = 1")); }),
                 QStringLiteral("过滤条件有误(第13个字符处): 没有字段 Nmae\nAge > 3 and Nmae = 1"));
    }

    // Checks TLikePattern directly. % stands for any run, _ for exactly one character and [c] for
    // a literal c, and the whole text must match.
    void likePatternMatchesWholeTexts_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        auto row = [](const char* pattern, const char* text, bool matches) {
            QTest::newRow(
                qPrintable(QStringLiteral("%1 ~ %2").arg(QString::fromUtf8(pattern), QString::fromUtf8(text))))
                << QString::fromUtf8(pattern) << QString::fromUtf8(text) << matches;
        };
        row("%", "", true);
        row("", "", true);
        row("", "a", false);
        // ab%ba needs at least four characters, one ab and one ba, but "aba" has three.
        row("ab%ba", "aba", false); // the two ends may not overlap
        row("ab%ba", "abba", true);
        row("a%b%c", "axxbyyc", true);
        row("a%b%c", "axxcyyb", false);
        // The text must end in b followed by one more character, as "abcbd" does with "bd".
        row("%b_", "abcbd", true);
        row("_", "𠮷", true); // one character outside the basic plane
        row("%_吉", "𠮷吉", true);
        row("__", "𠮷", false);
        // Case is ignored beyond ASCII as well: Ä matches ä.
        row("%ÄB%", "xäbx", true);
        row("张%", "张", true);
        row("%张%", "章", false);
        row("50[%]%", "50% off", true);
        row("50[%]%", "500", false);
        row("[_]", "_", true);
        row("[_]", "a", false);
        // [[] is a literal [, followed by x and a plain ], so the text must end in "[x]".
        row("%[[]x]", "a[x]", true);
        row("[a]", "[a]", true); // no character classes: brackets stand for themselves
    }
    void likePatternMatchesWholeTexts()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        QCOMPARE(TLikePattern(pattern).Matches(text), matches);
    }

    // The shown rows must be the same for RecordCount, the model, a First/Next walk and Locate.
    void filteredRowsAreTheRowsOfEveryReader()
    {
        TDataSet set;
        BuildPeople(set);
        TDataSetModel model(&set);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        // Position 2 in loaded order is 王五, who is male and so stays shown.
        set.SetRecNo(2); // 王五, who stays
        set.SetFilterText(QStringLiteral("Sex = '男'"));
        QCOMPARE(set.RecordCount(), 6); // the text alone hides nothing
        set.SetFiltered(true);
        QCOMPARE(set.RecordCount(), 3);
        QCOMPARE(model.rowCount(), 3);
        // Only at least one reset is required; the exact count is not fixed.
        QVERIFY(resets.count() >= 1);
        QCOMPARE(model.data(model.index(1, model.ColumnOfField(2))).toString(), QStringLiteral("王五"));
        QCOMPARE(CurrentId(set), 3);
        // 王五 stays current and moves to position 1 among ids 1, 3 and 5.
        QCOMPARE(set.RecNo(), 1);
        QStringList walked;
        for (set.First(); !set.Eof(); set.Next())
            walked << set.FieldByName(QStringLiteral("Name"))->AsString();
        QCOMPARE(walked, QStringList({QStringLiteral("张三"), QStringLiteral("王五"), QStringLiteral("张小明")}));
        QVERIFY(set.Locate(QStringLiteral("Name"), QStringLiteral("张小明")));
        // Locate searches only the shown rows.
        QVERIFY(!set.Locate(QStringLiteral("Name"), QStringLiteral("李四"))); // hidden

        // A filter that hides the current record moves to the first shown row.
        set.SetRecNo(0);
        set.SetFilterText(QStringLiteral("Age < 40"));
        QCOMPARE(RowIds(set), QList<int>({3, 5, 6}));
        QCOMPARE(set.RecNo(), 0);
        QCOMPARE(CurrentId(set), 3);
        // A filter that matches nothing: an empty data set, no current row.
        set.SetFilterText(QStringLiteral("Age > 100"));
        QVERIFY(set.IsEmpty());
        // With no rows shown, RecNo is -1.
        QCOMPARE(set.RecNo(), -1);
        QCOMPARE(model.rowCount(), 0);
        // Switched off: every row in its order again, the text kept.
        set.SetFiltered(false);
        QCOMPARE(RowIds(set), QList<int>({1, 2, 3, 4, 5, 6}));
        QCOMPARE(set.FilterText(), QStringLiteral("Age > 100"));
        QCOMPARE(model.rowCount(), 6);
    }

    // Rows added or edited while a filter is on stay shown until the filter is applied again.
    void changedRowsStayShownUntilTheFilterIsSetAgain()
    {
        TDataSet set;
        BuildPeople(set);
        TDataSetModel model(&set);
        set.SetFilterText(QStringLiteral("Sex = '男'"));
        set.SetFiltered(true);

        // A new row that does not satisfy the filter shows after the others, and is current.
        set.Append();
        // Columns 0, 2 and 3 are the id, name and sex.
        set.SetCurrentValue(0, 7);
        set.SetCurrentValue(2, QStringLiteral("赵六"));
        set.SetCurrentValue(3, QStringLiteral("女"));
        set.Post();
        // 赵六 is female, yet the new row stays shown, after the others.
        QCOMPARE(RowIds(set), QList<int>({1, 3, 5, 7}));
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(CurrentId(set), 7);
        // An edited row that no longer satisfies it stays too.
        set.SetRecNo(0);
        set.Edit();
        set.SetCurrentValue(3, QStringLiteral("女"));
        set.Post();
        QCOMPARE(RowIds(set), QList<int>({1, 3, 5, 7}));
        // A sort keeps the shown rows.
        set.SetSortText(QStringLiteral("Name"));
        // The sort orders only the shown rows, by pinyin: wang, zhang san, zhang xiaoming, zhao.
        QCOMPARE(RowIds(set), QList<int>({3, 1, 5, 7}));
        // Setting the filter again applies it to every row, the changed ones included.
        set.SetFiltered(true);
        QCOMPARE(RowIds(set), QList<int>({3, 5}));
        set.SetFilterText(QStringLiteral("Sex = '女'"));
        // Changing the text likewise checks every row again, and the name sort remains.
        QCOMPARE(RowIds(set), QList<int>({2, 1, 7, 4})); // 李四, 张三, 赵六, Alice
    }

    void deletedRowsStayDeleted()
    {
        TDataSet set;
        BuildPeople(set);
        set.SetFilterText(QStringLiteral("Sex = '男'"));
        set.SetFiltered(true);
        set.SetRecNo(1); // 王五
        // Deleting while filtered removes 王五 from the data set itself, as the unfiltered list
        // shows.
        set.Delete();
        QCOMPARE(RowIds(set), QList<int>({1, 5}));
        set.SetFiltered(false);
        QCOMPARE(RowIds(set), QList<int>({1, 2, 4, 5, 6}));
        set.SetSortText(QStringLiteral("Id DESC"));
        QCOMPARE(RowIds(set), QList<int>({6, 5, 4, 2, 1}));
        // In Id DESC order, position 0 is bob (id 6), who is deleted while unfiltered.
        set.SetRecNo(0);
        set.Delete(); // unfiltered, sorted
        set.SetFiltered(true);
        QCOMPARE(RowIds(set), QList<int>({5, 1}));
    }

    // With Filtered left off, the Find methods move the current record among the rows that match
    // the text (ids 1, 3 and 5) and hide nothing. When no match lies in that direction, they
    // return false and the current record stays.
    void findMovesWithoutHiding()
    {
        TDataSet set;
        BuildPeople(set);
        set.SetFilterText(QStringLiteral("Name like '张%' or Age = 30"));
        QVERIFY(set.FindFirst());
        QCOMPARE(CurrentId(set), 1);
        QVERIFY(set.FindNext());
        QCOMPARE(CurrentId(set), 3);
        QVERIFY(set.FindNext());
        QCOMPARE(CurrentId(set), 5);
        QVERIFY(!set.FindNext()); // none after: stays
        QCOMPARE(CurrentId(set), 5);
        QVERIFY(set.FindPrior());
        QCOMPARE(CurrentId(set), 3);
        QVERIFY(set.FindLast());
        QCOMPARE(CurrentId(set), 5);
        QVERIFY(set.FindFirst());
        QVERIFY(!set.FindPrior());
        QCOMPARE(CurrentId(set), 1);
        QCOMPARE(set.RecordCount(), 6);

        // Position 3 is Alice (id 4). Both searches fail, so she stays current.
        set.SetFilterText(QStringLiteral("Age > 100"));
        set.SetRecNo(3);
        QVERIFY(!set.FindFirst());
        QVERIFY(!set.FindLast());
        QCOMPARE(CurrentId(set), 4);
    }

    void sortText_data()
    {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QList<int>>("ids");
        auto row = [](const char* name, const char* sort, QList<int> ids) {
            QTest::newRow(name) << QString::fromUtf8(sort) << ids;
        };
        row("Chinese names in pinyin order, Latin letters after", "Name", {2, 3, 1, 5, 4, 6});
        row("descending", "Name DESC", {6, 4, 5, 1, 3, 2});
        row("field names without regard to case", "name desc", {6, 4, 5, 1, 3, 2});
        row("bracketed name", "[Name] ASC", {2, 3, 1, 5, 4, 6});
        // Ascending order puts the null salary (id 2) first, then 800, 2500.25, 3000, 5000.5 and
        // 7000.
        row("numbers numerically, nulls first", "Salary", {2, 5, 6, 3, 1, 4});
        // Descending order reverses this and puts the null last.
        row("nulls last when descending", "Salary DESC", {4, 1, 3, 6, 5, 2});
        row("integers", "Age", {4, 5, 6, 3, 2, 1});
        row("dates", "Birthday", {3, 1, 2, 4, 5, 6});
        // 12:00 comes before 8:00, and the four nulls keep their loaded order 3, 4, 5, 6.
        row("date-times; equal rows in loaded order", "Updated DESC", {2, 1, 3, 4, 5, 6});
        // The null flag (id 3) comes first, then false (ids 2 and 5), then true (ids 1, 4 and 6),
        // each group in loaded order.
        row("Booleans false first; equal rows in loaded order", "Married", {3, 2, 5, 1, 4, 6});
        // Two keys as the grid's title clicks write them (trailing blank) and as the dialog does.
        row("title clicks", "Sex, Name DESC ", {6, 5, 1, 3, 4, 2});
        row("title clicks, the grid's form", "Married, Birthday DESC ", {3, 5, 2, 6, 4, 1});
        // For 女, Alice's null age comes after 李四's 43 because nulls come last when descending.
        row("dialog form", "Sex ASC,Age DESC", {6, 1, 3, 5, 2, 4});
        // True comes first here, ordered by salary (ids 6, 1, 4), then false (null salary id 2,
        // then 800, id 5), then the null flag (id 3).
        row("a number key too wide to pack", "Married DESC, Salary", {6, 1, 4, 2, 5, 3});
        // Only Sex and Code DESC take effect. Null first (id 6), then men by code descending (011,
        // 003, 001), then women (010, 002).
        row("empty items ignored", ", Sex,, Code DESC,", {6, 5, 3, 1, 4, 2});
        row("empty: loaded order", "", {1, 2, 3, 4, 5, 6});
    }
    // Code DESC is set first so that position 2 is Alice (id 4). Whatever the new sort, she must
    // stay current, at her new position.
    void sortText()
    {
        QFETCH(QString, sort);
        QFETCH(QList<int>, ids);
        TDataSet set;
        BuildPeople(set);
        set.SetSortText(QStringLiteral("Code DESC")); // a different order first
        set.SetRecNo(2);
        const int current = CurrentId(set);
        set.SetSortText(sort);
        QCOMPARE(RowIds(set), ids);
        QCOMPARE(set.SortText(), sort);
        QCOMPARE(CurrentId(set), current); // the same record stays current
        QCOMPARE(set.RecNo(), int(ids.indexOf(current)));
    }

    void malformedSortKeepsThePreviousOne_data()
    {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown field") << QStringLiteral("Name, Nmae DESC") << QStringLiteral("排序字段 Nmae 不存在");
        QTest::newRow("unknown direction")
            << QStringLiteral("Name UP")
            << QStringLiteral("排序方式有误: \"Name UP\" 应为字段名, 其后可加 ASC 或 DESC");
        QTest::newRow("picture") << QStringLiteral("Photo") << QStringLiteral("字段 Photo 不能用于排序");
        QTest::newRow("calculated") << QStringLiteral("Caption") << QStringLiteral("字段 Caption 不能用于排序");
    }
    void malformedSortKeepsThePreviousOne()
    {
        QFETCH(QString, sort);
        QFETCH(QString, message);
        TDataSet set;
        BuildPeople(set);
        set.SetSortText(QStringLiteral("Age DESC"));
        QCOMPARE(ErrorOf([&] { set.SetSortText(sort); }), message);
        QCOMPARE(set.SortText(), QStringLiteral("Age DESC"));
        // Age DESC: 48, 43, 30, 25, 16, then Alice's null age last.
        QCOMPARE(RowIds(set), QList<int>({1, 2, 3, 6, 5, 4}));
    }

    void sortAndFilterTogether()
    {
        TDataSet set;
        BuildPeople(set);
        set.SetFilterText(QStringLiteral("Sex = '男'"));
        set.SetFiltered(true);
        set.SetSortText(QStringLiteral("Name DESC"));
        QCOMPARE(RowIds(set), QList<int>({5, 1, 3}));
        // The ages below 45 belong to ids 2, 3, 5 and 6. They appear in the Name DESC order
        // already set, bob first.
        set.SetFilterText(QStringLiteral("Age < 45"));
        QCOMPARE(RowIds(set), QList<int>({6, 5, 3, 2})); // the filter keeps the sort order
        // The resulting text "Age" and the order 16, 25, 30, 43 show that column 5 is Age and that
        // false gives ascending order.
        set.SortRows({{5, false}});
        QCOMPARE(set.SortText(), QStringLiteral("Age"));
        QCOMPARE(RowIds(set), QList<int>({5, 6, 3, 2}));
        set.SetSortText(QString());
        // An empty sort text restores loaded order among the filtered rows.
        QCOMPARE(RowIds(set), QList<int>({2, 3, 5, 6}));

        // Opening again drops both.
        set.CreateDataSet();
        QVERIFY(set.SortText().isEmpty());
        QVERIFY(set.FilterText().isEmpty());
        QVERIFY(!set.Filtered());
        // Once the set is closed, both setters raise an error.
        set.Close();
        QVERIFY(!ErrorOf([&] { set.SetSortText(QStringLiteral("Name")); }).isEmpty());
        QVERIFY(!ErrorOf([&] { set.SetFilterText(QStringLiteral("Age > 1")); }).isEmpty());
    }

    // The filter texts on rows read from a database (texts, dates and flags as each
    // engine returns them).
    void filtersOnAStore_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QList<int>>("ids");
        // Builds one row set for each engine that TTestDatabase::Engines lists. The engine name is
        // prefixed to each row name so that every row name is distinct.
        for (const QString& engine : TTestDatabase::Engines()) {
            auto row = [&](const char* name, const char* filter, const char* sort, QList<int> ids) {
                QTest::newRow(qPrintable(engine + QLatin1Char(' ') + QLatin1String(name)))
                    << engine << QString::fromUtf8(filter) << QString::fromUtf8(sort) << ids;
            };
            // The results are sorted by Name: 王五, 张三, 张小明.
            row("contains or", " (Name like '%张%' or Sex = '男')", "Name", {3, 1, 5});
            row("number", " Age >= 30", "Age DESC", {1, 2, 3});
            row("date", " Birthday < '1980-01-01'", "", {1});
            row("date <=", " Birthday <= '2007-12-15'", "Birthday DESC", {5, 4, 2, 1});
            row("Boolean false", " Married = 0", "", {2, 5});
            row("starts with, and", " Name like '张%' and Birthday > '2000-01-01'", "", {5});
            row("quote in a value", " Note = 'O''Brien'", "", {6});
        }
    }
    // Connects to a fresh database, creates and fills the people table in one transaction, then
    // reads it into a TRecordSet's data set. The sort, filter and Filtered state are then set on
    // that data set.
    void filtersOnAStore()
    {
        QFETCH(QString, engine);
        QFETCH(QString, filter);
        QFETCH(QString, sort);
        QFETCH(QList<int>, ids);
        TDatabase& db = AppDatabase();
        QVERIFY(TTestDatabase::ConnectFresh(db, engine));
        // The Salary type comes from the dialect's Float column. Updated is datetime on sqlite and
        // timestamp on the other engines.
        db.ExecCommand(
            QStringLiteral("create table people (Id integer not null primary key, Code varchar(10), "
                           "Name varchar(20), Sex varchar(2), Birthday date, Age integer, Salary %1, "
                           "Married integer, Note varchar(100), Updated %2)")
                .arg(db.Dialect().ColumnType({QStringLiteral("x"), TColumnType::Float}),
                     engine == QLatin1String("sqlite") ? QStringLiteral("datetime") : QStringLiteral("timestamp")));
        TTransaction t(db);
        for (const TPerson& p : People())
            db.ExecSql(QStringLiteral("insert into people values (:Id, :Code, :Name, :Sex, :Birthday, :Age, :Salary, "
                                      ":Married, :Note, :Updated)"),
                       {DBParam("Id", p.id), DBParam("Code", QString::fromUtf8(p.code)),
                        DBParam("Name", QString::fromUtf8(p.name)), DBParam("Sex", Nullable(p.sex)),
                        DBParam("Birthday", Nullable(p.birthday)), DBParam("Age", p.age), DBParam("Salary", p.salary),
                        DBParam("Married", p.married.isValid() ? QVariant(p.married.toBool() ? 1 : 0) : QVariant()),
                        DBParam("Note", p.note), DBParam("Updated", Nullable(p.updated))});
        t.Commit();

        TRecordSet store;
        // The fields are declared before OpenSql, as in BuildPeople.
        DeclarePeopleFields(store.DataSet(), true);
        // OpenSql must report the six rows. The order by Id reproduces the loaded order that the
        // expected ids assume.
        QCOMPARE(store.OpenSql(QStringLiteral("select * from people order by Id")), 6);
        store.DataSet().SetSortText(sort);
        store.DataSet().SetFilterText(filter);
        store.DataSet().SetFiltered(true);
        QCOMPARE(RowIds(store.DataSet()), ids);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI. The moc file supplies
// the Q_OBJECT code for the test class.
QTEST_GUILESS_MAIN(TestFilter)
#include "tst_filter.moc"
