#pragma once

#include "personnel/TVacationSet.h"
#include "personnel/forms/TPersonEventEditFrm.h"

// "休假": one leave of an employee, with the date it was closed (销假日期).
class TVacationEditFrm : public TPersonEventEditFrm<TVacationSet, RVacation>
{
    Q_OBJECT
public:
    explicit TVacationEditFrm(const RVacation& record = {}, ListOperations list = {}, QWidget* parent = nullptr);

protected:
    QString RecordCaption() const override;
    bool PrepareNewRecord() override;
    QString SavedMessage(bool wasNew) const override;
    void OpenList() override;
    QString DeleteQuestion() const override { return QStringLiteral("确定要撤消该休假记录吗?"); }
    QString CloseQuestion() const override { return QStringLiteral("\r休假信息已修改, 是否保存?\t\t"); }
    // Another vacation of the person in the same days is asked about.
    bool ConfirmSave() override;

private:
};
