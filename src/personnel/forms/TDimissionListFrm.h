#pragma once

#include "personnel/TEmpoffWhere.h"
#include "personnel/forms/TDimissionEditFrm.h"
#include "personnel/forms/TPersonEventListFrm.h"

// "离职记录": the dimissions, searched when the window opens. Deleting one undoes it.
class TDimissionListFrm : public TPersonEventListFrm<TEmpjoutSet, TEmpoffWhere, TDimissionEditFrm>
{
    Q_OBJECT
public:
    explicit TDimissionListFrm(QWidget* parent = nullptr);

protected:
    void NewRecord() override;
    QString DeleteQuestion() const override;
    bool CanDeleteCurrent() override;
    QString DeleteFailedMessage() const override;
};
