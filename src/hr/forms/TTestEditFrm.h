#pragma once

#include "hr/TTestSet.h"
#include "ui/forms/TEntityEditFrm.h"

// "考核": one appraisal of an employee.
class TTestEditFrm : public TEntityEditFrm<TTestSet, RTest>
{
    Q_OBJECT
public:
    explicit TTestEditFrm(const RTest& record, ListOperations list = {}, QWidget* parent = nullptr);

    // A new record, dated today, for an employee picked in the on-job picker; false when none was picked.
    static bool PickNewRecord(RTest& record, QWidget* parent);

protected:
    QString RecordCaption() const override;
    bool PrepareNewRecord() override;
    QString SavedMessage(bool) const override { return QString(); }
    void OpenList() override;
};
