#pragma once

#include "data/TMessageHandler.h"

// Shows the program's messages as modal message boxes over the active window.
class TMessageBoxHandler : public TMessageHandler
{
public:
    void Inform(Kind kind, const QString& text) override;
    bool Confirm(Kind kind, const QString& text) override;
    Answer AskYesNoCancel(Kind kind, const QString& text) override;
    void InformDetails(Kind kind, const QString& text, const QString& details) override;
};
