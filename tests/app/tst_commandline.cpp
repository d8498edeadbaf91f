/*
 * Checks that the command-line parser turns an argument list into an action, an optional database
 * file, a start-check flag, a restart reason and an error text, and that the help and version
 * texts have the expected shape. The parse_data rows are run by parse, which swaps the placeholder
 * for a real temporary file and prepends a program name before calling Parse. It then compares
 * each parsed field against the row. For rows with an error, it also checks that Finish returns
 * the usage exit code.
 */
#include "app/TCommandLine.h"
#include "app/TProductInfo.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments"); // @file@: an existing database file
        QTest::addColumn<TCommandLine::Action>("action");
        // When withFile is true, databaseFile must equal the created file's path. Otherwise it
        // must be empty.
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<bool>("checkStart");
        // An empty error means none is expected. Otherwise the parsed error need only start with
        // this text, so a trailing hint may follow.
        QTest::addColumn<QString>("error");

        using A = TCommandLine::Action;
        const QString file = QStringLiteral("@file@");
        QTest::newRow("none") << QStringList{} << A::Run << false << false << QString();
        QTest::newRow("--help") << QStringList{"--help"} << A::Help << false << false << QString();
        QTest::newRow("-h") << QStringList{"-h"} << A::Help << false << false << QString();
        QTest::newRow("--version") << QStringList{"--version"} << A::Version << false << false << QString();
        QTest::newRow("-v") << QStringList{"-v"} << A::Version << false << false << QString();
        // The row expects Help and no error even though the later database path does not exist, so
        // a help request wins over checking option values.
        QTest::newRow("help before a mistake in a value")
            << QStringList{"--help", "--database", "/无此目录/x.db"} << A::Help << false << false << QString();
        QTest::newRow("--database FILE") << QStringList{"--database", file} << A::Run << true << false << QString();
        QTest::newRow("--database=FILE") << QStringList{"--database=" + file} << A::Run << true << false << QString();
        QTest::newRow("--check-start") << QStringList{"--check-start"} << A::Run << false << true << QString();
        // Options meant for Qt's own argument handling are accepted in both separate and '='
        // forms, and they leave the action at Run.
        QTest::newRow("Qt's own options pass") << QStringList{"-platform", "offscreen", "-style=fusion", "-reverse"}
                                               << A::Run << false << false << QString();
        QTest::newRow("missing file") << QStringList{"--database", "/无此目录/x.db"} << A::Error << false << false
                                      << QStringLiteral("数据库文件不存在: /无此目录/x.db");
        QTest::newRow("a folder") << QStringList{"--database", "/tmp"} << A::Error << false << false
                                  << QStringLiteral("不是数据库文件: /tmp");
        QTest::newRow("no value") << QStringList{"--database"} << A::Error << false << false
                                  << QStringLiteral("选项 --database 缺少它的值");
        // Both unknown options must appear in one message, comma separated and in the given order,
        // instead of stopping at the first.
        QTest::newRow("unknown long") << QStringList{"--bogus", "-x"} << A::Error << false << false
                                      << QStringLiteral("未知的选项: --bogus, -x");
        QTest::newRow("a value for a switch")
            << QStringList{"--version=2"} << A::Error << false << false << QStringLiteral("选项 --version 不带值");
        QTest::newRow("positional") << QStringList{"a.db"} << A::Error << false << false
                                    << QStringLiteral("多余的参数: a.db");
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(TCommandLine::Action, action);
        QFETCH(bool, withFile);
        QFETCH(bool, checkStart);
        QFETCH(QString, error);

        // Each row gets a fresh directory. The non-ASCII file name checks that the path comes back
        // from parsing unchanged.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("人事.db"));
        // Opening for writing creates an empty file, which is all the existence check needs. The
        // temporary QFile closes it at the end of the statement.
        QFile(file).open(QIODevice::WriteOnly);
        arguments.replaceInStrings(QStringLiteral("@file@"), file);
        // Parse gets the program name first, as in argv, so it must skip the first element.
        arguments.prepend(QStringLiteral("qmhrm"));

        const TCommandLine line = TCommandLine::Parse(arguments);
        QCOMPARE(line.action, action);
        QCOMPARE(line.databaseFile, withFile ? file : QString());
        QCOMPARE(line.checkStart, checkStart);
        if (error.isEmpty()) {
            QVERIFY(line.error.isEmpty());
        } else {
            // This is a prefix match. On failure, the actual error is printed.
            QVERIFY2(line.error.startsWith(error), qPrintable(line.error));
            QCOMPARE(line.Finish(), TCommandLine::kUsageExitCode);
        }
        // Apart from the two file-check errors, every usage error must end with a pointer to the
        // help option, followed by a newline.
        if (action == TCommandLine::Action::Error && !error.startsWith(QStringLiteral("数据库文件")) &&
            !error.startsWith(QStringLiteral("不是")))
            QVERIFY(line.error.endsWith(QStringLiteral("用 qmhrm --help 查看可用的选项。\n")));
    }

    // The program restarted after a restore or a clearing is told why, hidden from the help.
    void restartedReason()
    {
        // The value may follow as the next argument or after '='.
        QCOMPARE(TCommandLine::Parse({"qmhrm", "--restarted", "restore"}).restartedAfter, QStringLiteral("restore"));
        QCOMPARE(TCommandLine::Parse({"qmhrm", "--restarted=clearing"}).restartedAfter, QStringLiteral("clearing"));
        QVERIFY(TCommandLine::Parse({"qmhrm"}).restartedAfter.isEmpty());
        // Without a value, the option is a usage error.
        QCOMPARE(TCommandLine::Parse({"qmhrm", "--restarted"}).action, TCommandLine::Action::Error);
    }

    void helpAndVersion()
    {
        const QString help = TCommandLine::HelpText();
        // The help starts with the usage line, followed directly by the version text.
        QVERIFY2(help.startsWith(QStringLiteral("用法: qmhrm [选项]\n") + TCommandLine::VersionText()),
                 qPrintable(help));
        for (const QString& line :
             {QStringLiteral("  -h, --help"), QStringLiteral("  -v, --version"), QStringLiteral("  --database <文件>")})
            QVERIFY2(help.contains(line), qPrintable(line));
        // Internal options and Qt's own options stay out of the help.
        QVERIFY(!help.contains(QStringLiteral("check-start")));
        QVERIFY(!help.contains(QStringLiteral("restarted")));
        QVERIFY(!help.contains(QStringLiteral("platform")));

        // The version number must be three dot-separated digit groups, such as 1.2.3, with nothing
        // around them.
        QVERIFY(
            QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(TProductInfo::VersionNumber()).hasMatch());
        QCOMPARE(TCommandLine::VersionText(),
                 QStringLiteral("澄川人力资源管理系统 单机版 ") + TProductInfo::VersionNumber());
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
