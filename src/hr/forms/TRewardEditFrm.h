#pragma once

#include "hr/TRewardSet.h"
#include "ui/forms/TEntityEditFrm.h"

class QLineEdit;
class QPlainTextEdit;
class TqmComboBox;
class TqmDateTimePicker;
class TqmNullableDateEdit;

// "奖惩": one reward or punishment of an employee.
class TRewardEditFrm : public TEntityEditFrm<TRewardSet, RReward>
{
    Q_OBJECT
public:
    explicit TRewardEditFrm(const RReward& record, ListOperations list = {}, QWidget* parent = nullptr);

protected:
    void RecordToControls() override;
    void ControlsToRecord() override;
    QString RecordCaption() const override;
    bool PrepareNewRecord() override;
    QString SavedMessage(bool wasNew) const override;
    void OpenList() override;

private:
    void PickDept();

    QLineEdit* m_code;
    QLineEdit* m_name;
    TqmDateTimePicker* m_grantDate;
    TqmComboBox* m_title;
    QLineEdit* m_reasons;
    QPlainTextEdit* m_contents;
    TqmComboBox* m_sanctionman;
    QLineEdit* m_dept;
    TqmNullableDateEdit* m_cancelDate;
    QLineEdit* m_cancelReason;
    QLineEdit* m_notes;
};
