/*
 * Checks that every window has a help page and that the help files are well formed. Topics come
 * from scanning the form sources under src for object names ending in "Frm". Each topic must have
 * its .htm page in resources/help, be linked from index.htm, and be resolved by
 * TaFrm::HelpPagePath. The pages installed beside the program are then read for valid UTF-8, a
 * title, a charset, the shared stylesheet and a link back to the index. Unknown topics fall back
 * to index.htm, and the help opener hook receives the requested topic.
 */
#include "ui/forms/TaFrm.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTest>

namespace {

QString SourceDir()
{
    // QM_SOURCE_DIR is a macro that must be defined when the test is built.
    return QStringLiteral(QM_SOURCE_DIR);
}

QString HelpDir()
{
    return SourceDir() + QStringLiteral("/resources/help");
}

// Every window's help topic: the objectNames ending in "Frm" given in the program's window
// sources (setObjectName and the descriptions of the edit and list windows), without "Frm".
QStringList WindowTopics()
{
    // Only letters are allowed before "Frm", so an object name containing digits or underscores is
    // not collected as a topic.
    static const QRegularExpression named(QStringLiteral(R"re(setObjectName\(QStringLiteral\("([A-Za-z]+)Frm"\))re"));
    // Matches a "...Frm" literal followed by a comma and a space, as when it is passed as an
    // argument in a window description.
    static const QRegularExpression described(QStringLiteral(R"re(QStringLiteral\("([A-Za-z]+)Frm"\), )re"));
    // A set, because the same window name is often found in several places.
    QSet<QString> topics;
    QDirIterator it(SourceDir() + QStringLiteral("/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Only sources under a "forms" folder describe windows.
        if (!path.contains(QStringLiteral("/forms/")))
            continue;
        QFile f(path);
        // A file that cannot be opened is skipped without failing.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (const auto* re : {&named, &described}) {
            auto m = re->globalMatch(text);
            while (m.hasNext())
                topics.insert(m.next().captured(1));
        }
    }
    QStringList list(topics.begin(), topics.end());
    // Sorted so the data rows of everyWindowHasItsPage come out in a stable order.
    list.sort();
    return list;
}

} // namespace

class tst_HelpPages : public QObject
{
    Q_OBJECT

private slots:
    void windowsAreFound()
    {
        const QStringList topics = WindowTopics();
        QVERIFY(topics.contains(QStringLiteral("Login")));
        QVERIFY(topics.contains(QStringLiteral("EmponEdit")));
        QVERIFY(topics.contains(QStringLiteral("EmponList")));
        // Guards against the patterns silently matching nothing, which would let every other check
        // pass vacuously.
        QVERIFY(topics.size() >= 20);
    }

    void everyWindowHasItsPage_data()
    {
        QTest::addColumn<QString>("topic");
        // One data row per topic, so a missing page fails under the name of its window.
        for (const QString& topic : WindowTopics())
            QTest::newRow(qPrintable(topic)) << topic;
    }

    void everyWindowHasItsPage()
    {
        QFETCH(QString, topic);
        const QString page = HelpDir() + QLatin1Char('/') + topic + QStringLiteral(".htm");
        QVERIFY2(QFile::exists(page), qPrintable(page));
        QCOMPARE(TaFrm::HelpPagePath(topic, HelpDir()), page);

        QFile index(HelpDir() + QStringLiteral("/index.htm"));
        QVERIFY(index.open(QIODevice::ReadOnly));
        // The link is searched in the raw bytes, so the expected text is encoded to UTF-8 first.
        QVERIFY2(index.readAll().contains(QStringLiteral("href=\"%1.htm\"").arg(topic).toUtf8()),
                 "the page is listed in index.htm");
    }

    // Every page as it stands beside the program: the build writes it whole from its title and
    // body in resources/help and the frame all pages share.
    void pagesAreUtf8WithTitle()
    {
        // With an empty topic and no folder the lookup returns index.htm beside the program, and
        // its folder is where the installed pages live.
        const QString shown = QFileInfo(TaFrm::HelpPagePath(QString())).absolutePath();
        // Names are listed from the source folder but opened from the installed one, so a page
        // that was not copied fails to open.
        const QStringList pages = QDir(HelpDir()).entryList({QStringLiteral("*.htm")}, QDir::Files);
        QVERIFY(pages.size() > 3);
        for (const QString& name : pages) {
            QFile f(shown + QLatin1Char('/') + name);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            QStringDecoder decoder(QStringDecoder::Utf8);
            const QString text = decoder(bytes);
            // hasError reports any byte sequence that is not valid UTF-8.
            QVERIFY2(!decoder.hasError(), qPrintable(name));
            static const QRegularExpression title(QStringLiteral("<title>[^<]+</title>"));
            QVERIFY2(title.match(text).hasMatch(), qPrintable(name));
            QVERIFY2(text.contains(QStringLiteral("charset=\"utf-8\"")) ||
                         text.contains(QStringLiteral("charset=utf-8")),
                     qPrintable(name));
            QVERIFY2(text.contains(QStringLiteral("help.css")), qPrintable(name));
            // The index itself does not need a link to itself.
            if (name != QStringLiteral("index.htm"))
                QVERIFY2(text.contains(QStringLiteral("href=\"index.htm\"")), qPrintable(name));
        }
    }

    void unknownTopicOpensIndex()
    {
        QCOMPARE(TaFrm::HelpPagePath(QStringLiteral("NoSuchWindow"), HelpDir()),
                 HelpDir() + QStringLiteral("/index.htm"));
        QCOMPARE(TaFrm::HelpPagePath(QString(), HelpDir()), HelpDir() + QStringLiteral("/index.htm"));
        QCOMPARE(TaFrm::HelpPagePath(QStringLiteral("faq"), HelpDir()), HelpDir() + QStringLiteral("/faq.htm"));
        // Without a folder the pages are looked up beside the program.
        QVERIFY(TaFrm::HelpPagePath(QStringLiteral("NoSuchWindow")).endsWith(QStringLiteral("/help/index.htm")));
    }

    void openerReceivesTheTopic()
    {
        QStringList opened;
        TaFrm::SetHelpOpener([&](const QString& topic) { opened << topic; });
        TaFrm::OpenHelpTopic(QStringLiteral("NoSuchWindow"));
        // Resets the opener so that no later code calls the lambda, which captures a local by
        // reference.
        TaFrm::SetHelpOpener({});
        QCOMPARE(opened, QStringList{QStringLiteral("NoSuchWindow")});
    }
};

QTEST_MAIN(tst_HelpPages)
#include "tst_helppages.moc"
