#pragma once

#include "personnel/REmpjout.h"
#include "personnel/forms/TEmponEditFrm.h"
#include "ui/forms/TRecordBinding.h"

class TEmpoffSet;

// The profile editor of a departed employee: the on-job profile with a first page
// "离职信息" (date, reason, approver, description of the current dimission), saved with the
// profile in one go; no new profiles, no personnel actions, no pay page.
class TEmpoffEditFrm : public TEmponEditFrm
{
    Q_OBJECT
public:
    struct DepartedOperations
    {
        TListLink link;
        std::function<bool(REmployee&, REmpjoin&, REmpjout&, REmpimgs&)> save;
        std::function<bool(REmployee&, REmpjoin&, REmpimgs&, REmpjout&)> prior;
        std::function<bool(REmployee&, REmpjoin&, REmpimgs&, REmpjout&)> next;
        std::function<bool(const REmployee&)> remove;
    };
    // The operations of the departed register on its store (which lives as long as the window).
    static DepartedOperations OperationsOf(TEmpoffSet& store, QObject* listWindow);

    explicit TEmpoffEditFrm(DepartedOperations list = {}, QWidget* parent = nullptr);

    void LoadRecords(const REmployee& employee, const REmpjoin& employment, const REmpimgs& images,
                     const REmpjout& dimission);
    const REmpjout& Dimission() const { return m_dimission; }

protected:
    void RecordToControls() override;
    void ControlsToRecord() override;
    bool StoreRecord() override;
    bool LoadNeighbour(int direction) override;
    bool RemoveRecord() override;
    void OpenList() override;
    void PrintRecord() override;

private:
    DepartedOperations m_departed;
    REmpjout m_dimission;
    TRecordBinding<REmpjout> m_dimissionFields;
};
