/*
 * Lists dimission records, with search criteria that TCriteriaFields writes into m_where, and adds
 * or deletes through the base list form. New records need right 22, and deletion follows the same
 * rule as the edit form.
 */
#include "personnel/forms/TDimissionListFrm.h"

#include "security/TOperator.h"
#include "settings/TPickListSet.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TCriteriaFields.h"
#include "ui/forms/TDBComboBox.h"
#include "ui/forms/TDBDateTimeEditEh.h"
#include "ui/forms/TDBEdit.h"

TDimissionListFrm::TDimissionListFrm(QWidget* parent)
    : TPersonEventListFrm({QStringLiteral("离职记录"), QStringLiteral("DimissionListFrm"), 5, 6, 23}, parent)
{
    TCriteriaFields fields(this, m_where);
    AddCriterion(QStringLiteral("离职日期"), fields.Date("DisDate1", "edtDisDate1"));
    AddCriterion(QStringLiteral("截    止"), fields.Date("DisDate2", "edtDisDate2"));
    // Both boxes write the same "DisType" criterion but offer choices from two different pick
    // lists.
    TDBComboBox* type = fields.Choice("DisType", PickLists().ChoicesByLabel(QStringLiteral("离职类型")), "cbDisType1");
    TDBComboBox* reason =
        fields.Choice("DisType", PickLists().ChoicesByLabel(QStringLiteral("离职原因")), "cbDisReason1");
    AddCriterion(QStringLiteral("离职类型"), type);
    AddCriterion(QStringLiteral("离职原因"), reason);
    // Both boxes edit one criterion, so they always show the same text.
    for (auto [from, to] : {std::pair{type, reason}, std::pair{reason, type}})
        ConnectGuarded(from, &QComboBox::currentTextChanged, this, [to](const QString& text) {
            // The comparison stops the two handlers from calling each other back and forth.
            if (to->currentText() != text)
                to->setCurrentText(text);
        });
    AddCriterion(QStringLiteral("批准人"),
                 fields.Choice("Disman", PickLists().ChoicesByLabel(QStringLiteral("批准人")), "cbDisman1"));
    AddCriterion(QStringLiteral("备    注"), fields.Text("Dismarks", "edtDismarks1"));
    Start();
}

void TDimissionListFrm::NewRecord()
{
    // The right is checked before any employee is picked.
    CurrentOperator().CheckRight(22);
    NewForPickedEmployee();
}

QString TDimissionListFrm::DeleteQuestion() const
{
    return QStringLiteral("\r确定要删除吗? 这将使%1恢复在职状态.").arg(CurrentRecord().EmpName);
}

bool TDimissionListFrm::CanDeleteCurrent()
{
    // This is the same test the edit form applies before removing a record.
    return TEmpjoutSet::CanDeleteDimission(CurrentRecord());
}

QString TDimissionListFrm::DeleteFailedMessage() const
{
    return QStringLiteral("操作失败, 数据不完整或其它未知原因.");
}
