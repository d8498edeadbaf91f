#pragma once

#include <functional>

// The shared data loaded once the database is connected (field captions, company profile,
// department tree). Each module registers its loader; start-up runs them in order, and a
// loader that fails is shown without stopping the others.
void RegisterStartupLoader(std::function<void()> loader);
void LoadStartupData();
