/*
 * Tests TTextLimits on its own and through the database layer. CheckText gets values and limits,
 * and the text it raises is compared through ErrorOf, where an empty text means the value passed.
 * MaxLength is asked against a fresh SQLite database made by TTestDatabase. The statement tests
 * connect a fresh database for each engine row and run one parameterised write through ExecSql.
 * SaValue then shows that a refused write left the sa row as it was and that an accepted write
 * stored the text.
 */
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "data/TTextLimits.h"
#include "support/ErrorOf.h"
#include "support/StoredValues.h"
#include "support/TTestDatabase.h"

#include <QSqlQuery>
#include <QTest>
#include <functional>

namespace {

// Reads one column of the operator row whose LoginId is 'sa'. The column name is pasted into the
// SQL text in brackets instead of being bound, because a parameter cannot name a column, so only
// the fixed column names of the test rows go here.
QVariant SaValue(const QString& column)
{
    return StoredValue(QStringLiteral("select [%1] from operator where LoginId='sa'").arg(column));
}

} // namespace

class TestTextLimits : public QObject
{
    Q_OBJECT
private slots:
    // A NUL anywhere is refused, then a text longer than the limit, counted in characters of
    // which a CJK character is one.
    void checkText_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("message"); // empty: accepted
        // The NUL sits between two characters, so the check has to look inside the text and not
        // only at its ends.
        const QString nul = QStringLiteral("张") + QChar(0) + QStringLiteral("三");
        // Thirty copies of one CJK character, each counted as one, so 30 against a limit of 30
        // passes. Counted in UTF-8 bytes (3 each, 90 in all) it would fail.
        QTest::newRow("as long as the limit") << QVariant(QString(30, QChar(0x59D3))) << 30 << "";
        QTest::newRow("one character more")
            << QVariant(QString(31, QChar(0x59D3))) << 30 << "姓名 太长: 最多 30 个字符, 现有 31 个。";
        // A limit of 0 means no limit, so 100000 characters pass, while the next row shows that
        // the NUL check still runs at 0.
        QTest::newRow("no limit") << QVariant(QString(100000, QLatin1Char('x'))) << 0 << "";
        QTest::newRow("NUL without a limit") << QVariant(nul) << 0 << "姓名 含有不能保存的字符(NUL)。";
        // A null value passes even a limit of 1.
        QTest::newRow("null") << QVariant() << 1 << "";
        // A value that is not text is measured by its text form: 12345 has 5 characters, one more
        // than the limit of 4.
        QTest::newRow("a number counts its digits") << QVariant(12345) << 4 << "姓名 太长: 最多 4 个字符, 现有 5 个。";
    }
    void checkText()
    {
        QFETCH(QVariant, value);
        QFETCH(int, maxLength);
        QFETCH(QString, message);
        // The label passed in, 姓名, opens every expected message, so the message names the field
        // and not the value.
        QCOMPARE(ErrorOf([&] { TTextLimits::CheckText(QStringLiteral("姓名"), value, maxLength); }), message);
    }

    void sizesComeFromTheSchemaList()
    {
        // MaxLength is asked only after a fresh SQLite connection exists.
        QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), QStringLiteral("sqlite")));
        // The table is named in upper case here and in lower case below, and both are found, so
        // the lookup does not depend on case.
        QCOMPARE(TTextLimits::MaxLength(QStringLiteral("EMPLOYEE"), QStringLiteral("name")), 30);
        QCOMPARE(TTextLimits::MaxLength(QStringLiteral("empjoin"), QStringLiteral("Code")), 50);
        // A memo column, a date column and an unknown table all give 0, the value that CheckText
        // takes as no limit.
        QCOMPARE(TTextLimits::MaxLength(QStringLiteral("employee"), QStringLiteral("Biography")), 0); // memo
        QCOMPARE(TTextLimits::MaxLength(QStringLiteral("employee"), QStringLiteral("Birthday")), 0);
        QCOMPARE(TTextLimits::MaxLength(QStringLiteral("nosuch"), QStringLiteral("Name")), 0);
    }

    // Whatever store runs it, a statement that writes a text its column cannot hold is
    // refused with the same message on every engine before the driver sees it (PostgreSQL
    // would answer with its own message, SQLite would store the text); nothing is written.
    void everyWritingStatementIsChecked_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: stored
        const QString nul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
        // Each engine from TTestDatabase gets the same four rows, with the engine name in front so
        // that row names stay unique.
        for (const QString& engine : TTestDatabase::Engines()) {
            auto row = [&](const char* name, const char* sql, const char* column, const QString& text,
                           const char* message) {
                QTest::newRow(qPrintable(engine + QLatin1Char(' ') + QLatin1String(name)))
                    << engine << QString::fromLatin1(sql) << QString::fromLatin1(column) << text
                    << QString::fromUtf8(message);
            };
            // Fifty-one copies of one CJK character against the 50 of Name. A stored insert would
            // add a second operator row, which the count check in the test catches.
            row("insert, one character too many", "insert into operator(LoginId, Name) values ('li', :Name)", "Name",
                QString(51, QChar(0x674E)), "Name 太长: 最多 50 个字符, 现有 51 个。");
            // The column is written in brackets, so a bracketed name in the statement must be
            // matched to the parameter too.
            row("update, NUL in a text", "update operator set [Note]=:Note where LoginId='sa'", "Note", nul,
                "Note 含有不能保存的字符(NUL)。");
            // The keywords are in upper case, so writing statements are recognised whatever their
            // case.
            row("update, NUL in a memo", "UPDATE operator SET Rights=:Rights WHERE LoginId='sa'", "Rights", nul,
                "Rights 含有不能保存的字符(NUL)。");
            // Exactly 50 characters is the boundary on the accepted side and must be stored.
            row("update, as long as the column", "update operator set Name=:Name where LoginId='sa'", "Name",
                QString(50, QChar(0x674E)), "");
        }
    }
    void everyWritingStatementIsChecked()
    {
        QFETCH(QString, engine);
        QFETCH(QString, sql);
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // Every row connects a fresh database, so a text stored by an earlier row cannot become
        // this row's value before the write.
        QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), engine));
        // Taken before the write and compared again when the write is refused.
        const QVariant before = SaValue(column);
        // The parameter is named after its column, to match :Name, :Note or :Rights in the SQL.
        QCOMPARE(ErrorOf([&] { AppDatabase().ExecSql(sql, {DBParam(column, text)}); }), message);
        QSqlQuery count = AppDatabase().OpenQuery(QStringLiteral("select count(*) from operator"));
        QVERIFY(count.next());
        // The single row before and after: a refused insert adds none.
        QCOMPARE(count.value(0).toInt(), 1); // only sa
        if (message.isEmpty())
            QCOMPARE(SaValue(column).toString(), text);
        else
            QCOMPARE(SaValue(column), before);
    }
};

QTEST_GUILESS_MAIN(TestTextLimits)
#include "tst_textlimits.moc"
