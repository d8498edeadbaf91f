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
    // A failure whose cause the user is told in plain words (message), with what a
    // technician needs (the driver's text and the statement) kept for the details section
    // of the message box and the log.
    static TQmError WithDetails(QString message, QString details)
    {
        TQmError error(std::move(message));
        error.m_details = std::move(details);
        return error;
    }

    const QString& Message() const { return m_message; }
    const QString& Details() const { return m_details; }
    bool Silent() const { return m_silent; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QString m_details;
    QByteArray m_utf8;
    bool m_silent = false;
};
