/*
 * Declares the vacation list's filter fields, each with its kind of match and the SQL column it
 * tests. Each column's alias has to be one that the list's query defines.
 */
#include "personnel/TVacationWhere.h"

TVacationWhere::TVacationWhere()
{
    using M = Match;
    List({{M::Key, "Id", "v.Id", kPlainField},
          {M::Key, "EmpId", "v.EmpId", kPlainField},
          {M::Contains, "EmpCode", "ej.Code", 50},
          {M::Contains, "EmpName", "e.Name", 50},
          {M::Equals, "Typ", "v.Typ", 50},
          {M::DateRange, "Bgndate", "v.Bgndate", kPlainField},
          {M::DateRange, "Endate", "v.Endate", kPlainField},
          {M::Equals, "Sanctionman", "v.Sanctionman", 50},
          {M::Contains, "Remarks", "v.Remarks", 50}});
    Reset();
}
