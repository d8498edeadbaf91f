#include "personnel/TEmpbackWhere.h"

TEmpbackWhere::TEmpbackWhere()
{
    using M = Match;
    List({{M::DateRange, "BackDate", "jb.BackDate", kPlainField},
          {M::Equals, "Backman", "jb.Backman", 50},
          {M::Contains, "Backmarks", "jb.Backmarks", 50}});
    Reset();
}
