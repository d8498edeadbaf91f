#pragma once

#include "data/TEntitySet.h"
#include "personnel/REmpjout.h"

// The dimissions joined with their employees. A new dimission points the employee's JoutId
// at itself in the same transaction, and only while the employee is on the job; undoing one
// gives the employee back the job and removes the row, never once it has a reinstatement.
class TEmpjoutSet : public TEntitySet<TEmpjoutSet, REmpjout>
{
public:
    static void AddOwnField(TDataSet& fields, const QString& column);
    static const TRecordDef<REmpjout>& Definition();

    int ReportGroup() const override { return 15; }
    QString BaseSql() const override { return PersonRowsSql("empjout", "jo"); }
    QString KeyExpression() const override { return QStringLiteral("jo.Id"); }

    // Saves through the cache; a new dimission of an employee who has left already (another
    // window or workstation was first) writes nothing and answers false.
    bool Save(REmpjout& record);

    // False, after saying when the employee was reinstated, for a dimission that has a reinstatement.
    static bool CanDeleteDimission(const REmpjout& record);
    // The employee back on the job and the dimission row removed, in one transaction; false
    // (nothing changed) unless the employee is departed under exactly this dimission.
    static bool UndoDimission(const REmpjout& record);
    // Without a list, deleting a dimission undoes it.
    static bool DeleteById(int id);
};
