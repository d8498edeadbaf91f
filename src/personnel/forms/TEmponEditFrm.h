#pragma once

#include "personnel/REmpimg.h"
#include "personnel/REmpjoin.h"
#include "personnel/REmployee.h"
#include "ui/forms/TEditFrm.h"
#include "ui/forms/TListLink.h"
#include "ui/forms/TRecordBinding.h"

#include <functional>

class QLabel;
class QTabWidget;
class QWidget;
class TPersonHistoryPage;
class TPersonPage;
class TEmpimagesFra;
class TEmponSet;
class TPersonFields;
class TqmEdit;
class TqmMemo;

// The profile editor of an employee on the job: personal data, employment, photo, the
// free-text pages, the user-defined fields and the images, as one profile saved in one go.
// Opened by the on-job list it saves, steps and deletes through the list's store (so the
// list shows the change) while that list exists and holds the profile; otherwise, and when
// opened on its own, it goes to the database by key.
class TEmponEditFrm : public TEditFrm
{
    Q_OBJECT
public:
    // The list's operations on its rows; any of them may be empty. They run only while
    // link holds the profile.
    struct ListOperations
    {
        TListLink link;
        std::function<bool(REmployee&, REmpjoin&, REmpimgs&)> save;
        std::function<bool(REmployee&, REmpjoin&, REmpimgs&)> prior;
        std::function<bool(REmployee&, REmpjoin&, REmpimgs&)> next;
        std::function<bool(const REmployee&)> remove;
    };
    // The operations of an on-job list window on its store (which lives as long as the window).
    static ListOperations OperationsOf(TEmponSet& store, QObject* listWindow);

    explicit TEmponEditFrm(ListOperations list = {}, QWidget* parent = nullptr);

    // What the pay page's "这里" opens: the employee's pay history (installed by the main window).
    using PayHistoryOpener = std::function<void(int empId, const QString& name)>;
    static void SetPayHistoryOpener(PayHistoryOpener opener);
    // What makes the page "证照资料" (certificates live above personnel); without it the
    // editor has no such page.
    using CertificatePageMaker = std::function<TPersonPage*(QWidget* parent)>;
    static void SetCertificatePageMaker(CertificatePageMaker maker);

    // Shows a profile as stored (the list's current row, a fetched employee).
    void LoadRecords(const REmployee& employee, const REmpjoin& employment, const REmpimgs& images);

    const REmployee& Employee() const { return m_employee; }
    const REmpjoin& Employment() const { return m_employment; }
    const REmpimgs& Images() const { return m_images; }
    TEmpimagesFra* ImagesFrame() const { return m_imagesFrame; }
    // The photo as shown (JPEG bytes; empty without one).
    const QByteArray& PhotoBytes() const;

    // "...": the department picker.
    void PickDutyDepartment();

protected:
    int RecordId() const override { return m_employee.Id; }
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
    void ButtonsUpdated() override;
    QString CloseQuestion() const override;

    // The tabs of the lower part (the departed editor puts its dimission page first).
    QTabWidget* Tabs() const { return m_tabs; }

    REmployee m_employee;
    REmpjoin m_employment;
    REmpimgs m_images;

private:
    void BuildControls();
    // Shows the certificates of the employee when their page is the one shown.
    // Hands the employee shown to the page in front when it is one of another subsystem's.
    void LoadShownPage();
    void SetDepartment(const QString& code, const QString& path);

    ListOperations m_list;
    // The profile shown before 新建, shown again when the new one is given up.
    REmployee m_priorEmployee;
    REmpjoin m_priorEmployment;
    REmpimgs m_priorImages;

    TPersonFields* m_person = nullptr;
    TqmEdit* m_code = nullptr;
    TqmEdit* m_dept = nullptr;
    TRecordBinding<REmpjoin> m_employmentFields;
    QTabWidget* m_tabs = nullptr;
    TPersonPage* m_certificatePage = nullptr;
    TPersonHistoryPage* m_historyPage = nullptr;
    TEmpimagesFra* m_imagesFrame = nullptr;
    QList<QAction*> m_personnelActions;
};
