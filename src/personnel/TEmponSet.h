#pragma once

#include "data/TEntitySet.h"
#include "personnel/REmpimg.h"
#include "personnel/REmpjoin.h"
#include "personnel/REmployee.h"

class TEmponWhere;

// The employees on the job: employee joined with empjoin, opened with the criteria of the
// list, with the photo and images of the current row. A profile (employee, employment,
// photo, images) is saved in one transaction; deleting an employee removes every dependent
// row with it, all or nothing.
class TEmponSet : public TEntityStore
{
public:
    TEmponSet();

    // The list-window side: the criteria are a TEmponWhere; deleting is the cascading delete.
    QString TableName() const override { return QStringLiteral("employee"); }
    int ReportGroup() const override { return 1; }
    int Open(TCustomWhere* criteria = nullptr) override;
    bool Delete(int id) override;

    int OpenWhere(TEmponWhere* criteria = nullptr);
    bool OpenById(int id);
    int OpenBirthdayMonth(int month);
    // How many employees on the job were born in that month, by one count query.
    static int CountBirthdayMonth(int month);

    // The current row into the three records (photo and images read from their tables).
    void ReadRecords(REmployee& employee, REmpjoin& employment, REmpimgs& images);
    // A person's row (of this or another register) into the three records, as ReadRecords.
    static void ReadProfile(const TDataSet& row, REmployee& employee, REmpjoin& employment, REmpimgs& images);
    // Saves a whole profile through the cache: on success the records are read back (new
    // Id, images with their ids) and the cached row shows the change; on failure nothing of
    // it stays in the database or the cache.
    bool SaveRecord(REmployee& employee, REmpjoin& employment, REmpimgs& images);
    // The current row's employee and employment columns, in a transaction of their own or in
    // the caller's (the import, which leaves nothing when a row fails).
    bool SaveCurrent();
    bool PriorRecord(REmployee& employee, REmpjoin& employment, REmpimgs& images);
    bool NextRecord(REmployee& employee, REmpjoin& employment, REmpimgs& images);
    bool DeleteRecord(const REmployee& employee);

    // Without an open set: one employee by key (direction 0 this, 1 next, else previous).
    static bool FetchEmployee(int id, int direction, REmpimgs& images, REmpjoin& employment, REmployee& employee);
    // Right 10, then every dependent row and the employee in one transaction; raises
    // TQmError "删除失败, …" when the employee was gone already.
    static bool DeleteEmployee(const REmployee& employee);

    // What the profile card prints of one employee: `card` gets the employee's row with the
    // photo as the picture field Photo (照片), `images` the scanned images, one row each
    // (Subject 标题, Picture 图片). False when there is no such employee.
    static bool FillPrintSets(int id, TDataSet& card, TDataSet& images);
    // The card of the person of that key in a fresh store of kind TStore (the on-job or the
    // departed register); false when it holds no such person.
    template <class TStore> static bool FillPrintSetsIn(int id, TDataSet& card, TDataSet& images)
    {
        TStore set;
        if (!set.OpenById(id))
            return false;
        set.FlushEdits();
        FillCardSets(set.DataSet(), card, images);
        return true;
    }
    // The card and image sets of a person's row (the on-job and the departed card).
    static void FillCardSets(const TDataSet& row, TDataSet& card, TDataSet& images);

    static const QString kBaseSql;

protected:
    std::unique_ptr<TEntityStore> StoredRow(int id) const override { return OpenStoredRow<TEmponSet>(id); }

private:
    bool Step(bool forward, REmployee& employee, REmpjoin& employment, REmpimgs& images);
};
