#pragma once

#include "hr/TTestSet.h"
#include "ui/forms/TEntityEditFrm.h"

class QLineEdit;
class QPlainTextEdit;
class TqmComboBox;
class TqmDateTimePicker;

// "考核": one appraisal of an employee.
class TTestEditFrm : public TEntityEditFrm<TTestSet, RTest>
{
    Q_OBJECT
public:
    explicit TTestEditFrm(const RTest& record, ListOperations list = {}, QWidget* parent = nullptr);

protected:
    void RecordToControls() override;
    void ControlsToRecord() override;
    QString RecordCaption() const override;
    bool PrepareNewRecord() override;
    QString SavedMessage(bool) const override { return QString(); }
    void OpenList() override;

private:
    QLineEdit* m_code;
    QLineEdit* m_name;
    TqmDateTimePicker* m_testday;
    TqmComboBox* m_type;
    TqmComboBox* m_term;
    TqmComboBox* m_grade;
    QLineEdit* m_mark;
    TqmComboBox* m_tesman;
    QPlainTextEdit* m_opinion;
    QLineEdit* m_note;
};
