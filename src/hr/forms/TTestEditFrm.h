#pragma once

#include "hr/TTestSet.h"
#include "ui/forms/TEntityEditFrm.h"

// "考核": one appraisal of an employee.
class TTestEditFrm : public TEntityEditFrm<TTestSet, RTest>
{
    Q_OBJECT
public:
    explicit TTestEditFrm(const RTest& record, ListOperations list = {}, QWidget* parent = nullptr);

protected:
    QString RecordCaption() const override;
    bool PrepareNewRecord() override;
    QString SavedMessage(bool) const override { return QString(); }
    void OpenList() override;
};
