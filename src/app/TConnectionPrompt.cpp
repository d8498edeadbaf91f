#include "app/TConnectionPrompt.h"

#include "data/TDatabase.h"
#include "schema/SchemaTables.h"

bool RunConnectionLoop(TDatabase& db, TConnectionPrompt& prompt, const std::function<void()>& processEvents)
{
    for (;;) {
        if (db.Connect(prompt.ConnectionString()) && PrepareSchema(db))
            return true;
        if (!prompt.AskForSettings())
            return false;
        if (processEvents)
            processEvents();
    }
}
