#include "app/TStartupData.h"

#include "data/TMessages.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& Loaders()
{
    static std::vector<std::function<void()>> loaders;
    return loaders;
}
} // namespace

void RegisterStartupLoader(std::function<void()> loader)
{
    Loaders().push_back(std::move(loader));
}

void LoadStartupData()
{
    // A loader that fails (a damaged row, a lost connection) is shown and the others still
    // run: the program starts with what could be read.
    for (const auto& loader : Loaders())
        Guarded(loader);
}
