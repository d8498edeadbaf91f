/*
 * Checks TLink records end to end: inserting, loading, updating and deleting them in a database
 * freshly connected for each engine row, listing them through TLinkSet, and launching them with
 * RunLink. Launches are observed through two static hooks, a program starter and a URL opener; the
 * launch tests install recording lambdas in them, and cleanup resets both to empty so one test's
 * hooks do not carry into the next.
 */
#include "app/TLink.h"
#include "app/TLinkSet.h"
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "support/TTestDatabase.h"
#include "support/TestBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_Links : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        TLink::SetProgramStarter({});
        TLink::SetUrlOpener({});
    }

    void storeAndList_data() { TTestDatabase::AddEngineRows(); }
    // Links get keys of their own, come back in key order, and an update of a link deleted
    // meanwhile says so instead of pretending to save.
    void storeAndList()
    {
        QFETCH(QString, engine);
        QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), engine));
        TLink web;
        web.Title = QStringLiteral("公司网站");
        web.lpFile = TLink::kWebFile;
        web.lpParameters = QStringLiteral("http://example.com/a?b=1");
        // An apostrophe and a percent sign in the note must come back unchanged through the list.
        web.Note = QStringLiteral("O'Brien 50%");
        web.InsertLink();
        TLink doc;
        doc.Title = QStringLiteral("制度");
        doc.lpFile = QStringLiteral("/tmp/制度.txt");
        doc.InsertLink();
        // InsertLink fills Id; a positive key that grows with insertion is what lets the list
        // below expect the web link first.
        QVERIFY(web.Id > 0 && doc.Id > web.Id);

        TLinkSet links;
        QCOMPARE(links.RecordCount(), 2);
        links.DataSet().First();
        QCOMPARE(links.TitleField->AsString(), QStringLiteral("公司网站"));
        QCOMPARE(links.NoteField->AsString(), QStringLiteral("O'Brien 50%"));

        TLink loaded;
        QVERIFY(loaded.LoadLink(doc.Id));
        QCOMPARE(loaded.lpFile, QStringLiteral("/tmp/制度.txt"));
        // GroupId was never set, so it must load as 0.
        QCOMPARE(loaded.GroupId, 0);
        loaded.Title = QStringLiteral("规章制度");
        loaded.UpdateLink();
        TLink again;
        QVERIFY(again.LoadLink(doc.Id));
        QCOMPARE(again.Title, QStringLiteral("规章制度"));

        // Deleting through a second object leaves loaded holding the old Id; its next UpdateLink
        // must throw a TQmError whose message contains 已被删除.
        again.DeleteLink();
        QVERIFY(!TLink().LoadLink(doc.Id));
        bool refused = false;
        try {
            loaded.UpdateLink();
        } catch (const TQmError& e) {
            refused = e.Message().contains(QStringLiteral("已被删除"));
        }
        QVERIFY(refused);
        // The refused update must not have written the row back.
        QVERIFY(!TLink().LoadLink(doc.Id));
    }

    void run_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<QString>("opened"); // the address opened, or "" when nothing opens
        // The file name IEXPLORE.EXE makes a web link, whose address is taken from the parameters.
        QTest::newRow("http") << "IEXPLORE.EXE"
                              << "http://example.com/x"
                              << "http://example.com/x";
        // Spaces around the address are trimmed before it is opened.
        QTest::newRow("https") << "IEXPLORE.EXE"
                               << " https://example.com/ "
                               << "https://example.com/";
        // Scripts, local files, FTP and an address without a host are all refused, and RunLink
        // then returns false.
        QTest::newRow("javascript") << "IEXPLORE.EXE"
                                    << "javascript:alert(1)"
                                    << "";
        QTest::newRow("file") << "IEXPLORE.EXE"
                              << "file:///etc/passwd"
                              << "";
        QTest::newRow("ftp") << "IEXPLORE.EXE"
                             << "ftp://example.com/"
                             << "";
        QTest::newRow("bare") << "IEXPLORE.EXE"
                              << "http://"
                              << "";
        // lower case is a document link, to a file that is not there
        QTest::newRow("lowercase") << "iexplore.exe"
                                   << "http://example.com/"
                                   << "";
    }
    // Web links open only http and https addresses.
    void run()
    {
        QFETCH(QString, file);
        QFETCH(QString, parameters);
        QFETCH(QString, opened);
        QStringList urls;
        TLink::SetUrlOpener([&](const QUrl& url) {
            urls << url.toString();
            return true;
        });
        // A starter that always succeeds means a false result can only come from RunLink's own
        // checks.
        TLink::SetProgramStarter([](const QString&, const QStringList&) { return true; });
        TLink link;
        link.lpFile = file;
        link.lpParameters = parameters;
        QCOMPARE(link.RunLink(), !opened.isEmpty());
        QCOMPARE(urls, opened.isEmpty() ? QStringList() : QStringList{opened});
    }

    // A program starts without a shell: its parameters reach it as typed, nothing expanded;
    // a document opens with the desktop's program.
    void programsAndDocuments()
    {
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("tool.sh"));
        QVERIFY(WriteFile(program, "#!/bin/sh\n", true));
        const QString document = dir.filePath(QStringLiteral("说明.txt"));
        QFile(document).open(QIODevice::WriteOnly);
        QString started;
        QStringList arguments;
        QStringList urls;
        TLink::SetProgramStarter([&](const QString& p, const QStringList& a) {
            started = p;
            arguments = a;
            return true;
        });
        TLink::SetUrlOpener([&](const QUrl& url) {
            urls << url.toLocalFile();
            return true;
        });
        TLink link;
        link.lpFile = program;
        link.lpParameters = QStringLiteral("-v \"two words\" $(rm -rf ~);ls *");
        QVERIFY(link.RunLink());
        QCOMPARE(started, program);
        // Only spaces and double quotes split the text: the quotes group two words and vanish,
        // while $(, ~, ; and * stay as literal pieces.
        QCOMPARE(arguments, (QStringList{"-v", "two words", "$(rm", "-rf", "~);ls", "*"}));
        link.lpFile = document;
        QVERIFY(link.RunLink());
        // A file that is not a program goes to the URL opener as a local-file URL that converts
        // back to the same path.
        QCOMPARE(urls, QStringList{document});
        link.lpFile = dir.filePath(QStringLiteral("none.exe"));
        // A path to a file that does not exist makes RunLink fail.
        QVERIFY(!link.RunLink());
    }
};

QTEST_GUILESS_MAIN(tst_Links)
#include "tst_links.moc"
