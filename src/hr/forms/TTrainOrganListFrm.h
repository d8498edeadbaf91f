#pragma once

#include "hr/TTrainOrganSet.h"
#include "hr/TTrainOrganWhere.h"
#include "ui/forms/TListFrm.h"

// "培训机构": the catalogue of training organisations, edited in their dialog.
class TTrainOrganListFrm : public TListFrm
{
    Q_OBJECT
public:
    explicit TTrainOrganListFrm(QWidget* parent = nullptr);
    TTrainOrganSet& Set() { return m_set; }

protected:
    void NewRecord() override;
    void EditCurrent() override;
    QString DeleteQuestion() const override;

private:
    TTrainOrganWhere m_where;
    TTrainOrganSet m_set;
};
