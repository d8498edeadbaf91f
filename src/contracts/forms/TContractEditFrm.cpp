#include "contracts/forms/TContractEditFrm.h"

#include "contracts/forms/TContractListFrm.h"
#include "personnel/forms/TEmpPickFrm.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TqmComboBox.h"
#include "ui/forms/TqmNullableDateEdit.h"

#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>

TContractEditFrm::TContractEditFrm(const RContract& record, ListOperations list, QWidget* parent)
    : TEntityEditFrm({QStringLiteral("ContractEditFrm"), 27, 28}, record, std::move(list), parent)
{
    setWindowTitle(QStringLiteral("合同"));
    TFormGrid grid(FieldArea(), 2, QStringLiteral("contracts"));
    m_code = grid.Add(QStringLiteral("档案号"), grid.Line("edtCode1", 0, true));
    m_name = grid.Add(QStringLiteral("姓名"), grid.Line("edtName1", 0, true));
    m_code->setEnabled(false);
    m_name->setEnabled(false);
    m_contractNo = grid.Add(QStringLiteral("合同编号"), grid.Text("edtContractNo1", "ContractNo"));
    m_contractName = grid.Add(QStringLiteral("合同名称"),
                              grid.Choice("edtContractName1", TContractSet::ContractNames(), "ContractName"));
    m_contractType = grid.Add(QStringLiteral("合同类型"),
                              grid.Choice("edtContractType1", TContractSet::ContractTypes(), "ContractType"));
    m_signdate = grid.Add(QStringLiteral("签订日期"), grid.NullableDate("edtSigndate1"));
    m_validate = grid.Add(QStringLiteral("生效日期"), grid.NullableDate("edtValidate1"));
    m_invalidate = grid.Add(QStringLiteral("失效日期"), grid.NullableDate("edtInvalidate1"));
    m_marks = grid.Add(QStringLiteral("合同描述"), grid.Memo("edtContractmarks1"), true);
    AddRequired(m_contractType, QStringLiteral("类别必须填写"));
    Start();
}

void TContractEditFrm::RecordToControls()
{
    m_code->setText(m_record.EmpCode);
    m_name->setText(m_record.EmpName);
    m_contractNo->setText(m_record.ContractNo);
    m_contractName->setCurrentText(m_record.ContractName);
    m_contractType->setCurrentText(m_record.ContractType);
    m_signdate->SetAsDate(m_record.Signdate);
    m_validate->SetAsDate(m_record.Validate);
    m_invalidate->SetAsDate(m_record.Invalidate);
    m_marks->setPlainText(m_record.Contractmarks);
}

void TContractEditFrm::ControlsToRecord()
{
    m_record.ContractNo = m_contractNo->text();
    m_record.ContractName = m_contractName->currentText();
    m_record.ContractType = m_contractType->currentText().trimmed();
    m_record.Signdate = m_signdate->AsDate();
    m_record.Validate = m_validate->AsDate();
    m_record.Invalidate = m_invalidate->AsDate();
    m_record.Contractmarks = m_marks->toPlainText();
}

QString TContractEditFrm::RecordCaption() const
{
    return m_record.EmpName.isEmpty() ? QStringLiteral("合同") : QStringLiteral("合同:%1").arg(m_record.EmpName);
}

bool TContractEditFrm::PrepareNewRecord()
{
    RContract fresh;
    if (!PickEmployeeInto(fresh, this))
        return false;
    const QDate today = QDate::currentDate();
    fresh.Signdate = today;
    fresh.Validate = today;
    fresh.Invalidate = today;
    m_record = fresh;
    return true;
}

QString TContractEditFrm::SavedMessage(bool wasNew) const
{
    return wasNew ? QStringLiteral("保存成功, %1已签订%2.").arg(m_record.EmpName, m_record.ContractName)
                  : QStringLiteral("保存成功, %1合同信息已修改.").arg(m_record.EmpName);
}

void TContractEditFrm::OpenList()
{
    ShowModuleWindow<TContractListFrm>();
}
