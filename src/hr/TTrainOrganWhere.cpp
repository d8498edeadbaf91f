#include "hr/TTrainOrganWhere.h"

#include "data/TWhereBuilder.h"

namespace {
const char* const kContained[] = {"Organization", "Tel",        "Fax",          "Website", "Addr",
                                  "Linkman",      "LinkmanTel", "LinkmanEmail", "Notes"};
}

TTrainOrganWhere::TTrainOrganWhere()
{
    AddFieldDef(TFieldKind::WideString, QStringLiteral("Organtype"), 50, true);
    for (const char* name : kContained)
        AddFieldDef(TFieldKind::WideString, QLatin1String(name), 50, true);
    Reset();
}

QString TTrainOrganWhere::Conditions(const TDatabase& db) const
{
    TWhereBuilder where(db);
    where.Equals(QStringLiteral("o.Organtype"), Text(QStringLiteral("Organtype")));
    for (const char* name : kContained)
        where.Contains(QStringLiteral("o.") + QLatin1String(name), Text(QLatin1String(name)));
    return where.Text();
}
