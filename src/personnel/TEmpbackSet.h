#pragma once

#include "data/TEntitySet.h"
#include "personnel/REmpback.h"

// The reinstatements, each with its dimission and employee, keyed by the dimission (the
// rows' Id is the dimission's key, equal to JoutId). A new reinstatement clears the
// employee's JoutId in the same transaction, only while it still points at this
// dimission; removing one gives the dimission back only while the employee has none.
class TEmpbackSet : public TEntityStore
{
public:
    TEmpbackSet();

    QString TableName() const override { return QStringLiteral("empback"); }
    int ReportGroup() const override { return 16; }
    int Open(TCustomWhere* criteria = nullptr) override;
    // Removes the reinstatement of that dimission (UndoReinstatement) and its cached row.
    bool Delete(int joutId) override;

    bool OpenById(int joutId);
    void ReadRecord(REmpback& r) const;
    void WriteRecord(const REmpback& r);
    // A stored reinstatement is updated through its cached row (versioned); a new one is
    // inserted, and refused when the dimission has one already or the employee is no longer
    // departed under it. On success the record holds what was stored.
    bool Save(REmpback& record);
    bool Prior(REmpback& record);
    bool Next(REmpback& record);

    // Without a list: direction 0 this dimission's reinstatement, 1 the next, else the previous.
    static bool Navigate(int joutId, int direction, REmpback& record);
    static bool SaveRecord(REmpback& record);
    static void PrintById(int joutId);
    // False, after saying when the employee left again, once the employee has left again.
    static bool CanDeleteReinstatement(const REmpback& record);
    static bool UndoReinstatement(const REmpback& record);

    static const QString kBaseSql;

protected:
    std::unique_ptr<TEntityStore> StoredRow(int id) const override { return OpenStoredRow<TEmpbackSet>(id); }

private:
    bool Step(REmpback& record, bool forward);
};
