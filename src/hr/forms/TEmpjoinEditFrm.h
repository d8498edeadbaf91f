#pragma once

#include "hr/RZpapply.h"
#include "hr/TEmpjoinSet.h"
#include "ui/forms/TEntityEditFrm.h"

class QLineEdit;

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
    QString RecordCaption() const override;
    bool PrepareNewRecord() override;
    bool ConfirmSave() override;
    QString SavedMessage(bool wasNew) const override;
    void OpenList() override;
    void PrintRecord() override;
    QString DeleteQuestion() const override;
    bool CanRemoveRecord() override;
    QString RemoveFailedMessage() const override;

private:
    QLineEdit* m_dept;
};
