#pragma once

#include <QString>

// Receives every message the program shows. The program installs one that opens
// message boxes; tests install one that records the texts and gives chosen answers.
class TMessageHandler
{
public:
    enum class Kind { Information, Warning, Question, Error };
    virtual ~TMessageHandler() = default;
    // Shows a text with an OK button.
    virtual void Inform(Kind kind, const QString& text) = 0;
    // Asks an OK/Cancel question; true for OK.
    virtual bool Confirm(Kind kind, const QString& text) = 0;
};

// Installs the handler used by the message functions (not owned); nullptr restores
// the default, which writes the text to the standard error stream and answers Cancel.
void SetMessageHandler(TMessageHandler* handler);
TMessageHandler* MessageHandler();
