#include "app/TStartupData.h"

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
    for (const auto& loader : Loaders())
        loader();
}
