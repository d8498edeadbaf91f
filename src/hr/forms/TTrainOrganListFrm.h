#pragma once

#include "hr/TTrainOrganSet.h"
#include "hr/TTrainOrganWhere.h"
#include "ui/forms/TEntityListFrm.h"

// "培训机构": the catalogue of training organisations, edited in their dialog.
class TTrainOrganListFrm : public TEntityListFrm<TTrainOrganSet, TTrainOrganWhere>
{
    Q_OBJECT
public:
    explicit TTrainOrganListFrm(QWidget* parent = nullptr);

protected:
    void NewRecord() override;
    void EditCurrent() override;
};
