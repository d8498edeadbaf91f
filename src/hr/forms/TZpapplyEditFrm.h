#pragma once

#include "hr/RZpapply.h"
#include "hr/RZpjob.h"
#include "personnel/forms/TPersonRecordsEditFrm.h"
#include "ui/forms/TRecordBinding.h"

class QAction;
class QLineEdit;
class TZpapplySet;

// The applicant editor "应聘:%s" ("新应聘" for a new one): the person's boxes, photo, images
// and user-defined fields as the profile editor keeps them, the job applied for and the
// interview. Opened by the applicant list it saves, steps and deletes through the list's
// store while that list exists and holds the application; otherwise by key.
class TZpapplyEditFrm : public TPersonRecordsEditFrm<RZpapply>
{
    Q_OBJECT
public:
    static ListOperations OperationsOf(TZpapplySet& store, QObject* listWindow);

    explicit TZpapplyEditFrm(ListOperations list = {}, QWidget* parent = nullptr);

    // Shows a blank applicant for the job, ready to be typed and saved.
    void ShowNewApplicant(const RZpjob& job);
    const RZpapply& Application() const { return m_record; }
    // "...": another job for the application.
    void PickJobFor();
    // 入职: a joining editor on the shown application.
    void Join();

protected:
    int RecordId() const override { return m_record.Id; }
    void RecordFieldsToControls() override;
    void ControlsToRecordFields() override;
    QString RecordCaption() const override;
    bool PrepareNewRecord() override;
    bool ConfirmSave() override;
    bool SaveByKey() override;
    bool FetchNeighbour(int direction) override;
    bool DeleteByKey() override;
    void OpenList() override;
    void PrintRecord() override;
    void ButtonsUpdated() override;

private:
    void BuildControls();
    void Blank(const RZpjob& job);

    QLineEdit* m_job = nullptr;
    TRecordBinding<RZpapply> m_applicationFields;
    QAction* m_join = nullptr;
};
