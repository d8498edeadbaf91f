#include "data/TEntitySet.h"

namespace {
TPrintHook g_printHook;
}

void SetPrintHook(TPrintHook hook)
{
    g_printHook = std::move(hook);
}

const TPrintHook& PrintHook()
{
    return g_printHook;
}
