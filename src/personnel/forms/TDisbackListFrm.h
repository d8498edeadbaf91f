#pragma once

#include "personnel/TEmpbackSet.h"
#include "personnel/TEmpbackWhere.h"
#include "ui/forms/TListFrm.h"

class TDisbackEditFrm;

// "复职记录": the reinstatements with their dimissions, searched when the window opens.
// Deleting one makes the employee departed again under the same dimission.
class TDisbackListFrm : public TListFrm
{
    Q_OBJECT
public:
    explicit TDisbackListFrm(QWidget* parent = nullptr);

    TEmpbackSet& Set() { return m_set; }

protected:
    void NewRecord() override;
    void EditCurrent() override;
    QString DeleteQuestion() const override;
    bool CanDeleteCurrent() override;
    QString DeleteFailedMessage() const override;

private:
    TDisbackEditFrm* OpenEditor(const REmpback& record);
    REmpback CurrentRecord() const;

    TEmpbackWhere m_where;
    TEmpbackSet m_set;
};
