#pragma once

#include <QString>
#include <functional>

// The connection configuration as start-up uses it: the string to try, and the dialog
// shown after a failed attempt.
class TConnectionPrompt
{
public:
    virtual ~TConnectionPrompt() = default;
    virtual QString ConnectionString() = 0;
    // Shows the configuration dialog modally; true when it closed with OK (settings saved).
    virtual bool AskForSettings() = 0;
};

class TDatabase;

// Tries the configured connection until one opens; after each failure the dialog is shown,
// and Cancel ends the loop. True when the database is connected.
bool RunConnectionLoop(TDatabase& db, TConnectionPrompt& prompt, const std::function<void()>& processEvents = {});
