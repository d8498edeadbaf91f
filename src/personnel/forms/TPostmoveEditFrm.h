#pragma once

#include "personnel/TPostmoveSet.h"
#include "personnel/forms/TPersonEventEditFrm.h"

// "调职": one post move. A new move starts from the picked employee's current department
// and post; "..." picks the target department.
class TPostmoveEditFrm : public TPersonEventEditFrm<TPostmoveSet, RPostmove>
{
    Q_OBJECT
public:
    explicit TPostmoveEditFrm(const RPostmove& record = {}, ListOperations list = {}, QWidget* parent = nullptr);

protected:
    QString RecordCaption() const override;
    bool PrepareNewRecord() override;
    QString SavedMessage(bool wasNew) const override;
    void OpenList() override;
    QString DeleteQuestion() const override { return QStringLiteral("\r确定要删除记录吗?\t"); }
    QString CloseQuestion() const override { return QStringLiteral("\r调职信息已修改, 是否保存?\t\t"); }
};
