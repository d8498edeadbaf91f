#pragma once

#include "data/TEntitySet.h"
#include "personnel/REmpback.h"

// The reinstatements, each with its dimission and employee, keyed by the dimission (the
// rows' Id is the dimission's key, equal to JoutId). A new reinstatement clears the
// employee's JoutId in the same transaction, only while it still points at this
// dimission; removing one gives the dimission back only while the employee has none.
class TEmpbackSet : public TEntitySet<TEmpbackSet, REmpback>
{
public:
    // The department codes of the dimission and the reinstatement with their lookups.
    static void AddOwnField(TDataSet& fields, const QString& column);
    static const TRecordDef<REmpback>& Definition();
    static int KeyOf(const REmpback& record) { return record.JoutId; }
    static bool IsStored(const REmpback& record) { return record.Stored; }

    int ReportGroup() const override { return 16; }
    QString BaseSql() const override;
    QString KeyExpression() const override { return QStringLiteral("jo.Id"); }
    // Removes the reinstatement of that dimission (UndoReinstatement) and its cached row.
    bool Delete(int joutId) override;

    // The record with its version; Stored once it has a dimission.
    void ReadRecord(REmpback& r) const override;
    // A stored reinstatement is updated through its cached row (versioned); a new one is
    // inserted, and refused when the dimission has one already or the employee is no longer
    // departed under it.
    bool SaveRow();
    // A save tells the windows that the employee changed.
    void AnnounceSaved(const REmpback& record) { Database().Announce(QStringLiteral("employee"), record.EmpId, this); }

    // False, after saying when the employee left again, once the employee has left again.
    static bool CanDeleteReinstatement(const REmpback& record);
    static bool UndoReinstatement(const REmpback& record);
};
