#include "hr/forms/TZpapplyEditFrm.h"

#include "data/TMessageHandler.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "data/TTextLimits.h"
#include "hr/TZpapplySet.h"
#include "hr/forms/TEmpjoinEditFrm.h"
#include "hr/forms/TZpapplyListFrm.h"
#include "hr/forms/TZpjobPickFrm.h"
#include "personnel/TEmployeeRows.h"
#include "personnel/TEmployeeSet.h"
#include "personnel/TIdentityReview.h"
#include "personnel/forms/TEmpimagesFra.h"
#include "personnel/forms/TPersonFields.h"
#include "settings/TPickListSet.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TOptionEditorFrm.h"
#include "ui/forms/TqmComboBox.h"
#include "ui/forms/TqmEdit.h"
#include "ui/forms/TqmMemo.h"
#include "ui/forms/TqmNullableDateEdit.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

TZpapplyEditFrm::ListOperations TZpapplyEditFrm::OperationsOf(TZpapplySet& store, QObject* listWindow)
{
    // Stepping starts from the window's record, which the link has made current.
    auto step = [&store](REmployee& e, RZpapply& a, REmpimgs& i, bool forward) {
        TDataSet& ds = store.DataSet();
        const int before = ds.RecNo();
        forward ? ds.Next() : ds.Prior();
        if (ds.RecNo() == before)
            return false;
        store.ReadApplicant(e, a, i);
        return true;
    };
    return {TListLink(listWindow, store.DataSet()),
            [&store](REmployee& e, RZpapply& a, REmpimgs& i) { return store.SaveApplicant(e, a, i); },
            [step](REmployee& e, RZpapply& a, REmpimgs& i) { return step(e, a, i, false); },
            [step](REmployee& e, RZpapply& a, REmpimgs& i) { return step(e, a, i, true); },
            [&store](int id) { return store.Delete(id); }};
}

TZpapplyEditFrm::TZpapplyEditFrm(ListOperations list, QWidget* parent)
    : TEditFrm({QStringLiteral("ZpapplyEditFrm"), -1, 38}, parent), m_list(std::move(list))
{
    BuildControls();
    ToolAction(QStringLiteral("CancelAction1"))->setText(QStringLiteral("取消"));
    if (auto* b = findChild<QPushButton*>(QStringLiteral("btnCancel1")))
        b->setText(QStringLiteral("取消"));
    m_join = new QAction(QStringLiteral("入职"), this);
    m_join->setObjectName(QStringLiteral("JoinAction1"));
    ToolBar()->insertAction(ToolAction(QStringLiteral("SaveAction1")), m_join);
    ConnectGuarded(m_join, &QAction::triggered, this, [this] { Join(); });
    auto* options = new QAction(QStringLiteral("选项"), this);
    options->setObjectName(QStringLiteral("OptionsAction1"));
    ConnectGuarded(options, &QAction::triggered, this, [this] {
        ShowOptions({QStringLiteral("picklist"), QStringLiteral("fields")}, this);
    });
    ToolBar()->insertAction(ToolAction(QStringLiteral("CloseAction1")), options);
    AddRequired(m_person->NameBox(), QStringLiteral("姓名必须填写"));
    AddRequired(m_job, QStringLiteral("%1必须填写").arg(QStringLiteral("应聘岗位")));
    Start();
}

void TZpapplyEditFrm::BuildControls()
{
    using F = TPersonFields;
    auto* outer = new QVBoxLayout(FieldArea());
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(FieldArea());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("ContentPanel1"));
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(8);
    m_person = new TPersonFields(this);
    m_person->OnPhotoChanged = [this] { MarkModified(); };

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(m_person->PersonalBox(content));
    auto* jobBox = new QGroupBox(QStringLiteral("应聘信息"), content);
    jobBox->setObjectName(QStringLiteral("JobBox1"));
    QGridLayout* g = F::Grid(jobBox);
    int cell = 0;
    m_job = F::Edit(jobBox, "edtJobName1");
    m_job->setReadOnly(true);
    m_applicationFields.Show(m_job, &RZpapply::JobName);
    QPushButton* jobButton = TFormGrid::AttachPickButton(m_job, "btnJob1");
    jobButton->setAutoDefault(false);
    ConnectGuarded(jobButton, &QPushButton::clicked, this, [this] { PickJobFor(); });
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
    for (M memo : {M::Biography, M::SocialRelation, M::Rewards, M::Techtitles})
        m_person->AddMemo(tabs, memo);
    m_imagesFrame = new TEmpimagesFra(tabs);
    m_imagesFrame->OnChange = [this] { MarkModified(); };
    tabs->addTab(m_imagesFrame, QStringLiteral("证件资料"));
    m_person->AddUserFieldsPage(tabs);
    m_person->AddMemo(tabs, M::OtherNote);
    layout->addWidget(tabs, 1);
}

void TZpapplyEditFrm::LoadRecords(const REmployee& employee, const RZpapply& apply, const REmpimgs& images)
{
    m_employee = employee;
    m_apply = apply;
    m_images = images;
    ShowRecord();
}

void TZpapplyEditFrm::ShowNewApplicant(const RZpjob& job)
{
    Blank(job);
    ShowNewRecord();
    m_person->NameBox()->setFocus();
}

void TZpapplyEditFrm::Blank(const RZpjob& job)
{
    m_employee = REmployee();
    m_apply = RZpapply();
    m_apply.JobId = job.Id;
    m_apply.JobName = job.JobName;
    m_images.clear();
}

void TZpapplyEditFrm::RecordToControls()
{
    m_person->ToControls(m_employee);
    m_applicationFields.ToControls(m_apply);
    m_imagesFrame->LoadImages(m_images);
}

void TZpapplyEditFrm::ControlsToRecord()
{
    m_person->FromControls(m_employee);
    RZpapply& a = m_apply;
    a.EmpName = m_employee.Name;
    a.EmpSex = m_employee.Sex;
    a.EmpNative = m_employee.Native;
    a.EmpTel = m_employee.Tel;
    a.EmpIdcode = m_employee.IdCode;
    a.EmpBirthday = m_employee.Birthday;
    m_applicationFields.ToRecord(a);
    m_images = m_imagesFrame->Images();
}

QString TZpapplyEditFrm::RecordCaption() const
{
    return m_apply.Id > 0 ? QStringLiteral("应聘:%1").arg(m_employee.Name) : QStringLiteral("新应聘");
}

bool TZpapplyEditFrm::PrepareNewRecord()
{
    RZpjob job;
    if (!PickJob(
            [&job](const RZpjob& picked) {
                job = picked;
                return int(QDialog::Accepted);
            },
            this))
        return false;
    m_priorEmployee = m_employee;
    m_priorApply = m_apply;
    m_priorImages = m_images;
    Blank(job);
    m_person->NameBox()->setFocus();
    return true;
}

bool TZpapplyEditFrm::ConfirmSave()
{
    // A new application of someone already among the applicants is filed for that person,
    // whose file stays as stored, unless the user says it is somebody else.
    if (m_apply.Id <= 0 && m_employee.Id <= 0) {
        if (const int existing = TZpapplySet::ExistingApplicant(m_employee.Name, m_employee.IdCode); existing > 0) {
            switch (MessageHandler()->AskYesNoCancel(
                TMessageHandler::Kind::Question,
                QStringLiteral("应聘库中已有%1(身份证号 %2)。\n是否为其添加这条应聘记录?\n"
                               "选“是”沿用已有人员的资料, 选“否”另建一个人员, 选“取消”返回修改.")
                    .arg(m_employee.Name, m_employee.IdCode))) {
            case TMessageHandler::Answer::Yes: {
                REmployee stored;
                REmpimgs images;
                if (!TEmployeeSet::FetchPerson(existing, stored))
                    return false;
                TEmployeeRows::LoadImages(existing, images);
                m_employee = stored;
                m_images = images;
                RecordToControls();
                return true;
            }
            case TMessageHandler::Answer::No:
                break;
            case TMessageHandler::Answer::Cancel:
                return false;
            }
        }
    }
    // The identity number may fill or correct the birthday and sex: the boxes show the outcome.
    const bool agreed = TIdentityReview::Review(m_employee);
    m_person->ToControls(m_employee);
    return agreed;
}

bool TZpapplyEditFrm::StoreRecord()
{
    bool saved;
    if (m_list.save && m_list.link.Holds(m_apply.Id)) {
        saved = m_list.save(m_employee, m_apply, m_images);
    } else {
        TZpapplySet set;
        if (m_apply.Id > 0 && !set.OpenById(m_apply.Id)) {
            ShowInfo(QStringLiteral("该记录已被其他用户删除"));
            throw TQmError::Abort(QStringLiteral("record gone"));
        }
        saved = set.SaveApplicant(m_employee, m_apply, m_images);
    }
    // The store has shown why; the controls stay as typed.
    if (!saved)
        throw TQmError::Abort(QStringLiteral("save failed"));
    return true;
}

bool TZpapplyEditFrm::LoadNeighbour(int direction)
{
    const bool listed = m_apply.Id > 0 && m_list.link.Holds(m_apply.Id);
    if (direction == 1 && m_list.next && listed)
        return m_list.next(m_employee, m_apply, m_images);
    if (direction == 2 && m_list.prior && listed)
        return m_list.prior(m_employee, m_apply, m_images);
    return TZpapplySet::NavigateApplicant(m_apply.Id, direction, m_employee, m_apply, m_images);
}

bool TZpapplyEditFrm::RemoveRecord()
{
    return m_list.remove && m_list.link.Holds(m_apply.Id) ? m_list.remove(m_apply.Id)
                                                          : TZpapplySet::DeleteById(m_apply.Id);
}

QString TZpapplyEditFrm::DeleteQuestion() const
{
    return QStringLiteral("\r\n您确定要删除%1的所有信息吗?\t").arg(m_employee.Name);
}

QString TZpapplyEditFrm::CloseQuestion() const
{
    return QStringLiteral("\r职员%1信息已修改, 是否保存?\t\t").arg(m_person->Name());
}

void TZpapplyEditFrm::ClearRecord()
{
    if (m_apply.Id <= 0) {
        // A new applicant given up: back to the one shown before.
        m_employee = m_priorEmployee;
        m_apply = m_priorApply;
        m_images = m_priorImages;
        return;
    }
    // The applicant is gone: nothing is left to show, the window closes.
    m_employee = REmployee();
    m_apply = RZpapply();
    m_images.clear();
    QTimer::singleShot(0, this, [this] {
        if (QMdiSubWindow* frame = SubWindow())
            frame->close();
        else
            close();
    });
}

void TZpapplyEditFrm::OpenList()
{
    ShowModuleWindow<TZpapplyListFrm>();
}

void TZpapplyEditFrm::PrintRecord()
{
    TZpapplySet::PrintApplicant(m_employee.Id);
}

void TZpapplyEditFrm::ButtonsUpdated()
{
    m_join->setEnabled(!Modified() && m_apply.Id > 0);
}

void TZpapplyEditFrm::PickJobFor()
{
    PickJob(
        [this](const RZpjob& job) {
            m_apply.JobId = job.Id;
            m_apply.JobName = job.JobName;
            m_job->setText(job.JobName);
            return int(QDialog::Accepted);
        },
        this);
}

void TZpapplyEditFrm::Join()
{
    if (m_apply.Id <= 0)
        return;
    TEmpjoinEditFrm::OpenNew(m_apply);
}
