#pragma once

#include <functional>

// Wall-clock timing for the benchmarks.

// How long one run of the action takes, in milliseconds.
double ElapsedMs(const std::function<void()>& action);
// The shortest of three runs of the action, in milliseconds.
double BestOfThreeMs(const std::function<void()>& action);
