#pragma once

#include "hr/RZpapply.h"
#include "hr/TEmpjoinSet.h"
#include "ui/forms/TEntityEditFrm.h"

class QLineEdit;
class QPlainTextEdit;
class TqmComboBox;
class TqmNullableDateEdit;

// "入职:%s": the joining of one applicant. The person's boxes are read-only; the joining's
// kind, department and post are required. Saving a new joining makes the person an
// employee on the job.
class TEmpjoinEditFrm : public TEntityEditFrm<TEmpjoinSet, REmpjoin>
{
    Q_OBJECT
public:
    explicit TEmpjoinEditFrm(const REmpjoin& record = {}, ListOperations list = {}, QWidget* parent = nullptr);

    // Opens an editor without list operations on a new joining of the application.
    static TEmpjoinEditFrm* OpenNew(const RZpapply& applicant);
    // Shows a new joining of the applicant, ready to be completed and saved.
    void NewFromApplicant(const RZpapply& applicant);
    // Shows a stored joining.
    void ShowJoining(const REmpjoin& record);
    // "...": the department picker.
    void PickJoinDepartment();

protected:
    void RecordToControls() override;
    void ControlsToRecord() override;
    QString RecordCaption() const override;
    bool PrepareNewRecord() override;
    QString SavedMessage(bool wasNew) const override;
    void OpenList() override;
    void PrintRecord() override;
    QString DeleteQuestion() const override;
    bool CanRemoveRecord() override;
    QString RemoveFailedMessage() const override;

private:
    QLineEdit* m_name;
    QLineEdit* m_sex;
    QLineEdit* m_birthday;
    QLineEdit* m_idcode;
    QLineEdit* m_jobname;
    QLineEdit* m_linktel;
    QLineEdit* m_faceday;
    QLineEdit* m_faceman;
    TqmNullableDateEdit* m_joindate;
    TqmComboBox* m_employType;
    QLineEdit* m_dept;
    TqmComboBox* m_duty;
    QLineEdit* m_code;
    TqmComboBox* m_comeFrom;
    QPlainTextEdit* m_marks;
};
