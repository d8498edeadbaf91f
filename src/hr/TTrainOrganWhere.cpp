/*
 * Lists the organisation criteria: the type must match exactly, while name, phone, fax, website,
 * address, contact and notes are matched by containment, each with width 50.
 */
#include "hr/TTrainOrganWhere.h"

TTrainOrganWhere::TTrainOrganWhere()
{
    using M = Match;
    List({{M::Equals, "Organtype", "o.Organtype", 50},
          {M::Contains, "Organization", "o.Organization", 50},
          {M::Contains, "Tel", "o.Tel", 50},
          {M::Contains, "Fax", "o.Fax", 50},
          {M::Contains, "Website", "o.Website", 50},
          {M::Contains, "Addr", "o.Addr", 50},
          {M::Contains, "Linkman", "o.Linkman", 50},
          {M::Contains, "LinkmanTel", "o.LinkmanTel", 50},
          {M::Contains, "LinkmanEmail", "o.LinkmanEmail", 50},
          {M::Contains, "Notes", "o.Notes", 50}});
    Reset();
}
