#pragma once

#include "hr/TTestSet.h"
#include "hr/TTestWhere.h"
#include "ui/forms/TEntityListFrm.h"

class TTestEditFrm;

// "考核记录": the appraisals, searched by employee, type, period, grade, assessor, date and score.
class TTestListFrm : public TEntityListFrm<TTestSet, TTestWhere, TTestEditFrm>
{
    Q_OBJECT
public:
    // The grid layout of the list.
    static constexpr int kLayoutId = 24;
    // Where earlier versions stored the appraisal list's layout; read while 24 has none.
    static constexpr int kEarlierLayoutId = 32;

    explicit TTestListFrm(QWidget* parent = nullptr);

protected:
    void NewRecord() override;
    void EditCurrent() override;
    void ShowModuleOptions() override;
};
