#pragma once

#include "personnel/TEmpoffSet.h"
#include "personnel/forms/TPersonRegisterFrm.h"

#include <optional>

class TEmpoffEditFrm;
class TEmpoffFinderFra;

// "离职库": every departed employee with the dimission he left by. From here a profile is
// opened, another employee dismissed, a departed one reinstated, or a dimission cancelled.
class TEmpoffListFrm : public TPersonRegisterFrm
{
    Q_OBJECT
public:
    explicit TEmpoffListFrm(QWidget* parent = nullptr);

    TEmpoffSet& Set() { return m_set; }
    TEmpoffFinderFra* Finder() const { return m_finder; }

    // 打开: the departed editor on the current row (null on an empty list).
    TEmpoffEditFrm* OpenCurrent();
    // 复职: the reinstatement window for the current row.
    void Reinstate();
    // 撤消: cancels the current row's dimission.
    void CancelDimission();

protected:
    void NewRecord() override;
    void EditCurrent() override { OpenCurrent(); }
    // The register, the dimission criteria and the person criteria.
    QList<TDataSet*> PrintDataSets() override;

private:
    // The records of a row of the register.
    struct Departed
    {
        REmployee employee;
        REmpjoin employment;
        REmpimgs images;
        REmpjout dimission;
    };

    TEmpoffListFrm(TEmpoffFinderFra* finder, QWidget* parent);
    // The current row's records; none on an empty list.
    std::optional<Departed> CurrentDeparted();
    void BuildActions();

    TEmpoffFinderFra* m_finder;
    TEmpoffSet m_set;
};
