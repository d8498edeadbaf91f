#pragma once

#include "hr/TEmpjoinWhere.h"
#include "hr/forms/TEmpjoinEditFrm.h"
#include "personnel/forms/TPersonEventListFrm.h"

class QLineEdit;
class TDeptTreeFra;

// "入职库": the joining register. 新建 picks an applicant first; 档案 opens the person's
// profile. The department box drops the department tree below it.
class TEmpjoinListFrm : public TPersonEventListFrm<TEmpjoinSet, TEmpjoinWhere, TEmpjoinEditFrm>
{
    Q_OBJECT
public:
    explicit TEmpjoinListFrm(QWidget* parent = nullptr);
    // 档案: the profile editor on the current row's person.
    void OpenProfile();
    // Sets the department criterion (empty: none) and searches.
    void SetDepartment(const QString& code);

protected:
    void NewRecord() override;
    bool CanDeleteCurrent() override;
    QString DeleteFailedMessage() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowDeptDropDown();

    QLineEdit* m_dept = nullptr;
    TDeptTreeFra* m_dropDown = nullptr;
};
