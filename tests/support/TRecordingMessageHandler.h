#pragma once

#include "data/TMessageHandler.h"

#include <QList>
#include <QStringList>

// Records every message and answers questions from a queue (Cancel when it is empty).
// Installs itself for its lifetime.
class TRecordingMessageHandler : public TMessageHandler
{
public:
    TRecordingMessageHandler();
    ~TRecordingMessageHandler() override;

    void Inform(Kind kind, const QString& text) override;
    bool Confirm(Kind kind, const QString& text) override;
    Answer AskYesNoCancel(Kind kind, const QString& text) override;
    // The answer of the next Yes/No/Cancel question (Cancel when none is queued).
    void QueueChoice(Answer answer) { m_choices.append(answer); }

    void QueueAnswer(bool ok) { m_answers.append(ok); }
    const QStringList& Messages() const { return m_messages; }
    QString Last() const { return m_messages.isEmpty() ? QString() : m_messages.last(); }
    void Clear() { m_messages.clear(); }

private:
    TMessageHandler* m_previous;
    QStringList m_messages;
    QList<bool> m_answers;
    QList<Answer> m_choices;
};
