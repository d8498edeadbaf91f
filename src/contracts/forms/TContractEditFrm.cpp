/*
 * Builds the contract editor on the generic entity editor: a two-column grid of fields bound to
 * RContract, with the employee's file number and name shown but disabled. The overrides supply its
 * caption, the employee pick for a new record, the message after saving and the list it opens.
 * Start is called only after every binding and required field is in place.
 */
#include "contracts/forms/TContractEditFrm.h"

#include "contracts/forms/TContractListFrm.h"
#include "personnel/forms/TEmpPickFrm.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TqmComboBox.h"

#include <QDate>

TContractEditFrm::TContractEditFrm(const RContract& record, ListOperations list, QWidget* parent)
    : TEntityEditFrm({QStringLiteral("ContractEditFrm"), 27, 28}, record, std::move(list), parent)
{
    setWindowTitle(QStringLiteral("合同"));
    TFormGrid grid(FieldArea(), 2, QStringLiteral("contracts"));
    TRecordBinding<RContract>& bind = m_binding;
    TqmEdit* code = grid.Add(QStringLiteral("档案号"), grid.Line("edtCode1", 0, true));
    TqmEdit* name = grid.Add(QStringLiteral("姓名"), grid.Line("edtName1", 0, true));
    code->setEnabled(false);
    name->setEnabled(false);
    bind.Show(code, &RContract::EmpCode);
    bind.Show(name, &RContract::EmpName);
    bind.Bind(grid.Add(QStringLiteral("合同编号"), grid.Text("edtContractNo1", "ContractNo")), &RContract::ContractNo);
    bind.Bind(grid.Add(QStringLiteral("合同名称"),
                       grid.Choice("edtContractName1", TContractSet::ContractNames(), "ContractName")),
              &RContract::ContractName);
    TqmComboBox* type = grid.Add(QStringLiteral("合同类型"),
                                 grid.Choice("edtContractType1", TContractSet::ContractTypes(), "ContractType"));
    bind.BindTrimmed(type, &RContract::ContractType);
    bind.Bind(grid.Add(QStringLiteral("签订日期"), grid.NullableDate("edtSigndate1")), &RContract::Signdate);
    bind.Bind(grid.Add(QStringLiteral("生效日期"), grid.NullableDate("edtValidate1")), &RContract::Validate);
    bind.Bind(grid.Add(QStringLiteral("失效日期"), grid.NullableDate("edtInvalidate1")), &RContract::Invalidate);
    bind.Bind(grid.Add(QStringLiteral("合同描述"), grid.Memo("edtContractmarks1"), true), &RContract::Contractmarks);
    // Contract type is trimmed by its binding and must be filled in before a save goes ahead.
    AddRequired(type, QStringLiteral("类别必须填写"));
    Start();
}

QString TContractEditFrm::RecordCaption() const
{
    // With no employee name yet the caption is just 合同; otherwise the name follows, as in
    // 合同:<name>.
    return m_record.EmpName.isEmpty() ? QStringLiteral("合同") : QStringLiteral("合同:%1").arg(m_record.EmpName);
}

bool TContractEditFrm::PrepareNewRecord()
{
    // An open-ended contract until the user gives an expiry.
    return PickEmployeeInto(m_record, {&RContract::Signdate, &RContract::Validate}, this);
}

QString TContractEditFrm::SavedMessage(bool wasNew) const
{
    // A new contract reports both the employee and the contract name, as in 保存成功,
    // <name>已签订<contract name>.; an edit names only the employee.
    return wasNew ? QStringLiteral("保存成功, %1已签订%2.").arg(m_record.EmpName, m_record.ContractName)
                  : QStringLiteral("保存成功, %1合同信息已修改.").arg(m_record.EmpName);
}

void TContractEditFrm::OpenList()
{
    ShowModuleWindow<TContractListFrm>();
}
