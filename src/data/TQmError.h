#pragma once

#include <QString>
#include <exception>

// The one exception type of the program: it carries the message a window shows.
// A silent error stops an operation whose reason the user has already been shown
// (a refused right, a statement error reported where it happened): windows show nothing.
class TQmError : public std::exception
{
public:
    explicit TQmError(QString message, bool silent = false)
        : m_message(std::move(message)), m_utf8(m_message.toUtf8()), m_silent(silent)
    {
    }
    static TQmError Abort(const QString& reason) { return TQmError(reason, true); }

    const QString& Message() const { return m_message; }
    bool Silent() const { return m_silent; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
    bool m_silent = false;
};
