/*
 * Builds and runs the on-job profile editor. The constructor lays out the personal, employment and
 * tab pages, adds a 人事 drop-down of personnel workflows, and marks 档案号 and 所在部门 as required.
 * Employment fields move between m_record and the controls through m_employmentFields, while the
 * department box is filled by hand from the department path. Saving first checks whether the file
 * number is held by someone else, then defers to the base. Without a list, stepping, deleting and
 * printing go by employee id through TEmponSet. The pay-history opener and the certificate-page
 * maker are shared, process-wide hooks kept in function-local statics.
 */
#include "personnel/forms/TEmponEditFrm.h"
#include "personnel/forms/TPersonPage.h"

#include "data/TEntitySet.h"
#include "data/TMessageHandler.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "personnel/RDept.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/TEmployeeRows.h"
#include "personnel/TEmponSet.h"
#include "personnel/forms/TDeptPickFrm.h"
#include "personnel/forms/TDimissionAddFrm.h"
#include "personnel/forms/TEmponListFrm.h"
#include "personnel/forms/TPersonHistoryPage.h"
#include "personnel/forms/TPostmoveAddFrm.h"
#include "personnel/forms/TVacationAddFrm.h"
#include "settings/TPickListSet.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TqmComboBox.h"
#include "ui/forms/TqmEdit.h"
#include "ui/forms/TqmNullableDateEdit.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A function-local static, created on first use and shared by every editor.
TEmponEditFrm::PayHistoryOpener& PayHistory()
{
    static TEmponEditFrm::PayHistoryOpener opener;
    return opener;
}

TEmponEditFrm::CertificatePageMaker& CertificatePage()
{
    static TEmponEditFrm::CertificatePageMaker maker;
    return maker;
}

} // namespace

void TEmponEditFrm::SetPayHistoryOpener(PayHistoryOpener opener)
{
    // Replaces the opener for all editors. The pay button reads it at click time, so the new
    // opener takes effect there at once.
    PayHistory() = std::move(opener);
}

void TEmponEditFrm::SetCertificatePageMaker(CertificatePageMaker maker)
{
    // The maker is consulted only in BuildControls, so it affects editors built after it is
    // installed.
    CertificatePage() = std::move(maker);
}

TEmponEditFrm::ListOperations TEmponEditFrm::OperationsOf(TEmponSet& store, QObject* listWindow)
{
    // Deletion passes only the employee to the store; the employment record is ignored.
    return OperationsOn(store, listWindow, &TEmponSet::ReadRecords, &TEmponSet::SaveRecord,
                        [&store](const REmployee& e, const REmpjoin&) { return store.DeleteRecord(e); });
}

TEmponEditFrm::TEmponEditFrm(ListOperations list, QWidget* parent)
    : TPersonRecordsEditFrm({QStringLiteral("EmponEditFrm"), 9, 10}, std::move(list), parent)
{
    BuildControls();
    // The toolbar of the profile: the personnel drop-down besides the editor's own.
    auto* personnel = new QMenu(this);
    // Each action calls its opener with m_employee and m_record as they are when it fires. The
    // actions are collected so ButtonsUpdated can enable them together.
    auto action = [this, personnel](const QString& text, const char* name, auto open) {
        QAction* a = personnel->addAction(text);
        a->setObjectName(QLatin1String(name));
        ConnectGuarded(a, &QAction::triggered, this, [this, open] { open(m_employee, m_record); });
        m_personnelActions << a;
    };
    action(QStringLiteral("调职"), "PostMoveAction1",
           [](const REmployee& e, const REmpjoin& j) { TPostmoveAddFrm::OpenFor(e, j); });
    action(QStringLiteral("休假"), "VacationAction1",
           [](const REmployee& e, const REmpjoin& j) { TVacationAddFrm::OpenFor(e, j); });
    personnel->addSeparator();
    // The separator sets 离职 apart from 调职 and 休假.
    action(QStringLiteral("离职"), "DimissionAction1",
           [](const REmployee& e, const REmpjoin& j) { TDimissionAddFrm::OpenFor(e, j); });
    QAction* save = ToolAction(QStringLiteral("SaveAction1"));
    auto* personnelAction = new QAction(QStringLiteral("人事"), this);
    personnelAction->setObjectName(QStringLiteral("PersonnelAction1"));
    personnelAction->setMenu(personnel);
    // The 人事 drop-down is placed just left of the save action.
    ToolBar()->insertAction(save, personnelAction);
    if (auto* button = qobject_cast<QToolButton*>(ToolBar()->widgetForAction(personnelAction)))
        button->setPopupMode(QToolButton::InstantPopup);
    AddPersonTools();
    AddRequired(m_code, QStringLiteral("%1必须填写").arg(QStringLiteral("档案号")));
    AddRequired(m_dept, QStringLiteral("所在部门必须填写"));
    // Start runs only after the controls, the tools and the required rules are in place.
    Start();
}

void TEmponEditFrm::BuildControls()
{
    QWidget* content = Content();
    QVBoxLayout* layout = ContentLayout();
    using F = TPersonFields;
    // Pick lists are fetched by their position in TPickListSet.
    auto pick = [](int position) { return PickLists().ChoicesByIndex(position); };

    // Personal data and the photo.
    auto* top = new QHBoxLayout;
    top->addWidget(m_person->PersonalBox(content), 1);
    top->addWidget(m_person->PhotoBox(content));
    layout->addLayout(top);

    // Employment.
    auto* work = new QGroupBox(QStringLiteral("工作信息"), content);
    work->setObjectName(QStringLiteral("EmploymentBox1"));
    QGridLayout* w = F::Grid(work);
    int cell = 0;
    TRecordBinding<REmpjoin>& bind = m_employmentFields;
    F::Put(w, cell, QStringLiteral("档案号"), m_code = F::Edit(work, "edtCode1"));
    bind.BindTrimmed(m_code, &REmpjoin::Code);
    // The department box is not bound. It changes only through the picker, which writes both the
    // code and the path into m_record.
    m_dept = F::Edit(work, "edtDept1");
    m_dept->setReadOnly(true);
    QPushButton* deptButton = TFormGrid::AttachPickButton(m_dept, "btnDept1");
    deptButton->setAutoDefault(false);
    ConnectGuarded(deptButton, &QPushButton::clicked, this, [this] { PickDutyDepartment(); });
    // The pick button's parent holds the edit and the button together, and it takes two cells of
    // the grid.
    F::Put(w, cell, QStringLiteral("所在部门"), deptButton->parentWidget(), 2);
    TqmComboBox* dutyName = F::Combo(work, "cbDutyName1", pick(TPickListSet::Duty));
    F::Put(w, cell, QStringLiteral("岗位"), dutyName);
    bind.Bind(dutyName, &REmpjoin::DutyName);
    F::Put(w, cell, QStringLiteral("职称"), m_person->JobTitleBox(work));
    TqmNullableDateEdit* joinDate = F::Date(work, "dtJoinDate1");
    F::Put(w, cell, QStringLiteral("入职日期"), joinDate);
    bind.Bind(joinDate, &REmpjoin::JoinDate);
    TqmComboBox* employType = F::Combo(work, "cbEmployType1", pick(TPickListSet::EmployType));
    F::Put(w, cell, QStringLiteral("聘用方式"), employType);
    bind.Bind(employType, &REmpjoin::EmployType);
    TqmComboBox* comeFrom = F::Combo(work, "cbComeFrom1", pick(TPickListSet::ComeFrom));
    F::Put(w, cell, QStringLiteral("聘用来源"), comeFrom);
    bind.Bind(comeFrom, &REmpjoin::ComeFrom);
    TqmEdit* bankId = F::Edit(work, "edtBankId1");
    F::Put(w, cell, QStringLiteral("工资帐号"), bankId);
    bind.Bind(bankId, &REmpjoin::BankId);
    TqmEdit* yiBaoId = F::Edit(work, "edtYiBaoId1");
    F::Put(w, cell, QStringLiteral("医保帐号"), yiBaoId);
    bind.Bind(yiBaoId, &REmpjoin::YiBaoId);
    TqmEdit* yangBaoId = F::Edit(work, "edtYangBaoId1");
    F::Put(w, cell, QStringLiteral("养保帐号"), yangBaoId);
    bind.Bind(yangBaoId, &REmpjoin::YangBaoId);
    // Each text box takes as many characters as its column holds.
    const std::pair<QWidget*, const char*> columns[] = {
        {m_code, "Code"},   {dutyName, "DutyName"}, {employType, "EmployType"}, {comeFrom, "ComeFrom"},
        {bankId, "BankId"}, {yiBaoId, "YiBaoId"},   {yangBaoId, "YangBaoId"},
    };
    // Caps each bound text box at the size of its column.
    for (const auto& [control, column] : columns)
        TPersonFields::LimitTo(control, QLatin1String(column));
    layout->addWidget(work);

    // 其他信息: the tabs.
    auto* other = new QGroupBox(QStringLiteral("其他信息"), content);
    auto* otherLayout = new QVBoxLayout(other);
    m_tabs = new QTabWidget(other);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    m_tabs->setMinimumHeight(220);
    otherLayout->addWidget(m_tabs);
    using M = TPersonFields::Memo;
    for (M memo : {M::Biography, M::SocialRelation, M::Rewards, M::Techtitles, M::Training})
        m_person->AddMemo(m_tabs, memo);

    // Without an installed maker there is no certificate page, and m_certificatePage stays null.
    if (CertificatePage()) {
        m_certificatePage = CertificatePage()(m_tabs);
        m_tabs->addTab(m_certificatePage, QStringLiteral("证照资料"));
    }
    // The history page is always added; it gets the pay-history opener as it stands now.
    m_historyPage = new TPersonHistoryPage(PayHistory(), m_tabs);
    m_tabs->addTab(m_historyPage, QStringLiteral("履历"));
    // The certificates and the history are read when their page is shown, for the employee shown then.
    ConnectGuarded(m_tabs, &QTabWidget::currentChanged, this, [this] { LoadShownPage(); });

    m_person->AddUserFieldsPage(m_tabs);

    AddImagesPage(m_tabs, QStringLiteral("图片信息"));
    m_person->AddMemo(m_tabs, M::OtherNote);

    auto* payPage = new QWidget(m_tabs);
    payPage->setObjectName(QStringLiteral("PayPage1"));
    auto* payLayout = new QHBoxLayout(payPage);
    payLayout->addWidget(new QLabel(QStringLiteral("查看该员工的薪资情况,请点击"), payPage));
    auto* here = new QPushButton(QStringLiteral("这里"), payPage);
    here->setObjectName(QStringLiteral("btnPay1"));
    here->setAutoDefault(false);
    ConnectGuarded(here, &QPushButton::clicked, this, [this] {
        // The button does nothing for an unsaved employee (Id of 0 or less) or when no opener is
        // installed.
        if (m_employee.Id > 0 && PayHistory())
            PayHistory()(m_employee.Id, m_employee.Name);
    });
    payLayout->addWidget(here);
    payLayout->addStretch(1);
    m_tabs->addTab(payPage, QStringLiteral("薪资情况"));
    layout->addWidget(other, 1);
}

void TEmponEditFrm::RecordFieldsToControls()
{
    const REmployee& e = m_employee;
    const REmpjoin& j = m_record;
    m_employmentFields.ToControls(j);
    // The path always comes from the code shown (a path carried in the record may be an
    // earlier profile's); a code without a department shows as it is.
    const QString path = Departments().PathOf(j.DutyDeptId);
    // For example, a code "0102" with no known department path shows as "0102".
    m_dept->setText(path.isEmpty() ? j.DutyDeptId : path);
    // A new employee has no certificates or history yet.
    for (TPersonPage* page : {static_cast<TPersonPage*>(m_certificatePage), static_cast<TPersonPage*>(m_historyPage)}) {
        // A page that is null or not in the tabs gives at = -1 and is skipped.
        if (const int at = page ? m_tabs->indexOf(page) : -1; at >= 0) {
            m_tabs->setTabVisible(at, e.Id > 0);
            // If a page being hidden is the one in front, the view falls back to the first tab, so
            // no hidden page stays shown.
            if (e.Id <= 0 && m_tabs->currentIndex() == at)
                m_tabs->setCurrentIndex(0);
        }
    }
    // The page in front is reloaded for the newly shown record.
    LoadShownPage();
}

void TEmponEditFrm::LoadShownPage()
{
    // Only TPersonPage tabs are loaded, and only for a saved employee.
    if (auto* page = qobject_cast<TPersonPage*>(m_tabs->currentWidget()); page && m_employee.Id > 0)
        page->LoadForEmployee(m_employee, m_record);
}

void TEmponEditFrm::ControlsToRecordFields()
{
    m_employmentFields.ToRecord(m_record);
}

QString TEmponEditFrm::RecordCaption() const
{
    return m_employee.Id > 0 ? m_employee.Name : QStringLiteral("新职员");
}

bool TEmponEditFrm::PrepareNewRecord()
{
    // Called while the fields still hold the shown profile, before they are cleared.
    RememberShown();
    m_employee = REmployee();
    m_record = REmpjoin();
    m_images.clear();
    m_person->NameBox()->setFocus();
    return true;
}

bool TEmponEditFrm::ConfirmSave()
{
    return ReviewIdentity();
}

bool TEmponEditFrm::StoreRecord()
{
    // A 档案号 that another person holds is saved only when the user says so; otherwise the editor stays as typed.
    if (!TEmployeeRows::ConfirmCodeInUse(m_record.Code, m_employee.Id))
        throw TQmError::Abort(QStringLiteral("file number in use"));
    // The base StoreRecord runs only after the file-number check has passed.
    return TPersonRecordsEditFrm::StoreRecord();
}

bool TEmponEditFrm::SaveByKey()
{
    return SaveInOwnStore<TEmponSet>(&TEmponSet::SaveRecord);
}

bool TEmponEditFrm::FetchNeighbour(int direction)
{
    REmployee e;
    REmpjoin j;
    REmpimgs i;
    // A direction of 2 is passed as -1, and other values go through unchanged. Note the
    // out-parameter order: images, employment, employee. On failure the shown records stay as they
    // are.
    if (!TEmponSet::FetchEmployee(m_employee.Id, direction == 2 ? -1 : direction, i, j, e))
        return false;
    m_employee = e;
    m_record = j;
    m_images = i;
    return true;
}

bool TEmponEditFrm::DeleteByKey()
{
    // Deletes by the shown employee, bypassing any list store.
    return TEmponSet::DeleteEmployee(m_employee);
}

void TEmponEditFrm::OpenList()
{
    ShowModuleWindow<TEmponListFrm>();
}

void TEmponEditFrm::PrintRecord()
{
    // Prints through report group 14, with TEmponSet filling the card and images by id.
    PrintCard(14, TEmponSet::FillPrintSets);
}

void TEmponEditFrm::PrintCard(int reportGroup, bool (*fill)(int id, TDataSet& card, TDataSet& images))
{
    // Without a print hook, the user is told printing is not available and nothing is filled.
    if (!PrintHook()) {
        ShowNotAvailable(QStringLiteral("打印"));
        return;
    }
    TDataSet card;
    TDataSet images;
    // Nothing is printed when fill fails.
    if (fill(m_employee.Id, card, images))
        PrintHook()(reportGroup, {&card, &images}, {});
}

void TEmponEditFrm::ButtonsUpdated()
{
    // The workflows are enabled only for a saved, unmodified profile, so none of them opens on
    // edits that are not yet stored.
    const bool enabled = !Modified() && m_employee.Id > 0;
    for (QAction* a : m_personnelActions)
        a->setEnabled(enabled);
}

const QByteArray& TEmponEditFrm::PhotoBytes() const
{
    return m_person->Photo();
}

void TEmponEditFrm::SetDepartment(const QString& code, const QString& path)
{
    m_record.DutyDeptId = code;
    m_record.DutyDeptPath = path;
    // The box gets the path directly, so RecordFieldsToControls's fallback to the code does not
    // apply here.
    m_dept->setText(path);
}

void TEmponEditFrm::PickDutyDepartment()
{
    PickDepartment(
        m_record.DutyDeptId,
        [this](const RDept& dept) {
            // A pick with an empty code returns 0 and leaves the department unchanged; otherwise
            // the department is set and 1 is returned.
            if (dept.Code.isEmpty())
                return 0;
            SetDepartment(dept.Code, Departments().PathOf(dept.Code));
            return 1;
        },
        this);
}
