#pragma once

#include "hr/TEmpjoinSet.h"
#include "hr/TEmpjoinWhere.h"
#include "ui/forms/TListFrm.h"

class QLineEdit;
class TDeptTreeFra;

// "入职库": the joining register. 新建 picks an applicant first; 档案 opens the person's
// profile. The department box drops the department tree below it.
class TEmpjoinListFrm : public TListFrm
{
    Q_OBJECT
public:
    explicit TEmpjoinListFrm(QWidget* parent = nullptr);
    TEmpjoinSet& Set() { return m_set; }
    // 档案: the profile editor on the current row's person.
    void OpenProfile();
    // Sets the department criterion (empty: none) and searches.
    void SetDepartment(const QString& code);

protected:
    void NewRecord() override;
    void EditCurrent() override;
    QString DeleteQuestion() const override;
    bool CanDeleteCurrent() override;
    QString DeleteFailedMessage() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OpenEditor(const REmpjoin& record, bool isNew);
    void ShowDeptDropDown();

    TEmpjoinWhere m_where;
    TEmpjoinSet m_set;
    QLineEdit* m_dept = nullptr;
    TDeptTreeFra* m_dropDown = nullptr;
};
