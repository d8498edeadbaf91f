/*
 * Tests shared text helpers: amount text alone and through a TDataSet field's DisplayText, the
 * scrambling applied to a text's GBK bytes, weekday names, and the framing of messages, which
 * TRecordingMessageHandler records instead of showing. The last two tests let TIniFile read a file
 * it did not write and then rewrite it. They check that case-insensitive lookups, fallbacks to the
 * default, and foreign lines and bytes survive the rewrite.
 */
#include "data/TDataSet.h"
#include "data/TField.h"
#include "data/TMessages.h"
#include "data/TextUtils.h"
#include "data/ValueText.h"
#include "settings/TIniFile.h"
#include "support/ColumnRows.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TestBytes.h"

#include <QTemporaryDir>
#include <QTest>

class TestTextUtils : public QObject
{
    Q_OBJECT
private slots:
    // Amounts show their decimals and thousands separators, and never "-0.00".
    void amountText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("fractions of a fen") << 3333.3333333 << 2 << "3,333.33";
        QTest::newRow("negative") << -1234.5 << 2 << "-1,234.50";
        // -0.001 rounds to zero at two places and is shown without its sign.
        QTest::newRow("minus nothing") << -0.001 << 2 << "0.00";
        QTest::newRow("whole yuan") << 1234567.0 << 0 << "1,234,567";
        QTest::newRow("four places") << 0.12345 << 4 << "0.1235";
    }
    void amountText()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(TField::AmountText(value, decimals), text);
        TDataSet rows;
        TField* field = rows.AddField(TFieldKind::Float, QStringLiteral("Pay"));
        // Before SetDecimals the field shows the same text as PlainValueText, so grouping and
        // rounding start only once decimals are set.
        QCOMPARE(field->DisplayText(value), PlainValueText(value)); // as it is without decimals
        field->SetDecimals(decimals);
        QCOMPARE(field->DisplayText(value), text);
        // A null value shows as an empty text when decimals are set.
        QCOMPARE(field->DisplayText(QVariant()), QString());
    }

    void scrambleRoundTrip_data()
    {
        // The rows cover an empty text, spaces at both ends, CJK, and a text longer than the key
        // the scrambling repeats along the bytes.
        AddColumnRows<QString>(
            "plain", {{"empty", QString()},
                      {"ascii", QStringLiteral("sa")},
                      {"spaces", QStringLiteral("  pass word  ")},
                      {"longer than the key", QStringLiteral("Provider=SQLOLEDB.1;Password=secret;Data Source=srv")},
                      {"chinese", QStringLiteral("人力资源管理系统密码")},
                      {"mixed", QStringLiteral("数据库=db;用户 x")}});
    }
    void scrambleRoundTrip()
    {
        QFETCH(QString, plain);
        // ScrambledForm works on the GBK bytes of the text and keeps their count, so a text of two
        // CJK characters (2 bytes each in GBK) gives 4 bytes.
        const QByteArray stored = ScrambledForm(plain);
        QCOMPARE(stored.size(), ToGbk(plain).size());
        QCOMPARE(PlainFromScrambled(stored), plain);
        // Scrambling twice gives the input back, so one operation both scrambles and unscrambles.
        QCOMPARE(ScrambleText(ScrambleText(ToGbk(plain))), ToGbk(plain));
        // An empty text has no bytes to change, so only a text that is not empty must come out
        // different.
        if (!plain.isEmpty())
            QVERIFY(stored != ToGbk(plain));
    }

    void scrambleChangesOnlyLowBitsAndSkipsKeyMultiplesOfTen()
    {
        // Thirty equal bytes, so any difference between positions comes from the key alone. Thirty
        // spans three runs of the ten-byte period that the last loop checks.
        const QByteArray input(30, 'A');
        const QByteArray out = ScrambleText(input);
        bool someUnchanged = false;
        for (int i = 0; i < out.size(); ++i) {
            // Only the low four bits may change: 'A' is 0x41, and its high half 0x40 must stay.
            QCOMPARE(out[i] & 0xF0, input[i] & 0xF0);
            someUnchanged = someUnchanged || out[i] == input[i];
        }
        // One key letter has a code that is a multiple of 10: its bytes stay as they are,
        // every tenth byte.
        QVERIFY(someUnchanged);
        // Bytes ten apart are either both unchanged or both changed, which holds when the key
        // repeats every ten bytes. Stopping at i + 10 < size keeps each pair inside the 30 bytes.
        for (int i = 0; i + 10 < out.size(); ++i)
            QCOMPARE(out[i] == input[i], out[i + 10] == input[i + 10]);
    }

    void weekdayName_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("name");
        // QDate numbers Monday 1 and Sunday 7, so the Sunday and Saturday rows catch a name table
        // shifted by one.
        QTest::newRow("sunday") << QDate(2026, 12, 13) << QStringLiteral("星期日");
        QTest::newRow("monday") << QDate(2026, 12, 14) << QStringLiteral("星期一");
        QTest::newRow("saturday") << QDate(2026, 12, 12) << QStringLiteral("星期六");
    }
    void weekdayName()
    {
        QFETCH(QDate, date);
        QFETCH(QString, name);
        QCOMPARE(WeekdayName(date), name);
    }

    void messagesAreFramed()
    {
        // The handler records every message; Last gives the latest, and QueueAnswer sets the
        // answer to the next question.
        TRecordingMessageHandler messages;
        ShowInfo(QStringLiteral("课程必须填写"));
        // An information message has CR LF in front and one tab behind.
        QCOMPARE(messages.Last(), QStringLiteral("\r\n课程必须填写\t"));
        messages.QueueAnswer(true);
        // Without a name, ConfirmDelete asks about 当前记录 and ends with two tabs.
        QVERIFY(ConfirmDelete());
        QCOMPARE(messages.Last(), QStringLiteral("\r您确定要删除 当前记录 吗?\t\t"));
        QVERIFY(!ConfirmDelete(QStringLiteral("张三"))); // no answer queued: Cancel
        QCOMPARE(messages.Last(), QStringLiteral("\r您确定要删除 张三 吗?\t\t"));
        messages.QueueAnswer(true);
        // ConfirmDeleteNamed frames the same question with one tab at the end instead of two.
        QVERIFY(ConfirmDeleteNamed(QStringLiteral("财务部")));
        QCOMPARE(messages.Last(), QStringLiteral("\r您确定要删除 财务部 吗?\t"));
    }

    void iniKeepsBytesAndOtherLines()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cfg.ini"));
        // The file has a comment line, a line that is neither a section nor a key and holds
        // control bytes, an empty line and CR LF endings. All of them must come through the writes
        // below unchanged.
        QVERIFY(
            WriteFile(path, "; comment\r\n[DB]\r\nProviderIdx=1\r\njunk line \x01\x02\r\n\r\n[publish]\r\nb=X\r\n"));

        TIniFile ini(path);
        // Section and key are asked for in a different case from the file and are still found.
        QCOMPARE(ini.ReadInteger(QStringLiteral("db"), QStringLiteral("providerIdx"), 0), 1);
        QCOMPARE(ini.ReadString(QStringLiteral("publish"), QStringLiteral("b")), QStringLiteral("X"));
        // A key that is missing gives the default passed in.
        QCOMPARE(ini.ReadInteger(QStringLiteral("db"), QStringLiteral("missing"), 7), 7);

        // The secret has '=', ';', '#' and spaces at both ends, any of which an ini line could
        // take as a separator, a comment or padding, so the bytes must be stored in a form that
        // reads back exactly.
        const QByteArray secret = ScrambledForm(QStringLiteral(" 密码 with = and ; # "));
        QVERIFY(ini.WriteBytes(QStringLiteral("db"), QStringLiteral("mssqlPw"), secret));
        // Login is not in the file yet, so this write adds a section.
        QVERIFY(ini.WriteString(QStringLiteral("Login"), QStringLiteral("LastLoginId"), QStringLiteral("张三")));

        // A second TIniFile reads the file from disk again, so the checks see what was written and
        // not what the first object holds.
        const TIniFile again(path);
        QCOMPARE(again.ReadBytes(QStringLiteral("db"), QStringLiteral("mssqlPw")), secret);
        QCOMPARE(PlainFromScrambled(again.ReadBytes(QStringLiteral("db"), QStringLiteral("mssqlPw"))),
                 QStringLiteral(" 密码 with = and ; # "));
        QCOMPARE(again.ReadString(QStringLiteral("login"), QStringLiteral("lastloginid")), QStringLiteral("张三"));
        const QByteArray content = FileBytes(path);
        // The opening lines stay byte for byte, [DB] in its own case included, although the writes
        // named the section db.
        QVERIFY(content.startsWith("; comment\r\n[DB]\r\nProviderIdx=1\r\n"));
        QVERIFY(content.contains("junk line \x01\x02\r\n"));
        QVERIFY(content.contains("[publish]\r\nb=X\r\n"));
    }

    void iniNonNumberFallsBackToDefault()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cfg.ini"));
        // LF endings only, a value with a letter inside its digits and an empty value.
        QVERIFY(WriteFile(path, "[db]\nmssqlPort=14x3\nproviderIdx=\n"));
        const TIniFile ini(path);
        // 14x3 is not read as 14: a value that is only partly a number gives the default.
        QCOMPARE(ini.ReadInteger(QStringLiteral("db"), QStringLiteral("mssqlPort"), 1433), 1433);
        QCOMPARE(ini.ReadInteger(QStringLiteral("db"), QStringLiteral("providerIdx"), 0), 0);
    }
};

QTEST_GUILESS_MAIN(TestTextUtils)
#include "tst_textutils.moc"
