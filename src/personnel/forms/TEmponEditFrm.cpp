#include "personnel/forms/TEmponEditFrm.h"
#include "contracts/forms/TEmpCertificateFra.h"

#include "data/PictureFile.h"
#include "data/TEntitySet.h"
#include "data/TMessageHandler.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "data/TTextLimits.h"
#include "personnel/RDept.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/TEmployeeCaptions.h"
#include "personnel/TEmployeeRows.h"
#include "personnel/TEmponSet.h"
#include "personnel/forms/TDeptPickFrm.h"
#include "personnel/forms/TDimissionAddFrm.h"
#include "personnel/forms/TEmpimagesFra.h"
#include "personnel/forms/TEmponListFrm.h"
#include "personnel/forms/TFinderFra.h"
#include "personnel/forms/TPostmoveAddFrm.h"
#include "personnel/forms/TVacationAddFrm.h"
#include "settings/TPickListSet.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TExportActions.h"
#include "ui/forms/TOptionEditorFrm.h"
#include "ui/forms/TqmComboBox.h"
#include "ui/forms/TqmEdit.h"
#include "ui/forms/TqmMemo.h"
#include "ui/forms/TqmNullableDateEdit.h"

#include <QAction>
#include <QBuffer>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr QSize kPhotoSize{130, 160};

} // namespace

TEmponEditFrm::ListOperations TEmponEditFrm::OperationsOf(TEmponSet& store, QObject* listWindow)
{
    // Stepping starts from the window's record, which the link has made current.
    auto step = [&store](REmployee& e, REmpjoin& j, REmpimgs& i, bool forward) {
        TDataSet& ds = store.DataSet();
        const int before = ds.RecNo();
        forward ? ds.Next() : ds.Prior();
        if (ds.RecNo() == before)
            return false;
        store.ReadRecords(e, j, i);
        return true;
    };
    return {TListLink(listWindow, store.DataSet()),
            [&store](REmployee& e, REmpjoin& j, REmpimgs& i) { return store.SaveRecord(e, j, i); },
            [step](REmployee& e, REmpjoin& j, REmpimgs& i) { return step(e, j, i, false); },
            [step](REmployee& e, REmpjoin& j, REmpimgs& i) { return step(e, j, i, true); },
            [&store](const REmployee& e) { return store.DeleteRecord(e); }};
}

TEmponEditFrm::TEmponEditFrm(ListOperations list, QWidget* parent)
    : TEditFrm({QStringLiteral("EmponEditFrm"), 9, 10}, parent), m_list(std::move(list))
{
    BuildControls();
    // The toolbar of the profile: 取消 for the discard, the personnel drop-down and 选项.
    ToolAction(QStringLiteral("CancelAction1"))->setText(QStringLiteral("取消"));
    if (auto* b = findChild<QPushButton*>(QStringLiteral("btnCancel1")))
        b->setText(QStringLiteral("取消"));
    auto* personnel = new QMenu(this);
    auto action = [this, personnel](const QString& text, const char* name, auto open) {
        QAction* a = personnel->addAction(text);
        a->setObjectName(QLatin1String(name));
        ConnectGuarded(a, &QAction::triggered, this, [this, open] { open(m_employee, m_employment); });
        m_personnelActions << a;
    };
    action(QStringLiteral("调职"), "PostMoveAction1",
           [](const REmployee& e, const REmpjoin& j) { TPostmoveAddFrm::OpenFor(e, j); });
    action(QStringLiteral("休假"), "VacationAction1",
           [](const REmployee& e, const REmpjoin& j) { TVacationAddFrm::OpenFor(e, j); });
    personnel->addSeparator();
    action(QStringLiteral("离职"), "DimissionAction1",
           [](const REmployee& e, const REmpjoin& j) { TDimissionAddFrm::OpenFor(e, j); });
    QAction* save = ToolAction(QStringLiteral("SaveAction1"));
    auto* personnelAction = new QAction(QStringLiteral("人事"), this);
    personnelAction->setObjectName(QStringLiteral("PersonnelAction1"));
    personnelAction->setMenu(personnel);
    ToolBar()->insertAction(save, personnelAction);
    if (auto* button = qobject_cast<QToolButton*>(ToolBar()->widgetForAction(personnelAction)))
        button->setPopupMode(QToolButton::InstantPopup);
    auto* options = new QAction(QStringLiteral("选项"), this);
    options->setObjectName(QStringLiteral("OptionsAction1"));
    ConnectGuarded(options, &QAction::triggered, this, [this] {
        ShowOptions({QStringLiteral("picklist"), QStringLiteral("fields")}, this);
    });
    ToolBar()->insertAction(ToolAction(QStringLiteral("CloseAction1")), options);

    AddRequired(m_name, QStringLiteral("姓名必须填写"));
    AddRequired(m_code, QStringLiteral("%1必须填写").arg(QStringLiteral("档案号")));
    AddRequired(m_dept, QStringLiteral("所在部门必须填写"));
    Start();
}

void TEmponEditFrm::BuildControls()
{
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

    auto edit = [](QWidget* parent, const char* name, TEditType type = etFree) {
        auto* e = new TqmEdit(parent);
        e->setObjectName(QLatin1String(name));
        e->SetEditType(type);
        if (type != etFree)
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return e;
    };
    auto combo = [](QWidget* parent, const char* name, const QStringList& choices) {
        auto* c = new TqmComboBox(parent);
        c->setObjectName(QLatin1String(name));
        c->setEditable(true);
        c->addItem(QString());
        c->addItems(choices);
        return c;
    };
    auto pick = [](int position) { return PickLists().ChoicesByIndex(position); };
    auto date = [](QWidget* parent, const char* name) {
        auto* d = new TqmNullableDateEdit(parent);
        d->setObjectName(QLatin1String(name));
        return d;
    };
    // Caption and control pairs, four pairs a row.
    auto grid = [](QGroupBox* box) {
        auto* g = new QGridLayout(box);
        g->setHorizontalSpacing(8);
        g->setVerticalSpacing(5);
        for (int c = 1; c < 8; c += 2)
            g->setColumnStretch(c, 1);
        return g;
    };
    auto put = [](QGridLayout* g, int& cell, const QString& caption, QWidget* field, int span = 1) {
        auto* label = new QLabel(caption, field->parentWidget());
        label->setBuddy(field);
        const int row = cell / 4, column = (cell % 4) * 2;
        g->addWidget(label, row, column, Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(field, row, column + 1, 1, span * 2 - 1);
        cell += span;
    };

    // Personal data and the photo.
    auto* top = new QHBoxLayout;
    auto* personal = new QGroupBox(QStringLiteral("个人资料"), content);
    personal->setObjectName(QStringLiteral("PersonalBox1"));
    QGridLayout* p = grid(personal);
    int cell = 0;
    put(p, cell, QStringLiteral("姓名"), m_name = edit(personal, "edtName1"));
    put(p, cell, QStringLiteral("曾用名"), m_nickName = edit(personal, "edtNickName1"));
    put(p, cell, QStringLiteral("性别"),
        m_sex = combo(personal, "cbSex1", {QStringLiteral("男"), QStringLiteral("女")}));
    put(p, cell, QStringLiteral("出生日期"), m_birthday = date(personal, "dtBirthday1"));
    put(p, cell, QStringLiteral("民族"), m_folk = combo(personal, "cbFolk1", pick(TPickListSet::Folk)));
    put(p, cell, QStringLiteral("籍贯"), m_native = edit(personal, "edtNative1"));
    put(p, cell, QStringLiteral("出生地"), m_birthPlace = edit(personal, "edtBirthPlace1"));
    put(p, cell, QStringLiteral("婚姻状况"), m_isMry = combo(personal, "cbIsMry1", pick(TPickListSet::Marriage)));
    put(p, cell, QStringLiteral("身份证号"), m_idCode = edit(personal, "edtIdCode1"));
    put(p, cell, QStringLiteral("政貌"), m_party = combo(personal, "cbParty1", pick(TPickListSet::Party)));
    put(p, cell, QStringLiteral("身高"), m_stature = edit(personal, "edtStature1", etInteger));
    put(p, cell, QStringLiteral("血型"),
        m_bloodtype = combo(personal, "cbBloodtype1",
                            {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("AB"), QStringLiteral("O")}));
    put(p, cell, QStringLiteral("文化程度"), m_diploma = combo(personal, "cbDiploma1", pick(TPickListSet::Diploma)));
    put(p, cell, QStringLiteral("获得学位"), m_degree = combo(personal, "cbDegree1", pick(TPickListSet::Degree)));
    put(p, cell, QStringLiteral("兵役状况"),
        m_milivice = combo(personal, "cbMilivice1",
                           {QStringLiteral("未服兵役"), QStringLiteral("现役"), QStringLiteral("退役")}));
    put(p, cell, QStringLiteral("宗教信仰"), m_religion = combo(personal, "cbReligion1", TFinderFra::Religions()));
    put(p, cell, QStringLiteral("毕业学校"), m_school = edit(personal, "edtSchool1"));
    put(p, cell, QStringLiteral("所学专业"), m_specialty = edit(personal, "edtSpecialty1"));
    put(p, cell, QStringLiteral("毕业日期"), m_graduateDate = date(personal, "dtGraduateDate1"));
    put(p, cell, QStringLiteral("联系电话"), m_tel = edit(personal, "edtTel1"));
    put(p, cell, QStringLiteral("户口地址"), m_hukou = edit(personal, "edtHukou1"), 2);
    put(p, cell, QStringLiteral("居住地址"), m_address = edit(personal, "edtAddress1"), 2);
    top->addWidget(personal, 1);

    auto* photoBox = new QGroupBox(QStringLiteral("照片"), content);
    photoBox->setObjectName(QStringLiteral("PhotoBox1"));
    auto* photoLayout = new QVBoxLayout(photoBox);
    m_photoBox = new QLabel(photoBox);
    m_photoBox->setObjectName(QStringLiteral("imgPhoto1"));
    m_photoBox->setFixedSize(kPhotoSize);
    m_photoBox->setAlignment(Qt::AlignCenter);
    m_photoBox->setFrameShape(QFrame::StyledPanel);
    m_photoBox->setToolTip(QStringLiteral("单击修改..."));
    m_photoBox->setCursor(Qt::PointingHandCursor);
    m_photoBox->installEventFilter(this);
    photoLayout->addWidget(m_photoBox, 0, Qt::AlignHCenter);
    auto* photoButtons = new QHBoxLayout;
    photoButtons->setSpacing(2);
    for (const auto& [text, name] : {std::pair{"载入", "btnPhotoLoad1"}, std::pair{"输出", "btnPhotoSave1"},
                                     std::pair{"清除", "btnPhotoClear1"}}) {
        auto* b = new QPushButton(QString::fromUtf8(text), photoBox);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setFixedWidth(44);
        photoButtons->addWidget(b);
    }
    photoLayout->addLayout(photoButtons);
    photoLayout->addStretch(1);
    top->addWidget(photoBox);
    layout->addLayout(top);
    ConnectGuarded(findChild<QPushButton*>(QStringLiteral("btnPhotoLoad1")), &QPushButton::clicked, this,
                   [this] { LoadPhoto(); });
    ConnectGuarded(findChild<QPushButton*>(QStringLiteral("btnPhotoSave1")), &QPushButton::clicked, this,
                   [this] { SavePhoto(); });
    ConnectGuarded(findChild<QPushButton*>(QStringLiteral("btnPhotoClear1")), &QPushButton::clicked, this,
                   [this] { ClearPhoto(); });

    // Employment.
    auto* work = new QGroupBox(QStringLiteral("工作信息"), content);
    work->setObjectName(QStringLiteral("EmploymentBox1"));
    QGridLayout* w = grid(work);
    cell = 0;
    put(w, cell, QStringLiteral("档案号"), m_code = edit(work, "edtCode1"));
    auto* deptHost = new QWidget(work);
    auto* deptLayout = new QHBoxLayout(deptHost);
    deptLayout->setContentsMargins(0, 0, 0, 0);
    deptLayout->setSpacing(2);
    m_dept = edit(deptHost, "edtDept1");
    m_dept->setReadOnly(true);
    deptLayout->addWidget(m_dept, 1);
    auto* deptButton = new QPushButton(QStringLiteral("..."), deptHost);
    deptButton->setObjectName(QStringLiteral("btnDept1"));
    deptButton->setAutoDefault(false);
    deptButton->setFixedWidth(28);
    deptLayout->addWidget(deptButton);
    ConnectGuarded(deptButton, &QPushButton::clicked, this, [this] { PickDutyDepartment(); });
    put(w, cell, QStringLiteral("所在部门"), deptHost, 2);
    put(w, cell, QStringLiteral("岗位"), m_dutyName = combo(work, "cbDutyName1", pick(TPickListSet::Duty)));
    put(w, cell, QStringLiteral("职称"), m_jobTitle = combo(work, "cbJobTitle1", pick(TPickListSet::JobTitle)));
    put(w, cell, QStringLiteral("入职日期"), m_joinDate = date(work, "dtJoinDate1"));
    put(w, cell, QStringLiteral("聘用方式"),
        m_employType = combo(work, "cbEmployType1", pick(TPickListSet::EmployType)));
    put(w, cell, QStringLiteral("聘用来源"), m_comeFrom = combo(work, "cbComeFrom1", pick(TPickListSet::ComeFrom)));
    put(w, cell, QStringLiteral("工资帐号"), m_bankId = edit(work, "edtBankId1"));
    put(w, cell, QStringLiteral("医保帐号"), m_yiBaoId = edit(work, "edtYiBaoId1"));
    put(w, cell, QStringLiteral("养保帐号"), m_yangBaoId = edit(work, "edtYangBaoId1"));
    layout->addWidget(work);

    // 其他信息: the tabs.
    auto* other = new QGroupBox(QStringLiteral("其他信息"), content);
    auto* otherLayout = new QVBoxLayout(other);
    m_tabs = new QTabWidget(other);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    m_tabs->setMinimumHeight(220);
    otherLayout->addWidget(m_tabs);
    auto memo = [this](const QString& title, const char* name) {
        auto* m = new TqmMemo(m_tabs);
        m->setObjectName(QLatin1String(name));
        m_tabs->addTab(m, title);
        return m;
    };
    m_biography = memo(QStringLiteral("个人简历"), "memBiography1");
    m_socialRelation = memo(QStringLiteral("社会关系"), "memSocialRelation1");
    m_rewards = memo(QStringLiteral("奖惩记录"), "memRewards1");
    m_techtitles = memo(QStringLiteral("职称评定"), "memTechtitles1");
    m_training = memo(QStringLiteral("培训记录"), "memTraining1");

    m_certificatePage = new TEmpCertificateFra(m_tabs);
    m_tabs->addTab(m_certificatePage, QStringLiteral("证照资料"));
    // The certificates are read when their page is shown, for the employee shown then.
    ConnectGuarded(m_tabs, &QTabWidget::currentChanged, this, [this] { LoadCertificatePage(); });

    auto* userPage = new QWidget(m_tabs);
    userPage->setObjectName(QStringLiteral("UserFieldsPage1"));
    auto* userGrid = new QGridLayout(userPage);
    userGrid->setHorizontalSpacing(8);
    userGrid->setVerticalSpacing(5);
    for (int c = 1; c < 8; c += 2)
        userGrid->setColumnStretch(c, 1);
    for (int i = 0; i < TEmployeeCaptions::kCount; ++i) {
        const QString field = TEmployeeCaptions::FieldName(i);
        const QString caption = TEmployeeCaptions::Caption(i).isEmpty() ? field : TEmployeeCaptions::Caption(i);
        QWidget* control;
        if (i < 12)
            control = m_s[i] = edit(userPage, qPrintable(QStringLiteral("edt%1").arg(field)));
        else if (i < 15)
            control = m_f[i - 12] = edit(userPage, qPrintable(QStringLiteral("edt%1").arg(field)), etNumber);
        else
            control = m_d[i - 15] = date(userPage, qPrintable(QStringLiteral("dt%1").arg(field)));
        auto* label = new QLabel(caption, userPage);
        label->setObjectName(QStringLiteral("lbl%1").arg(field));
        label->setBuddy(control);
        userGrid->addWidget(label, i / 4, (i % 4) * 2, Qt::AlignRight | Qt::AlignVCenter);
        userGrid->addWidget(control, i / 4, (i % 4) * 2 + 1);
    }
    userGrid->setRowStretch(userGrid->rowCount(), 1);
    m_tabs->addTab(userPage, QStringLiteral("其他信息"));

    m_imagesFrame = new TEmpimagesFra(m_tabs);
    m_imagesFrame->OnChange = [this] { MarkModified(); };
    m_tabs->addTab(m_imagesFrame, QStringLiteral("图片信息"));
    m_otherNote = memo(QStringLiteral("备注"), "memOtherNote1");

    auto* payPage = new QWidget(m_tabs);
    payPage->setObjectName(QStringLiteral("PayPage1"));
    auto* payLayout = new QHBoxLayout(payPage);
    payLayout->addWidget(new QLabel(QStringLiteral("查看该员工的薪资情况,请点击"), payPage));
    auto* here = new QPushButton(QStringLiteral("这里"), payPage);
    here->setObjectName(QStringLiteral("btnPay1"));
    here->setAutoDefault(false);
    ConnectGuarded(here, &QPushButton::clicked, this, [] { ShowNotAvailable(QStringLiteral("工资记录明细表")); });
    payLayout->addWidget(here);
    payLayout->addStretch(1);
    m_tabs->addTab(payPage, QStringLiteral("薪资情况"));
    layout->addWidget(other, 1);
    // Drop-downs as narrow as their columns allow, so that the form fits 1366 pixels.
    for (QComboBox* box : content->findChildren<QComboBox*>()) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(4);
    }

    // Each text box takes as many characters as its column holds (employee, else empjoin).
    auto limit = [](QWidget* control, const QString& column) {
        int length = TTextLimits::MaxLength(QStringLiteral("employee"), column);
        if (length == 0)
            length = TTextLimits::MaxLength(QStringLiteral("empjoin"), column);
        if (auto* box = qobject_cast<TqmComboBox*>(control))
            box->SetMaxLength(length);
        else if (auto* e = qobject_cast<TqmEdit*>(control); e && length > 0)
            e->setMaxLength(length);
    };
    const std::pair<QWidget*, const char*> columns[] = {
        {m_name, "Name"},
        {m_nickName, "NickName"},
        {m_sex, "Sex"},
        {m_folk, "Folk"},
        {m_native, "Native"},
        {m_birthPlace, "BirthPlace"},
        {m_isMry, "IsMry"},
        {m_idCode, "IdCode"},
        {m_party, "Party"},
        {m_bloodtype, "Bloodtype"},
        {m_diploma, "Diploma"},
        {m_degree, "Degree"},
        {m_milivice, "Milivice"},
        {m_religion, "Religion"},
        {m_school, "School"},
        {m_specialty, "Specialty"},
        {m_tel, "Tel"},
        {m_hukou, "Hukou"},
        {m_address, "Address"},
        {m_code, "Code"},
        {m_dutyName, "DutyName"},
        {m_jobTitle, "JobTitle"},
        {m_employType, "EmployType"},
        {m_comeFrom, "ComeFrom"},
        {m_bankId, "BankId"},
        {m_yiBaoId, "YiBaoId"},
        {m_yangBaoId, "YangBaoId"},
    };
    for (const auto& [control, column] : columns)
        limit(control, QLatin1String(column));
    for (int i = 0; i < 12; ++i)
        limit(m_s[i], TEmployeeCaptions::FieldName(i));
}

void TEmponEditFrm::LoadRecords(const REmployee& employee, const REmpjoin& employment, const REmpimgs& images)
{
    m_employee = employee;
    m_employment = employment;
    m_images = images;
    ShowRecord();
}

void TEmponEditFrm::RecordToControls()
{
    const REmployee& e = m_employee;
    const REmpjoin& j = m_employment;
    m_name->setText(e.Name);
    m_nickName->setText(e.NickName);
    m_sex->setCurrentText(e.Sex);
    m_birthPlace->setText(e.BirthPlace);
    m_folk->setCurrentText(e.Folk);
    m_native->setText(e.Native);
    m_birthday->SetAsDate(e.Birthday);
    m_hukou->setText(e.Hukou);
    m_address->setText(e.Address);
    m_diploma->setCurrentText(e.Diploma);
    m_isMry->setCurrentText(e.IsMry);
    m_milivice->setCurrentText(e.Milivice);
    m_idCode->setText(e.IdCode);
    m_stature->setText(e.Stature ? QString::number(e.Stature) : QString()); // 0: not known
    m_bloodtype->setCurrentText(e.Bloodtype);
    m_religion->setCurrentText(e.Religion);
    m_party->setCurrentText(e.Party);
    m_tel->setText(e.Tel);
    m_graduateDate->SetAsDate(e.GraduateDate);
    m_school->setText(e.School);
    m_specialty->setText(e.Specialty);
    m_degree->setCurrentText(e.Degree);
    m_jobTitle->setCurrentText(e.JobTitle);
    m_biography->setPlainText(e.Biography);
    m_socialRelation->setPlainText(e.SocialRelation);
    m_rewards->setPlainText(e.Rewards);
    m_techtitles->setPlainText(e.Techtitles);
    m_training->setPlainText(e.Training);
    m_otherNote->setPlainText(e.OtherNote);
    for (int i = 0; i < 12; ++i)
        m_s[i]->setText(e.S[i]);
    for (int i = 0; i < 3; ++i) {
        m_f[i]->SetAsVariant(e.F[i]);
        m_d[i]->SetAsDate(e.D[i]);
    }
    m_code->setText(j.Code);
    // The path always comes from the code shown (a path carried in the record may be an
    // earlier profile's); a code without a department shows as it is.
    const QString path = Departments().PathOf(j.DutyDeptId);
    m_dept->setText(path.isEmpty() ? j.DutyDeptId : path);
    m_dutyName->setCurrentText(j.DutyName);
    m_joinDate->SetAsDate(j.JoinDate);
    m_employType->setCurrentText(j.EmployType);
    m_comeFrom->setCurrentText(j.ComeFrom);
    m_bankId->setText(j.BankId);
    m_yiBaoId->setText(j.YiBaoId);
    m_yangBaoId->setText(j.YangBaoId);
    m_photo = e.Photo;
    ShowPhoto();
    m_imagesFrame->LoadImages(m_images);
    // A new employee has no certificates yet.
    const int certificates = m_tabs->indexOf(m_certificatePage);
    m_tabs->setTabVisible(certificates, e.Id > 0);
    if (e.Id <= 0 && m_tabs->currentIndex() == certificates)
        m_tabs->setCurrentIndex(0);
    LoadCertificatePage();
}

void TEmponEditFrm::LoadCertificatePage()
{
    if (m_employee.Id > 0 && m_tabs->currentWidget() == m_certificatePage)
        m_certificatePage->LoadForEmployee(m_employee, m_employment);
}

void TEmponEditFrm::ControlsToRecord()
{
    REmployee& e = m_employee;
    REmpjoin& j = m_employment;
    e.Name = m_name->text().trimmed();
    e.NickName = m_nickName->text();
    e.Sex = m_sex->currentText();
    e.BirthPlace = m_birthPlace->text();
    e.Folk = m_folk->currentText();
    e.Native = m_native->text();
    e.Birthday = m_birthday->AsDate();
    e.Hukou = m_hukou->text();
    e.Address = m_address->text();
    e.Diploma = m_diploma->currentText();
    e.IsMry = m_isMry->currentText();
    e.Milivice = m_milivice->currentText();
    e.IdCode = m_idCode->text();
    e.Stature = m_stature->text().toInt();
    e.Bloodtype = m_bloodtype->currentText();
    e.Religion = m_religion->currentText();
    e.Party = m_party->currentText();
    e.Tel = m_tel->text();
    e.GraduateDate = m_graduateDate->AsDate();
    e.School = m_school->text();
    e.Specialty = m_specialty->text();
    e.Degree = m_degree->currentText();
    e.JobTitle = m_jobTitle->currentText();
    e.Biography = m_biography->toPlainText();
    e.SocialRelation = m_socialRelation->toPlainText();
    e.Rewards = m_rewards->toPlainText();
    e.Techtitles = m_techtitles->toPlainText();
    e.Training = m_training->toPlainText();
    e.OtherNote = m_otherNote->toPlainText();
    for (int i = 0; i < 12; ++i)
        e.S[i] = m_s[i]->text();
    for (int i = 0; i < 3; ++i) {
        e.F[i] = m_f[i]->AsVariant();
        e.D[i] = m_d[i]->AsDate();
    }
    e.Photo = m_photo;
    j.Code = m_code->text().trimmed();
    j.DutyName = m_dutyName->currentText();
    j.JoinDate = m_joinDate->AsDate();
    j.EmployType = m_employType->currentText();
    j.ComeFrom = m_comeFrom->currentText();
    j.BankId = m_bankId->text();
    j.YiBaoId = m_yiBaoId->text();
    j.YangBaoId = m_yangBaoId->text();
    m_images = m_imagesFrame->Images();
}

QString TEmponEditFrm::RecordCaption() const
{
    return m_employee.Id > 0 ? m_employee.Name : QStringLiteral("新职员");
}

bool TEmponEditFrm::PrepareNewRecord()
{
    m_priorEmployee = m_employee;
    m_priorEmployment = m_employment;
    m_priorImages = m_images;
    m_employee = REmployee();
    m_employment = REmpjoin();
    m_images.clear();
    m_name->setFocus();
    return true;
}

bool TEmponEditFrm::StoreRecord()
{
    // A 档案号 that another person holds is saved only when the user says so; otherwise the editor stays as typed.
    const QString holder = TEmployeeRows::HolderOfCode(m_employment.Code, m_employee.Id);
    if (!holder.isEmpty() && !MessageHandler()->Confirm(
                                 TMessageHandler::Kind::Question,
                                 QStringLiteral("档案号 %1 已被 %2 使用, 仍要保存吗?").arg(m_employment.Code, holder)))
        throw TQmError::Abort(QStringLiteral("file number in use"));
    bool saved;
    if (m_list.save && m_list.link.Holds(m_employee.Id)) {
        saved = m_list.save(m_employee, m_employment, m_images);
    } else {
        TEmponSet set;
        if (m_employee.Id > 0 && !set.OpenById(m_employee.Id)) {
            ShowInfo(QStringLiteral("该记录已被其他用户删除"));
            throw TQmError::Abort(QStringLiteral("record gone"));
        }
        saved = set.SaveRecord(m_employee, m_employment, m_images);
    }
    // The store has shown why; the controls stay as typed.
    if (!saved)
        throw TQmError::Abort(QStringLiteral("save failed"));
    return true;
}

bool TEmponEditFrm::LoadNeighbour(int direction)
{
    const bool listed = m_employee.Id > 0 && m_list.link.Holds(m_employee.Id);
    if (direction == 1 && m_list.next && listed)
        return m_list.next(m_employee, m_employment, m_images);
    if (direction == 2 && m_list.prior && listed)
        return m_list.prior(m_employee, m_employment, m_images);
    REmployee e;
    REmpjoin j;
    REmpimgs i;
    if (!TEmponSet::FetchEmployee(m_employee.Id, direction == 2 ? -1 : direction, i, j, e))
        return false;
    m_employee = e;
    m_employment = j;
    m_images = i;
    return true;
}

bool TEmponEditFrm::RemoveRecord()
{
    return m_list.remove && m_list.link.Holds(m_employee.Id) ? m_list.remove(m_employee)
                                                             : TEmponSet::DeleteEmployee(m_employee);
}

QString TEmponEditFrm::DeleteQuestion() const
{
    return QStringLiteral("\r\n您确定要删除%1的所有信息吗?\t").arg(m_employee.Name);
}

void TEmponEditFrm::ClearRecord()
{
    if (m_employee.Id <= 0) {
        // A new employee given up: back to the one shown before.
        m_employee = m_priorEmployee;
        m_employment = m_priorEmployment;
        m_images = m_priorImages;
        return;
    }
    // The employee is gone (deleted here, or elsewhere so that 保存 found no row): nothing is left to show. The
    // whole window closes, its frame in the main window's area and its navigation entry with it.
    m_employee = REmployee();
    m_employment = REmpjoin();
    m_images.clear();
    QTimer::singleShot(0, this, [this] {
        if (QMdiSubWindow* frame = SubWindow())
            frame->close();
        else
            close();
    });
}

void TEmponEditFrm::OpenList()
{
    ShowModuleWindow<TEmponListFrm>();
}

void TEmponEditFrm::PrintRecord()
{
    if (!PrintHook()) {
        ShowNotAvailable(QStringLiteral("打印"));
        return;
    }
    // The profile card: the employee with the photo (d0) and the scanned images (d1).
    TDataSet card;
    TDataSet images;
    if (TEmponSet::FillPrintSets(m_employee.Id, card, images))
        PrintHook()(14, {&card, &images}, {});
}

void TEmponEditFrm::ButtonsUpdated()
{
    const bool enabled = !Modified() && m_employee.Id > 0;
    for (QAction* a : m_personnelActions)
        a->setEnabled(enabled);
}

void TEmponEditFrm::closeEvent(QCloseEvent* event)
{
    if (Modified() && !m_closeAnswered) {
        const auto answer = MessageHandler()->AskYesNoCancel(
            TMessageHandler::Kind::Question,
            QStringLiteral("\r职员%1信息已修改, 是否保存?\t\t").arg(m_name->text().trimmed()));
        if (answer == TMessageHandler::Answer::Cancel) {
            event->ignore();
            return;
        }
        if (answer == TMessageHandler::Answer::Yes) {
            Guarded([this] { SaveRecord(); });
            if (Modified()) {
                event->ignore();
                return;
            }
        }
        m_closeAnswered = true;
    }
    TEditFrm::closeEvent(event);
}

bool TEmponEditFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_photoBox && event->type() == QEvent::MouseButtonRelease)
        Guarded([this] { LoadPhoto(); });
    return TEditFrm::eventFilter(watched, event);
}

void TEmponEditFrm::ShowPhoto()
{
    QImage image;
    if (!m_photo.isEmpty())
        image = QImage::fromData(m_photo);
    if (image.isNull()) {
        m_photoBox->setPixmap(QPixmap());
        m_photoBox->setText(QStringLiteral("单击载入照片"));
        return;
    }
    m_photoBox->setPixmap(
        QPixmap::fromImage(image).scaled(kPhotoSize - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TEmponEditFrm::LoadPhoto()
{
    const QString fileName =
        ChooseOpenFile(this, QStringLiteral("图片文件(*.jpg *.jpeg *.png);;JPEG Image File (*.jpg *.jpeg)"));
    if (fileName.isEmpty())
        return;
    QImage image;
    if (!image.loadFromData(ReadPictureFile(fileName)))
        throw TQmError(QStringLiteral("\r无法读取图片文件 %1\t").arg(fileName));
    // The photo is stored as JPEG whatever the file was.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", 90))
        throw TQmError(QStringLiteral("\r无法转换图片 %1\t").arg(fileName));
    m_photo = jpeg;
    ShowPhoto();
    MarkModified();
}

void TEmponEditFrm::SavePhoto()
{
    if (m_photo.isEmpty())
        return;
    const QString fileName = ChooseSaveFile(this, QStringLiteral("JPEG Image File (*.jpg)"), QStringLiteral("jpg"),
                                            m_name->text().trimmed());
    if (fileName.isEmpty())
        return;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_photo) != m_photo.size() || !file.commit())
        throw TQmError(QStringLiteral("无法写入文件 %1").arg(fileName));
}

void TEmponEditFrm::ClearPhoto()
{
    if (m_photo.isEmpty())
        return;
    m_photo.clear();
    ShowPhoto();
    MarkModified();
}

void TEmponEditFrm::SetDepartment(const QString& code, const QString& path)
{
    m_employment.DutyDeptId = code;
    m_employment.DutyDeptPath = path;
    m_dept->setText(path);
}

void TEmponEditFrm::PickDutyDepartment()
{
    PickDepartment(
        m_employment.DutyDeptId,
        [this](const RDept& dept) {
            if (dept.Code.isEmpty())
                return 0;
            SetDepartment(dept.Code, Departments().PathOf(dept.Code));
            return 1;
        },
        this);
}
