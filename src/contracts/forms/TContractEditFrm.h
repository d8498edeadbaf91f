#pragma once

#include "contracts/TContractSet.h"
#include "ui/forms/TEntityEditFrm.h"

class QLineEdit;
class QPlainTextEdit;
class TqmComboBox;
class TqmNullableDateEdit;

// "合同": one labour contract of an employee.
class TContractEditFrm : public TEntityEditFrm<TContractSet, RContract>
{
    Q_OBJECT
public:
    explicit TContractEditFrm(const RContract& record, ListOperations list = {}, QWidget* parent = nullptr);

protected:
    void RecordToControls() override;
    void ControlsToRecord() override;
    QString RecordCaption() const override;
    bool PrepareNewRecord() override;
    QString SavedMessage(bool wasNew) const override;
    void OpenList() override;

    QLineEdit* m_code;
    QLineEdit* m_name;
    QLineEdit* m_contractNo;
    TqmComboBox* m_contractName;
    TqmComboBox* m_contractType;
    TqmNullableDateEdit* m_signdate;
    TqmNullableDateEdit* m_validate;
    TqmNullableDateEdit* m_invalidate;
    QPlainTextEdit* m_marks;
};
