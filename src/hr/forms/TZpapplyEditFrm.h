#pragma once

#include "hr/RZpapply.h"
#include "hr/RZpjob.h"
#include "personnel/REmpimg.h"
#include "personnel/REmployee.h"
#include "ui/forms/TEditFrm.h"
#include "ui/forms/TListLink.h"
#include "ui/forms/TRecordBinding.h"

#include <functional>

class QAction;
class QLineEdit;
class TEmpimagesFra;
class TPersonFields;
class TZpapplySet;

// The applicant editor "应聘:%s" ("新应聘" for a new one): the person's boxes, photo, images
// and user-defined fields as the profile editor keeps them, the job applied for and the
// interview. Opened by the applicant list it saves, steps and deletes through the list's
// store while that list exists and holds the application; otherwise by key.
class TZpapplyEditFrm : public TEditFrm
{
    Q_OBJECT
public:
    using Operation = std::function<bool(REmployee&, RZpapply&, REmpimgs&)>;
    struct ListOperations
    {
        TListLink link;
        Operation save;
        Operation prior;
        Operation next;
        std::function<bool(int id)> remove;
    };
    static ListOperations OperationsOf(TZpapplySet& store, QObject* listWindow);

    explicit TZpapplyEditFrm(ListOperations list = {}, QWidget* parent = nullptr);

    // Shows an applicant as stored.
    void LoadRecords(const REmployee& employee, const RZpapply& apply, const REmpimgs& images);
    // Shows a blank applicant for the job, ready to be typed and saved.
    void ShowNewApplicant(const RZpjob& job);
    const REmployee& Employee() const { return m_employee; }
    const RZpapply& Application() const { return m_apply; }
    TEmpimagesFra* ImagesFrame() const { return m_imagesFrame; }
    // "...": another job for the application.
    void PickJobFor();
    // 入职: a joining editor on the shown application.
    void Join();

protected:
    int RecordId() const override { return m_apply.Id; }
    void RecordToControls() override;
    void ControlsToRecord() override;
    QString RecordCaption() const override;
    bool PrepareNewRecord() override;
    bool ConfirmSave() override;
    bool StoreRecord() override;
    bool LoadNeighbour(int direction) override;
    bool RemoveRecord() override;
    QString SavedMessage(bool) const override { return QString(); }
    void OpenList() override;
    void PrintRecord() override;
    void ClearRecord() override;
    QString DeleteQuestion() const override;
    QString CloseQuestion() const override;
    void ButtonsUpdated() override;

private:
    void BuildControls();
    void Blank(const RZpjob& job);

    ListOperations m_list;
    REmployee m_employee;
    RZpapply m_apply;
    REmpimgs m_images;
    // The applicant shown before 新建, shown again when the new one is given up.
    REmployee m_priorEmployee;
    RZpapply m_priorApply;
    REmpimgs m_priorImages;

    TPersonFields* m_person = nullptr;
    QLineEdit* m_job = nullptr;
    TRecordBinding<RZpapply> m_applicationFields;
    TEmpimagesFra* m_imagesFrame = nullptr;
    QAction* m_join = nullptr;
};
