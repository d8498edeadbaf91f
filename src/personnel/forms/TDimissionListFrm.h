#pragma once

#include "personnel/TEmpjoutSet.h"
#include "personnel/TEmpoffWhere.h"
#include "ui/forms/TListFrm.h"

class TDimissionEditFrm;

// "离职记录": the dimissions, searched when the window opens. Deleting one undoes it.
class TDimissionListFrm : public TListFrm
{
    Q_OBJECT
public:
    explicit TDimissionListFrm(QWidget* parent = nullptr);

    TEmpjoutSet& Set() { return m_set; }

protected:
    void NewRecord() override;
    void EditCurrent() override;
    QString DeleteQuestion() const override;
    bool CanDeleteCurrent() override;
    QString DeleteFailedMessage() const override;

private:
    TDimissionEditFrm* OpenEditor(const REmpjout& record);
    REmpjout CurrentRecord() const;

    TEmpoffWhere m_where;
    TEmpjoutSet m_set;
};
