#pragma once

#include "hr/TTrainSet.h"
#include "ui/forms/TEntityEditFrm.h"

class QLineEdit;

// "培训": one course an employee took.
class TTrainEditFrm : public TEntityEditFrm<TTrainSet, RTrain>
{
    Q_OBJECT
public:
    explicit TTrainEditFrm(const RTrain& record, ListOperations list = {}, QWidget* parent = nullptr);

    // A new record for an employee picked in the on-job picker; false when none was picked.
    static bool PickNewRecord(RTrain& record, QWidget* parent);

protected:
    void RecordToControls() override;
    void ControlsToRecord() override;
    QString RecordCaption() const override;
    bool PrepareNewRecord() override;
    QString SavedMessage(bool wasNew) const override;
    void OpenList() override;

private:
    void PickCourseName();

    QLineEdit* m_course;
    QLineEdit* m_point;
};
