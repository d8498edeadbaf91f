#pragma once

#include <QString>

// Receives every message the program shows. The program installs one that opens
// message boxes; tests install one that records the texts and gives chosen answers.
class TMessageHandler
{
public:
    enum class Kind
    {
        Information,
        Warning,
        Question,
        Error
    };
    virtual ~TMessageHandler() = default;
    // Shows a text with an OK button.
    virtual void Inform(Kind kind, const QString& text) = 0;
    // Asks an OK/Cancel question; true for OK.
    virtual bool Confirm(Kind kind, const QString& text) = 0;
    // Asks a Yes/No/Cancel question (unsaved changes on closing). Without its own answer a
    // handler answers Cancel, which keeps whatever was asked about as it is.
    enum class Answer
    {
        Yes,
        No,
        Cancel
    };
    virtual Answer AskYesNoCancel(Kind kind, const QString& text);
    // Shows a short text with a long list behind it (names, rows) in a scrollable section,
    // so that the box never outgrows the screen. Without its own way a handler informs of
    // both, one after the other.
    virtual void InformDetails(Kind kind, const QString& text, const QString& details);
};

// Installs the handler used by the message functions (not owned); nullptr restores
// the default, which writes the text to the standard error stream and answers Cancel.
void SetMessageHandler(TMessageHandler* handler);
TMessageHandler* MessageHandler();
