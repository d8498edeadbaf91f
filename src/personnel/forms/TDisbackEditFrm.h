#pragma once

#include "personnel/REmpback.h"
#include "personnel/REmpjoin.h"
#include "personnel/REmpjout.h"
#include "personnel/REmployee.h"
#include "ui/forms/TEditFrm.h"
#include "ui/forms/TListLink.h"
#include "ui/forms/TRecordBinding.h"

#include <functional>
#include <optional>

class QLineEdit;
class TEmpbackSet;
class TqmEdit;

// "复职": one reinstatement with the dimission it ends (shown, not edited). Opened by the
// reinstatement list it saves, steps and deletes through the list's rows while that list
// exists and holds the record; otherwise by the dimission's key.
class TDisbackEditFrm : public TEditFrm
{
    Q_OBJECT
public:
    struct ListOperations
    {
        TListLink link;
        std::function<bool(REmpback&)> save;
        std::function<bool(REmpback&)> prior;
        std::function<bool(REmpback&)> next;
        std::function<bool(int joutId)> remove;
    };
    static ListOperations OperationsOf(TEmpbackSet& store, QObject* listWindow);

    explicit TDisbackEditFrm(const REmpback& record = {}, ListOperations list = {}, QWidget* parent = nullptr);

    const REmpback& Record() const { return m_record; }
    // A new reinstatement of that departed employee, shown changed and ready to fill in.
    void LoadDeparted(const REmployee& employee, const REmpjoin& employment, const REmpjout& dimission);
    // "...": the department picker for the department rejoined.
    void PickBackDepartment();

protected:
    int RecordId() const override { return m_record.Stored ? m_record.JoutId : 0; }
    void RecordToControls() override;
    void ControlsToRecord() override;
    QString RecordCaption() const override;
    bool PrepareNewRecord() override;
    bool StoreRecord() override;
    bool LoadNeighbour(int direction) override;
    bool RemoveRecord() override;
    QString SavedMessage(bool wasNew) const override;
    void OpenList() override;
    void PrintRecord() override;
    void ClearRecord() override;
    QString DeleteQuestion() const override;
    bool CanRemoveRecord() override;
    QString RemoveFailedMessage() const override;
    QString CloseQuestion() const override { return QStringLiteral("\r复职信息已修改, 是否保存?\t\t"); }

private:
    REmpback m_record;
    ListOperations m_list;
    std::optional<REmpback> m_picked;
    TRecordBinding<REmpback> m_binding;
    TqmEdit* m_name;
    TqmEdit* m_outDept;
    TqmEdit* m_backDept;
    QLineEdit* m_backDeptId;
};
