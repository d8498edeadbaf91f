#pragma once

#include "personnel/REmpjoin.h"
#include "personnel/REmpjout.h"
#include "personnel/REmployee.h"
#include "personnel/TEmpbackSet.h"
#include "ui/forms/TEntityEditFrm.h"

#include <optional>

class TqmEdit;

// "复职": one reinstatement with the dimission it ends (shown, not edited). Opened by the
// reinstatement list it saves, steps and deletes through the list's rows while that list
// exists and holds the record; otherwise by the dimission's key.
class TDisbackEditFrm : public TEntityEditFrm<TEmpbackSet, REmpback>
{
    Q_OBJECT
public:
    explicit TDisbackEditFrm(const REmpback& record = {}, ListOperations list = {}, QWidget* parent = nullptr);

    // A new reinstatement of that departed employee, shown changed and ready to fill in.
    void LoadDeparted(const REmployee& employee, const REmpjoin& employment, const REmpjout& dimission);

protected:
    // A reinstatement being recorded has its dimission's key but is not stored yet.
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
    void ClearRecord() override;
    QString DeleteQuestion() const override;
    bool CanRemoveRecord() override;
    QString RemoveFailedMessage() const override;
    QString CloseQuestion() const override { return QStringLiteral("\r复职信息已修改, 是否保存?\t\t"); }

private:
    std::optional<REmpback> m_picked;
    TqmEdit* m_name;
    TqmEdit* m_outDept;
    TqmEdit* m_backDept;
};
