#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

// A tiny HTTP server on 127.0.0.1 for tests of code that makes requests: it records the
// request line of every request and answers each with one fixed status and body, or not
// at all when silent. It serves from the event loop of the thread that owns it.
class TTestHttpServer : public QObject
{
    Q_OBJECT
public:
    explicit TTestHttpServer(QObject* parent = nullptr);
    ~TTestHttpServer() override;

    // Listens on a free port of 127.0.0.1.
    bool Listen();
    // The server's address with the path.
    QUrl Url(const QString& path = QStringLiteral("/")) const;

    void SetResponse(int status, const QByteArray& body);
    // Reads requests but never answers (for timeouts).
    void SetSilent(bool silent) { m_silent = silent; }

    // "GET /path?query HTTP/1.1" of each request received, in order.
    const QList<QByteArray>& RequestLines() const { return m_requestLines; }

private:
    void Accept();
    void Serve(QTcpSocket* socket);

    QTcpServer* m_server;
    int m_status = 200;
    QByteArray m_body;
    bool m_silent = false;
    QList<QByteArray> m_requestLines;
};
