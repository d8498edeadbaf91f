#include "app/THttper.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTextCodec>
#include <QTimer>

namespace {

THttper::TSender g_sender;

bool NetworkPost(const QUrl& url, const QByteArray& body, int timeoutMs, QByteArray& replyBody)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.post(request, body);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!reply->isFinished()) {
        reply->abort();
        return false;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status >= 400)
        return false;
    replyBody = reply->readAll();
    return true;
}

QByteArray Gbk(const QString& text)
{
    static QTextCodec* codec = QTextCodec::codecForName("GBK");
    return codec ? codec->fromUnicode(text) : text.toUtf8();
}

} // namespace

void THttper::SetSender(TSender sender)
{
    g_sender = std::move(sender);
}

void THttper::SetValue(const QString& name, const QString& value)
{
    const QString prefix = name + QLatin1Char('=');
    for (QString& line : m_fields)
        if (line.startsWith(prefix)) {
            line = prefix + value;
            return;
        }
    m_fields << prefix + value;
}

QByteArray THttper::EncodedForm() const
{
    QList<QByteArray> pairs;
    for (const QString& line : m_fields) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? line : line.left(eq);
        const QString value = eq < 0 ? QString() : line.mid(eq + 1);
        pairs << Gbk(name).toPercentEncoding() + '=' + Gbk(value).toPercentEncoding();
    }
    return pairs.join('&');
}

bool THttper::PostForm(const QString& address, QString& reply, int timeoutMs) const
{
    reply.clear();
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return false;
    QByteArray body;
    const bool sent =
        g_sender ? g_sender(url, EncodedForm(), timeoutMs, body) : NetworkPost(url, EncodedForm(), timeoutMs, body);
    if (!sent)
        return false;
    reply = QString::fromUtf8(body);
    return reply == QLatin1String("ok");
}
