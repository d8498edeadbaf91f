#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

// Posts a form over HTTP and takes the reply as text. The fields are lines "name=value";
// each value is sent percent-encoded from its GBK bytes.
class THttper
{
public:
    QStringList& Fields() { return m_fields; }
    // Sets the value of the field of that name (added when missing).
    void SetValue(const QString& name, const QString& value);
    // The form body: name=value pairs joined by "&", values percent-encoded from GBK.
    QByteArray EncodedForm() const;

    // Sends the form; true exactly when the reply is "ok". Any failure (no network, refused,
    // an HTTP error status, no reply within the timeout) is false with an empty reply; no
    // error escapes.
    bool PostForm(const QString& address, QString& reply, int timeoutMs = 20000) const;

    // How a form is sent: the body to the address, true with the reply's body, false on any
    // failure. Tests install their own; an empty function restores the network's.
    using TSender = std::function<bool(const QUrl& url, const QByteArray& body, int timeoutMs, QByteArray& replyBody)>;
    static void SetSender(TSender sender);

private:
    QStringList m_fields;
};
