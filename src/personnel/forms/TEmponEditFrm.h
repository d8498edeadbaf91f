#pragma once

#include "personnel/REmpjoin.h"
#include "personnel/forms/TPersonRecordsEditFrm.h"
#include "ui/forms/TRecordBinding.h"

class QTabWidget;
class QWidget;
class TPersonHistoryPage;
class TPersonPage;
class TDataSet;
class TEmponSet;
class TqmEdit;

// The profile editor of an employee on the job: personal data, employment, photo, the
// free-text pages, the user-defined fields and the images, as one profile saved in one go.
// Opened by the on-job list it saves, steps and deletes through the list's store (so the
// list shows the change) while that list exists and holds the profile; otherwise, and when
// opened on its own, it goes to the database by key.
class TEmponEditFrm : public TPersonRecordsEditFrm<REmpjoin>
{
    Q_OBJECT
public:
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

    const REmpjoin& Employment() const { return m_record; }
    // The photo as shown (JPEG bytes; empty without one).
    const QByteArray& PhotoBytes() const;

    // "...": the department picker.
    void PickDutyDepartment();

protected:
    int RecordId() const override { return m_employee.Id; }
    void RecordFieldsToControls() override;
    void ControlsToRecordFields() override;
    QString RecordCaption() const override;
    bool PrepareNewRecord() override;
    bool ConfirmSave() override;
    bool StoreRecord() override;
    bool SaveByKey() override;
    bool FetchNeighbour(int direction) override;
    bool DeleteByKey() override;
    void OpenList() override;
    void PrintRecord() override;
    void ButtonsUpdated() override;

    // Prints the person's card through the report group: d0 the employee with the photo, d1
    // the scanned images, as `fill` reads them by key.
    void PrintCard(int reportGroup, bool (*fill)(int id, TDataSet& card, TDataSet& images));
    // The tabs of the lower part (the departed editor puts its dimission page first).
    QTabWidget* Tabs() const { return m_tabs; }

private:
    void BuildControls();
    // Shows the certificates of the employee when their page is the one shown.
    // Hands the employee shown to the page in front when it is one of another subsystem's.
    void LoadShownPage();
    void SetDepartment(const QString& code, const QString& path);

    TqmEdit* m_code = nullptr;
    TqmEdit* m_dept = nullptr;
    TRecordBinding<REmpjoin> m_employmentFields;
    QTabWidget* m_tabs = nullptr;
    TPersonPage* m_certificatePage = nullptr;
    TPersonHistoryPage* m_historyPage = nullptr;
    QList<QAction*> m_personnelActions;
};
