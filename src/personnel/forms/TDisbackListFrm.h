#pragma once

#include "personnel/TEmpbackWhere.h"
#include "personnel/forms/TDisbackEditFrm.h"
#include "personnel/forms/TPersonEventListFrm.h"

// "复职记录": the reinstatements with their dimissions, searched when the window opens.
// Deleting one makes the employee departed again under the same dimission.
class TDisbackListFrm : public TPersonEventListFrm<TEmpbackSet, TEmpbackWhere, TDisbackEditFrm>
{
    Q_OBJECT
public:
    explicit TDisbackListFrm(QWidget* parent = nullptr);

protected:
    void NewRecord() override;
    QString DeleteQuestion() const override;
    bool CanDeleteCurrent() override;
    QString DeleteFailedMessage() const override;
    REmpback CurrentRecord() const override;
};
