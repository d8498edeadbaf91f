#include "support/Timing.h"

#include <QElapsedTimer>
#include <algorithm>

double ElapsedMs(const std::function<void()>& action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    return double(timer.nsecsElapsed()) / 1e6;
}

double BestOfThreeMs(const std::function<void()>& action)
{
    double best = 1e18;
    for (int round = 0; round < 3; ++round)
        best = std::min(best, ElapsedMs(action));
    return best;
}
