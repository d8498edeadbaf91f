#include "support/TRecordingMessageHandler.h"

TRecordingMessageHandler::TRecordingMessageHandler() : m_previous(MessageHandler())
{
    SetMessageHandler(this);
}

TRecordingMessageHandler::~TRecordingMessageHandler()
{
    SetMessageHandler(m_previous);
}

void TRecordingMessageHandler::Inform(Kind, const QString& text)
{
    m_messages.append(text);
}

bool TRecordingMessageHandler::Confirm(Kind, const QString& text)
{
    m_messages.append(text);
    return m_answers.isEmpty() ? false : m_answers.takeFirst();
}

TMessageHandler::Answer TRecordingMessageHandler::AskYesNoCancel(Kind, const QString& text)
{
    m_messages.append(text);
    return m_choices.isEmpty() ? Answer::Cancel : m_choices.takeFirst();
}
