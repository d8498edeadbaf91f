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
    // Opened by the departed register (store and listWindow, the store living as long as the
    // window) it saves, steps and deletes through the register; without one, by key.
    explicit TEmpoffEditFrm(TEmpoffSet* store = nullptr, QObject* listWindow = nullptr, QWidget* parent = nullptr);

    void LoadRecords(const REmployee& employee, const REmpjoin& employment, const REmpimgs& images,
                     const REmpjout& dimission);
    const REmpjout& Dimission() const { return m_dimission; }

protected:
    void RecordToControls() override;
    void ControlsToRecord() override;
    bool StoreRecord() override;
    bool SaveByKey() override;
    bool FetchNeighbour(int direction) override;
    void OpenList() override;
    void PrintRecord() override;

private:
    // The register's operations as the profile's, each carrying the editor's dimission along.
    static ListOperations OperationsCarrying(TEmpoffSet& store, QObject* listWindow, REmpjout* dimission);

    REmpjout m_dimission;
    TRecordBinding<REmpjout> m_dimissionFields;
};
