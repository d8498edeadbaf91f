#include "data/TMessageHandler.h"

#include <cstdio>

namespace {

class TStderrMessageHandler : public TMessageHandler
{
public:
    void Inform(Kind, const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text.trimmed())); }
    bool Confirm(Kind, const QString& text) override
    {
        std::fprintf(stderr, "%s (Cancel)\n", qPrintable(text.trimmed()));
        return false;
    }
};

TStderrMessageHandler g_defaultHandler;
TMessageHandler* g_handler = nullptr;

} // namespace

TMessageHandler::Answer TMessageHandler::AskYesNoCancel(Kind kind, const QString& text)
{
    Inform(kind, text);
    return Answer::Cancel;
}

void SetMessageHandler(TMessageHandler* handler)
{
    g_handler = handler;
}

TMessageHandler* MessageHandler()
{
    return g_handler ? g_handler : &g_defaultHandler;
}

void TMessageHandler::InformDetails(Kind kind, const QString& text, const QString& details)
{
    Inform(kind, text + QLatin1Char('\n') + details);
}
