#pragma once

#include "personnel/TEmpjoutSet.h"
#include "personnel/forms/TPersonEventEditFrm.h"

class TqmEdit;

// "离职": one dimission. A new one starts from the picked employee's employment: join date,
// department and post at the time of leaving.
class TDimissionEditFrm : public TPersonEventEditFrm<TEmpjoutSet, REmpjout>
{
    Q_OBJECT
public:
    explicit TDimissionEditFrm(const REmpjout& record = {}, ListOperations list = {}, QWidget* parent = nullptr);

protected:
    void RecordToControls() override;
    QString RecordCaption() const override;
    bool PrepareNewRecord() override;
    QString SavedMessage(bool wasNew) const override;
    void OpenList() override;
    QString DeleteQuestion() const override;
    bool CanRemoveRecord() override { return TEmpjoutSet::CanDeleteDimission(m_record); }
    QString RemoveFailedMessage() const override;
    QString CloseQuestion() const override { return QStringLiteral("\r离职信息已修改, 是否保存?\t\t"); }

private:
    TqmEdit* m_dept;
};
