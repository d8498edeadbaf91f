#pragma once

#include "hr/TTrainSet.h"
#include "hr/TTrainWhere.h"
#include "ui/forms/TListFrm.h"

// "培训记录": the courses employees took, searched by employee, course, organisation, score
// and date.
class TTrainListFrm : public TListFrm
{
    Q_OBJECT
public:
    explicit TTrainListFrm(QWidget* parent = nullptr);
    TTrainSet& Set() { return m_set; }

protected:
    void NewRecord() override;
    void EditCurrent() override;
    QString DeleteQuestion() const override;

private:
    void OpenEditor(const RTrain& record);

    TTrainWhere m_where;
    TTrainSet m_set;
};
