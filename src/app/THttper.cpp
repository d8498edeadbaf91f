#include "app/THttper.h"

#include "app/ReplyWait.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTextCodec>

namespace {

THttper::TSender g_sender;

bool NetworkPost(const QUrl& url, const QByteArray& body, int timeoutMs, QByteArray& replyBody)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.post(request, body);
    return WaitForReplyBody(reply, timeoutMs, replyBody);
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
