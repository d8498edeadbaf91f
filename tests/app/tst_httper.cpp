/*
 * Checks THttper's form posting: field values become a GBK, percent-encoded form body, and
 * PostForm delivers it either through a sender function installed with the static SetSender or,
 * when none is set, over HTTP to a local test server. An installed sender stays in force for later
 * tests until cleanup clears it with an empty function.
 */
#include "app/THttper.h"
#include "support/TTestHttpServer.h"

#include <QTest>
#include <QTextCodec>

class tst_Httper : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { THttper::SetSender({}); }

    // The one field Data carries the text's GBK bytes percent-encoded, line breaks and all.
    void formIsEncodedFromGbk()
    {
        THttper httper;
        // Declaring Data by hand first means SetValue must fill that entry; the size check fails
        // if it appends a second one.
        httper.Fields() << QStringLiteral("Data=");
        httper.SetValue(QStringLiteral("Data"), QStringLiteral("中文 a&b=c\r\n"));
        QCOMPARE(httper.Fields().size(), 1);
        const QByteArray gbk = QTextCodec::codecForName("GBK")->fromUnicode(QStringLiteral("中文"));
        // Space, ampersand, equals sign, CR and LF each become a %XX escape rather than '+' or a
        // raw byte, so a value cannot split into extra fields.
        QCOMPARE(httper.EncodedForm(), "Data=" + gbk.toPercentEncoding() + "%20a%26b%3Dc%0D%0A");

        QByteArray sentBody;
        QUrl sentTo;
        // The lambda records what PostForm hands it and answers "ok", so the post succeeds without
        // any network.
        THttper::SetSender([&](const QUrl& url, const QByteArray& body, int, QByteArray& reply) {
            sentTo = url;
            sentBody = body;
            reply = "ok";
            return true;
        });
        QString reply;
        QVERIFY(httper.PostForm(QStringLiteral("http://feedback.example/back.asp"), reply));
        QCOMPARE(sentTo.toString(), QStringLiteral("http://feedback.example/back.asp"));
        QCOMPARE(sentBody, httper.EncodedForm());
    }

    void replies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("reply");
        QTest::newRow("ok") << 200 << QByteArray("ok") << false << true << "ok";
        QTest::newRow("capitals") << 200 << QByteArray("OK") << false << false << "OK";
        QTest::newRow("server error") << 500 << QByteArray("ok") << false << false << "";
        QTest::newRow("timeout") << 200 << QByteArray("ok") << true << false << "";
    }
    // Against a server on this machine: only "ok" is success; an error status or no answer
    // in time is a failure with no reply.
    void replies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, silent);
        QFETCH(bool, ok);
        QFETCH(QString, reply);
        TTestHttpServer server;
        QVERIFY(server.Listen());
        server.SetResponse(status, body);
        server.SetSilent(silent);
        THttper httper;
        httper.SetValue(QStringLiteral("Data"), QStringLiteral("x"));
        // Prefilled so the rows expecting an empty reply prove that a failed post clears it.
        QString answer = QStringLiteral("stale");
        QCOMPARE(httper.PostForm(server.Url(QStringLiteral("/back.asp")).toString(), answer, 1500), ok);
        QCOMPARE(answer, reply);
        // Even the failing rows must have reached the server with a POST to the path, so their
        // failure comes from the answer.
        QCOMPARE(server.RequestLines().value(0), QByteArray("POST /back.asp HTTP/1.1"));
    }

    // Without an address (or with one that is no web address) nothing is sent.
    void noAddressSendsNothing()
    {
        bool sent = false;
        // The assignment inside the return records any call; the sender must stay unused for both
        // addresses.
        THttper::SetSender([&](const QUrl&, const QByteArray&, int, QByteArray&) { return sent = true; });
        THttper httper;
        QString reply;
        QVERIFY(!httper.PostForm(QString(), reply));
        QVERIFY(!httper.PostForm(QStringLiteral("file:///etc/passwd"), reply));
        QVERIFY(!sent);
    }
};

QTEST_GUILESS_MAIN(tst_Httper)
#include "tst_httper.moc"
