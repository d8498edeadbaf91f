#pragma once

#include "data/TEntitySet.h"
#include "personnel/REmpimg.h"
#include "personnel/REmpjoin.h"
#include "personnel/REmpjout.h"
#include "personnel/REmployee.h"

class TEmpoffWhere;
class TEmponWhere;

// The departed employees: employee and empjoin with the dimission the employee's JoutId
// points at (so a person dismissed twice shows once, with the latest dimission). A profile
// is saved with its dimission in one transaction; a dimission is cancelled only while it is
// still the employee's and has no reinstatement.
class TEmpoffSet : public TEntityStore
{
public:
    TEmpoffSet();

    QString TableName() const override { return QStringLiteral("employee"); }
    int ReportGroup() const override { return 18; }
    // The dimission criteria (a TEmpoffWhere) and the person criteria set with SetPersonCriteria.
    int Open(TCustomWhere* criteria = nullptr) override;
    bool Delete(int id) override;
    void SetPersonCriteria(TEmponWhere* person) { m_person = person; }

    int OpenWhere(TEmpoffWhere* dimission = nullptr, TEmponWhere* person = nullptr);
    bool OpenById(int id);

    void ReadRecords(REmployee& employee, REmpjoin& employment, REmpimgs& images, REmpjout& dimission);
    bool SaveRecord(REmployee& employee, REmpjoin& employment, REmpjout& dimission, REmpimgs& images);
    bool DeleteRecord(const REmployee& employee);
    // "撤消": after the question, deletes the employee's dimission and puts him back on the
    // job; refused ("操作失败, 没有返回成功标志, 记录已删除或已复职.") when the dimission is no
    // longer his current one or has a reinstatement. The row leaves the register on success.
    bool CancelDimission(const REmployee& employee);

    // One departed employee by key (direction 0 this, 1 next, else previous).
    static bool FetchDeparted(int id, int direction, REmployee& employee, REmpjoin& employment, REmpimgs& images,
                              REmpjout& dimission);

    // What the departed profile card prints: as TEmponSet::FillPrintSets, with the dimission
    // beside the employee's row. False when no departed employee has that id.
    static bool FillPrintSets(int id, TDataSet& card, TDataSet& images);

    static const QString kBaseSql;

protected:
    std::unique_ptr<TEntityStore> StoredRow(int id) const override { return OpenStoredRow<TEmpoffSet>(id); }

private:
    TEmponWhere* m_person = nullptr;
};
