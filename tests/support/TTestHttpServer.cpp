#include "support/TTestHttpServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

TTestHttpServer::TTestHttpServer(QObject* parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &TTestHttpServer::Accept);
}

TTestHttpServer::~TTestHttpServer() = default;

bool TTestHttpServer::Listen()
{
    return m_server->listen(QHostAddress::LocalHost, 0);
}

QUrl TTestHttpServer::Url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->serverPort()).arg(path));
}

void TTestHttpServer::SetResponse(int status, const QByteArray& body)
{
    m_status = status;
    m_body = body;
}

void TTestHttpServer::Accept()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Serve(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void TTestHttpServer::Serve(QTcpSocket* socket)
{
    // A GET has no body: the request is complete at the empty line after the headers.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    m_requestLines.append(request.left(request.indexOf("\r\n")));
    socket->setProperty("request", QByteArray());
    if (m_silent)
        return;
    const QByteArray reason = m_status < 400 ? "OK" : "Error";
    socket->write("HTTP/1.1 " + QByteArray::number(m_status) + ' ' + reason + "\r\n");
    socket->write("Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(m_body.size()) + "\r\n");
    socket->write("Connection: close\r\n\r\n");
    socket->write(m_body);
    socket->disconnectFromHost();
}
