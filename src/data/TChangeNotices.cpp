/*
 * Returns the single program-wide TChangeNotices, created on first call.
 */
#include "data/TChangeNotices.h"

TChangeNotices& ChangeNotices()
{
    static TChangeNotices notices;
    return notices;
}
