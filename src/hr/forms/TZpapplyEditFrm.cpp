/*
 * Edit form of one job application together with the applicant's person file. m_employee holds the
 * person and m_record the application. m_person's fields and m_applicationFields move them to and
 * from the controls, and ControlsToRecordFields copies the person data into the application before
 * reading the application boxes. New applications start from a picked job, and saving first checks
 * whether the name and ID number already belong to an applicant. When a saved, unmodified
 * application is shown, the 入职 action opens a new employment record from it.
 */
#include "hr/forms/TZpapplyEditFrm.h"

#include "data/TMessageHandler.h"
#include "data/TMessages.h"
#include "data/TTextLimits.h"
#include "hr/TZpapplySet.h"
#include "hr/forms/TEmpjoinEditFrm.h"
#include "hr/forms/TZpapplyListFrm.h"
#include "hr/forms/TZpjobPickFrm.h"
#include "personnel/TEmployeeRows.h"
#include "personnel/TEmployeeSet.h"
#include "settings/TPickListSet.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TqmComboBox.h"
#include "ui/forms/TqmEdit.h"
#include "ui/forms/TqmMemo.h"
#include "ui/forms/TqmNullableDateEdit.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

// Wires the list's read, save and delete to the store. Delete takes only the application's Id and
// ignores the person.
TZpapplyEditFrm::ListOperations TZpapplyEditFrm::OperationsOf(TZpapplySet& store, QObject* listWindow)
{
    return OperationsOn(store, listWindow, &TZpapplySet::ReadApplicant, &TZpapplySet::SaveApplicant,
                        [&store](const REmployee&, const RZpapply& a) { return store.Delete(a.Id); });
}

TZpapplyEditFrm::TZpapplyEditFrm(ListOperations list, QWidget* parent)
    : TPersonRecordsEditFrm({QStringLiteral("ZpapplyEditFrm"), -1, 38}, std::move(list), parent)
{
    // Controls are built first, because the required check below needs m_job.
    BuildControls();
    m_join = new QAction(QStringLiteral("入职"), this);
    m_join->setObjectName(QStringLiteral("JoinAction1"));
    // The join action goes just before the save action on the toolbar.
    ToolBar()->insertAction(ToolAction(QStringLiteral("SaveAction1")), m_join);
    ConnectGuarded(m_join, &QAction::triggered, this, [this] { Join(); });
    AddPersonTools();
    AddRequired(m_job, QStringLiteral("%1必须填写").arg(QStringLiteral("应聘岗位")));
    Start();
}

void TZpapplyEditFrm::BuildControls()
{
    using F = TPersonFields;
    QWidget* content = Content();
    QVBoxLayout* layout = ContentLayout();

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(m_person->PersonalBox(content));
    auto* jobBox = new QGroupBox(QStringLiteral("应聘信息"), content);
    jobBox->setObjectName(QStringLiteral("JobBox1"));
    QGridLayout* g = F::Grid(jobBox);
    int cell = 0;
    m_job = F::Edit(jobBox, "edtJobName1");
    // Read-only because JobId and JobName must change together, which only PickJobFor does; typing
    // would change the name alone.
    m_job->setReadOnly(true);
    // Show only displays JobName; the box is never read back into the record.
    m_applicationFields.Show(m_job, &RZpapply::JobName);
    QPushButton* jobButton = TFormGrid::AttachPickButton(m_job, "btnJob1");
    // autoDefault off, so the pick button does not become the default button.
    jobButton->setAutoDefault(false);
    ConnectGuarded(jobButton, &QPushButton::clicked, this, [this] { PickJobFor(); });
    // The button's parent widget holds the box and the button together and spans 2 cells.
    F::Put(g, cell, QStringLiteral("应聘岗位"), jobButton->parentWidget(), 2);
    F::Put(g, cell, QStringLiteral("职称"), m_person->JobTitleBox(jobBox));
    left->addWidget(jobBox);
    top->addLayout(left, 1);
    top->addWidget(m_person->PhotoBox(content), 0, Qt::AlignTop);
    layout->addLayout(top);

    auto* tabs = new QTabWidget(content);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    tabs->setMinimumHeight(220);
    auto* face = new QWidget(tabs);
    face->setObjectName(QStringLiteral("FacePage1"));
    auto* faceGrid = new QGridLayout(face);
    const QStringList approvers = PickLists().ChoicesByIndex(TPickListSet::Approvers);
    // Gives the column's maximum text length in table Zpapply, applied to each free-text box on
    // this page.
    const auto size = [](const char* column) {
        return TTextLimits::MaxLength(QStringLiteral("Zpapply"), QLatin1String(column));
    };
    TqmNullableDateEdit* faceday = F::Date(face, "dtFaceday1");
    TqmComboBox* faceman = F::Combo(face, "cbFaceman1", approvers);
    faceman->SetMaxLength(size("Faceman"));
    TqmComboBox* checkman = F::Combo(face, "cbCheckman1", approvers);
    checkman->SetMaxLength(size("Checkman"));
    TqmNullableDateEdit* checkday = F::Date(face, "dtCheckday1");
    TqmEdit* checkWords = F::Edit(face, "edtCheckWords1");
    checkWords->setMaxLength(size("CheckWords"));
    auto* faceContent = new TqmMemo(face);
    faceContent->setObjectName(QStringLiteral("memFaceContent1"));
    auto* faceResult = new TqmMemo(face);
    faceResult->setObjectName(QStringLiteral("memFaceResult1"));
    TRecordBinding<RZpapply>& bind = m_applicationFields;
    bind.Bind(faceday, &RZpapply::Faceday);
    bind.Bind(faceman, &RZpapply::Faceman);
    bind.Bind(checkman, &RZpapply::Checkman);
    bind.Bind(faceContent, &RZpapply::FaceContent);
    bind.Bind(faceResult, &RZpapply::FaceResult);
    bind.Bind(checkday, &RZpapply::Checkday);
    bind.Bind(checkWords, &RZpapply::CheckWords);
    const auto label = [face](const char* text) { return new QLabel(QString::fromUtf8(text), face); };
    faceGrid->addWidget(label("面试日期"), 0, 0);
    faceGrid->addWidget(faceday, 0, 1);
    faceGrid->addWidget(label("面试人"), 0, 2);
    faceGrid->addWidget(faceman, 0, 3);
    faceGrid->addWidget(label("审核人"), 0, 4);
    faceGrid->addWidget(checkman, 0, 5);
    faceGrid->addWidget(label("面试内容"), 1, 0, Qt::AlignTop);
    faceGrid->addWidget(faceContent, 1, 1, 1, 2);
    faceGrid->addWidget(label("面试结果"), 1, 3, Qt::AlignTop);
    faceGrid->addWidget(faceResult, 1, 4, 1, 2);
    faceGrid->addWidget(label("审核日期"), 2, 0);
    faceGrid->addWidget(checkday, 2, 1);
    faceGrid->addWidget(label("审核意见"), 2, 2);
    faceGrid->addWidget(checkWords, 2, 3, 1, 3);
    tabs->addTab(face, QStringLiteral("面试信息"));
    using M = TPersonFields::Memo;
    // These memo pages follow the interview page, in this order.
    for (M memo : {M::Biography, M::SocialRelation, M::Rewards, M::Techtitles})
        m_person->AddMemo(tabs, memo);
    AddImagesPage(tabs, QStringLiteral("证件资料"));
    m_person->AddUserFieldsPage(tabs);
    m_person->AddMemo(tabs, M::OtherNote);
    layout->addWidget(tabs, 1);
}

void TZpapplyEditFrm::ShowNewApplicant(const RZpjob& job)
{
    // Blank resets person, application and images before ShowNewRecord displays them; focus then
    // goes to the name box.
    Blank(job);
    ShowNewRecord();
    m_person->NameBox()->setFocus();
}

// Only JobId and JobName come from the job; the person and images start empty.
void TZpapplyEditFrm::Blank(const RZpjob& job)
{
    m_employee = REmployee();
    m_record = RZpapply();
    m_record.JobId = job.Id;
    m_record.JobName = job.JobName;
    m_images.clear();
}

void TZpapplyEditFrm::RecordFieldsToControls()
{
    m_applicationFields.ToControls(m_record);
}

void TZpapplyEditFrm::ControlsToRecordFields()
{
    // The person data is copied into the application first; the application boxes are then read
    // over it.
    TZpapplySet::CopyPersonInto(m_employee, m_record);
    m_applicationFields.ToRecord(m_record);
}

QString TZpapplyEditFrm::RecordCaption() const
{
    // An unsaved application, with Id 0 or below, is captioned 新应聘.
    return m_record.Id > 0 ? QStringLiteral("应聘:%1").arg(m_employee.Name) : QStringLiteral("新应聘");
}

bool TZpapplyEditFrm::PrepareNewRecord()
{
    // Cancelling the job picker leaves the shown application as it was.
    const std::optional<RZpjob> job = PickedJob(this);
    if (!job)
        return false;
    // RememberShown runs while the old record is still shown, before Blank replaces it.
    RememberShown();
    Blank(*job);
    m_person->NameBox()->setFocus();
    return true;
}

bool TZpapplyEditFrm::ConfirmSave()
{
    // A new application of someone already among the applicants is filed for that person,
    // whose file stays as stored, unless the user says it is somebody else.
    if (m_record.Id <= 0 && m_employee.Id <= 0) {
        // Checked only for a new application of a person without an id. ExistingApplicant returns
        // the matching person's id, or 0 or less when no applicant matches both name and ID
        // number.
        if (const int existing = TZpapplySet::ExistingApplicant(m_employee.Name, m_employee.IdCode); existing > 0) {
            switch (MessageHandler()->AskYesNoCancel(
                TMessageHandler::Kind::Question,
                QStringLiteral("应聘库中已有%1(身份证号 %2)。\n是否为其添加这条应聘记录?\n"
                               "选“是”沿用已有人员的资料, 选“否”另建一个人员, 选“取消”返回修改.")
                    .arg(m_employee.Name, m_employee.IdCode))) {
            // Yes: the stored person and images replace the typed ones, so the typed person data
            // is dropped, and the form is refreshed. This path skips ReviewIdentity.
            case TMessageHandler::Answer::Yes: {
                REmployee stored;
                REmpimgs images;
                // If the stored person can't be fetched, the save stops.
                if (!TEmployeeSet::FetchPerson(existing, stored))
                    return false;
                TEmployeeRows::LoadImages(existing, images);
                m_employee = stored;
                m_images = images;
                RecordToControls();
                return true;
            }
            // No: goes on to ReviewIdentity, and the person is saved as a new one.
            case TMessageHandler::Answer::No:
                break;
            case TMessageHandler::Answer::Cancel:
                // Cancel returns to editing without saving.
                return false;
            }
        }
    }
    return ReviewIdentity();
}

bool TZpapplyEditFrm::SaveByKey()
{
    return SaveInOwnStore<TZpapplySet>(&TZpapplySet::SaveApplicant);
}

bool TZpapplyEditFrm::FetchNeighbour(int direction)
{
    // NavigateApplicant fills person, application and images in place.
    return TZpapplySet::NavigateApplicant(m_record.Id, direction, m_employee, m_record, m_images);
}

bool TZpapplyEditFrm::DeleteByKey()
{
    return TZpapplySet::DeleteById(m_record.Id);
}

void TZpapplyEditFrm::OpenList()
{
    ShowModuleWindow<TZpapplyListFrm>();
}

void TZpapplyEditFrm::PrintRecord()
{
    // Prints by the person's id, not the application's.
    TZpapplySet::PrintApplicant(m_employee.Id);
}

void TZpapplyEditFrm::ButtonsUpdated()
{
    // Join is offered only for a saved application with no unsaved edits, so the employment record
    // starts from what is stored.
    m_join->setEnabled(!Modified() && m_record.Id > 0);
}

void TZpapplyEditFrm::PickJobFor()
{
    PickJob(
        [this](const RZpjob& job) {
            // The id, the stored name and the shown name change together.
            m_record.JobId = job.Id;
            m_record.JobName = job.JobName;
            m_job->setText(job.JobName);
            return int(QDialog::Accepted);
        },
        this);
}

void TZpapplyEditFrm::Join()
{
    // Nothing happens for an unsaved application.
    if (m_record.Id <= 0)
        return;
    TEmpjoinEditFrm::OpenNew(m_record);
}
