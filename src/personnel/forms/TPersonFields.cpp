#include "personnel/forms/TPersonFields.h"

#include "data/PictureFile.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "data/TTextLimits.h"
#include "personnel/TEmployeeCaptions.h"
#include "personnel/forms/TFinderFra.h"
#include "settings/TPickListSet.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TExportActions.h"
#include "ui/forms/TqmComboBox.h"
#include "ui/forms/TqmMemo.h"
#include "ui/forms/TqmNullableDateEdit.h"

#include <QBuffer>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr QSize kPhotoSize{130, 160};

QStringList Pick(int position)
{
    return PickLists().ChoicesByIndex(position);
}

} // namespace

TPersonFields::TPersonFields(QWidget* owner) : QObject(owner), m_owner(owner) {}

TqmEdit* TPersonFields::Edit(QWidget* parent, const char* name, TEditType type)
{
    auto* e = new TqmEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetEditType(type);
    if (type != etFree)
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

TqmComboBox* TPersonFields::Combo(QWidget* parent, const char* name, const QStringList& choices)
{
    auto* c = new TqmComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->addItem(QString());
    c->addItems(choices);
    // As narrow as the column allows, so that the editors fit 1366 pixels.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(4);
    return c;
}

TqmNullableDateEdit* TPersonFields::Date(QWidget* parent, const char* name)
{
    auto* d = new TqmNullableDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    return d;
}

QGridLayout* TPersonFields::Grid(QGroupBox* box)
{
    auto* g = new QGridLayout(box);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(5);
    for (int c = 1; c < 8; c += 2)
        g->setColumnStretch(c, 1);
    return g;
}

void TPersonFields::Put(QGridLayout* g, int& cell, const QString& caption, QWidget* field, int span)
{
    auto* label = new QLabel(caption, field->parentWidget());
    label->setBuddy(field);
    const int row = cell / 4, column = (cell % 4) * 2;
    g->addWidget(label, row, column, Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(field, row, column + 1, 1, span * 2 - 1);
    cell += span;
}

void TPersonFields::LimitTo(QWidget* control, const QString& column)
{
    int length = TTextLimits::MaxLength(QStringLiteral("employee"), column);
    if (length == 0)
        length = TTextLimits::MaxLength(QStringLiteral("empjoin"), column);
    if (auto* box = qobject_cast<TqmComboBox*>(control))
        box->SetMaxLength(length);
    else if (auto* e = qobject_cast<TqmEdit*>(control); e && length > 0)
        e->setMaxLength(length);
}

QGroupBox* TPersonFields::PersonalBox(QWidget* parent)
{
    auto* personal = new QGroupBox(QStringLiteral("个人资料"), parent);
    personal->setObjectName(QStringLiteral("PersonalBox1"));
    QGridLayout* p = Grid(personal);
    int cell = 0;
    Put(p, cell, QStringLiteral("姓名"), m_name = Edit(personal, "edtName1"));
    Put(p, cell, QStringLiteral("曾用名"), m_nickName = Edit(personal, "edtNickName1"));
    Put(p, cell, QStringLiteral("性别"),
        m_sex = Combo(personal, "cbSex1", {QStringLiteral("男"), QStringLiteral("女")}));
    Put(p, cell, QStringLiteral("出生日期"), m_birthday = Date(personal, "dtBirthday1"));
    Put(p, cell, QStringLiteral("民族"), m_folk = Combo(personal, "cbFolk1", Pick(TPickListSet::Folk)));
    Put(p, cell, QStringLiteral("籍贯"), m_native = Edit(personal, "edtNative1"));
    Put(p, cell, QStringLiteral("出生地"), m_birthPlace = Edit(personal, "edtBirthPlace1"));
    Put(p, cell, QStringLiteral("婚姻状况"), m_isMry = Combo(personal, "cbIsMry1", Pick(TPickListSet::Marriage)));
    Put(p, cell, QStringLiteral("身份证号"), m_idCode = Edit(personal, "edtIdCode1"));
    Put(p, cell, QStringLiteral("政貌"), m_party = Combo(personal, "cbParty1", Pick(TPickListSet::Party)));
    Put(p, cell, QStringLiteral("身高"), m_stature = Edit(personal, "edtStature1", etInteger));
    Put(p, cell, QStringLiteral("血型"),
        m_bloodtype = Combo(personal, "cbBloodtype1",
                            {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("AB"), QStringLiteral("O")}));
    Put(p, cell, QStringLiteral("文化程度"), m_diploma = Combo(personal, "cbDiploma1", Pick(TPickListSet::Diploma)));
    Put(p, cell, QStringLiteral("获得学位"), m_degree = Combo(personal, "cbDegree1", Pick(TPickListSet::Degree)));
    Put(p, cell, QStringLiteral("兵役状况"),
        m_milivice = Combo(personal, "cbMilivice1",
                           {QStringLiteral("未服兵役"), QStringLiteral("现役"), QStringLiteral("退役")}));
    Put(p, cell, QStringLiteral("宗教信仰"), m_religion = Combo(personal, "cbReligion1", TFinderFra::Religions()));
    Put(p, cell, QStringLiteral("毕业学校"), m_school = Edit(personal, "edtSchool1"));
    Put(p, cell, QStringLiteral("所学专业"), m_specialty = Edit(personal, "edtSpecialty1"));
    Put(p, cell, QStringLiteral("毕业日期"), m_graduateDate = Date(personal, "dtGraduateDate1"));
    Put(p, cell, QStringLiteral("联系电话"), m_tel = Edit(personal, "edtTel1"));
    Put(p, cell, QStringLiteral("户口地址"), m_hukou = Edit(personal, "edtHukou1"), 2);
    Put(p, cell, QStringLiteral("居住地址"), m_address = Edit(personal, "edtAddress1"), 2);
    const std::pair<QWidget*, const char*> columns[] = {
        {m_name, "Name"},         {m_nickName, "NickName"},     {m_sex, "Sex"},         {m_folk, "Folk"},
        {m_native, "Native"},     {m_birthPlace, "BirthPlace"}, {m_isMry, "IsMry"},     {m_idCode, "IdCode"},
        {m_party, "Party"},       {m_bloodtype, "Bloodtype"},   {m_diploma, "Diploma"}, {m_degree, "Degree"},
        {m_milivice, "Milivice"}, {m_religion, "Religion"},     {m_school, "School"},   {m_specialty, "Specialty"},
        {m_tel, "Tel"},           {m_hukou, "Hukou"},           {m_address, "Address"}};
    for (const auto& [control, column] : columns)
        LimitTo(control, QLatin1String(column));
    return personal;
}

QGroupBox* TPersonFields::PhotoBox(QWidget* parent)
{
    auto* photoBox = new QGroupBox(QStringLiteral("照片"), parent);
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
    const std::pair<const char*, const char*> buttons[] = {
        {"载入", "btnPhotoLoad1"}, {"输出", "btnPhotoSave1"}, {"清除", "btnPhotoClear1"}};
    for (const auto& [text, name] : buttons) {
        auto* b = new QPushButton(QString::fromUtf8(text), photoBox);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setFixedWidth(44);
        photoButtons->addWidget(b);
    }
    photoLayout->addLayout(photoButtons);
    photoLayout->addStretch(1);
    ConnectGuarded(photoBox->findChild<QPushButton*>(QStringLiteral("btnPhotoLoad1")), &QPushButton::clicked, this,
                   [this] { LoadPhoto(); });
    ConnectGuarded(photoBox->findChild<QPushButton*>(QStringLiteral("btnPhotoSave1")), &QPushButton::clicked, this,
                   [this] { SavePhoto(); });
    ConnectGuarded(photoBox->findChild<QPushButton*>(QStringLiteral("btnPhotoClear1")), &QPushButton::clicked, this,
                   [this] { ClearPhoto(); });
    ShowPhoto();
    return photoBox;
}

TqmComboBox* TPersonFields::JobTitleBox(QWidget* parent)
{
    m_jobTitle = Combo(parent, "cbJobTitle1", Pick(TPickListSet::JobTitle));
    LimitTo(m_jobTitle, QStringLiteral("JobTitle"));
    return m_jobTitle;
}

TqmMemo* TPersonFields::AddMemo(QTabWidget* tabs, Memo memo)
{
    static const std::pair<const char*, const char*> pages[] = {
        {"个人简历", "memBiography1"},  {"社会关系", "memSocialRelation1"}, {"奖惩记录", "memRewards1"},
        {"职称评定", "memTechtitles1"}, {"培训记录", "memTraining1"},       {"备注", "memOtherNote1"}};
    const auto& [title, name] = pages[int(memo)];
    auto* m = new TqmMemo(tabs);
    m->setObjectName(QLatin1String(name));
    tabs->addTab(m, QString::fromUtf8(title));
    m_memos[int(memo)] = m;
    return m;
}

QWidget* TPersonFields::AddUserFieldsPage(QTabWidget* tabs)
{
    auto* userPage = new QWidget(tabs);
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
        if (i < 12) {
            control = m_s[i] = Edit(userPage, qPrintable(QStringLiteral("edt%1").arg(field)));
            LimitTo(control, field);
        } else if (i < 15) {
            control = m_f[i - 12] = Edit(userPage, qPrintable(QStringLiteral("edt%1").arg(field)), etNumber);
        } else {
            control = m_d[i - 15] = Date(userPage, qPrintable(QStringLiteral("dt%1").arg(field)));
        }
        auto* label = new QLabel(caption, userPage);
        label->setObjectName(QStringLiteral("lbl%1").arg(field));
        label->setBuddy(control);
        userGrid->addWidget(label, i / 4, (i % 4) * 2, Qt::AlignRight | Qt::AlignVCenter);
        userGrid->addWidget(control, i / 4, (i % 4) * 2 + 1);
    }
    userGrid->setRowStretch(userGrid->rowCount(), 1);
    tabs->addTab(userPage, QStringLiteral("其他信息"));
    return userPage;
}

QString TPersonFields::Name() const
{
    return m_name ? m_name->text().trimmed() : QString();
}

void TPersonFields::ToControls(const REmployee& e)
{
    if (m_name) {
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
    }
    if (m_jobTitle)
        m_jobTitle->setCurrentText(e.JobTitle);
    const QString* memos[] = {&e.Biography, &e.SocialRelation, &e.Rewards, &e.Techtitles, &e.Training, &e.OtherNote};
    for (int m = 0; m < 6; ++m)
        if (m_memos[m])
            m_memos[m]->setPlainText(*memos[m]);
    if (m_s[0]) {
        for (int i = 0; i < 12; ++i)
            m_s[i]->setText(e.S[i]);
        for (int i = 0; i < 3; ++i) {
            m_f[i]->SetAsVariant(e.F[i]);
            m_d[i]->SetAsDate(e.D[i]);
        }
    }
    m_photo = e.Photo;
    ShowPhoto();
}

void TPersonFields::FromControls(REmployee& e) const
{
    if (m_name) {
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
    }
    if (m_jobTitle)
        e.JobTitle = m_jobTitle->currentText();
    QString* memos[] = {&e.Biography, &e.SocialRelation, &e.Rewards, &e.Techtitles, &e.Training, &e.OtherNote};
    for (int m = 0; m < 6; ++m)
        if (m_memos[m])
            *memos[m] = m_memos[m]->toPlainText();
    if (m_s[0]) {
        for (int i = 0; i < 12; ++i)
            e.S[i] = m_s[i]->text();
        for (int i = 0; i < 3; ++i) {
            e.F[i] = m_f[i]->AsVariant();
            e.D[i] = m_d[i]->AsDate();
        }
    }
    if (m_photoBox)
        e.Photo = m_photo;
}

bool TPersonFields::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_photoBox && event->type() == QEvent::MouseButtonRelease)
        Guarded([this] { LoadPhoto(); });
    return QObject::eventFilter(watched, event);
}

void TPersonFields::ShowPhoto()
{
    if (!m_photoBox)
        return;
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

void TPersonFields::LoadPhoto()
{
    const QString fileName =
        ChooseOpenFile(m_owner, QStringLiteral("图片文件(*.jpg *.jpeg *.png);;JPEG Image File (*.jpg *.jpeg)"));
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
    if (OnPhotoChanged)
        OnPhotoChanged();
}

void TPersonFields::SavePhoto()
{
    if (m_photo.isEmpty())
        return;
    const QString fileName =
        ChooseSaveFile(m_owner, QStringLiteral("JPEG Image File (*.jpg)"), QStringLiteral("jpg"), Name());
    if (fileName.isEmpty())
        return;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_photo) != m_photo.size() || !file.commit())
        throw TQmError(QStringLiteral("无法写入文件 %1").arg(fileName));
}

void TPersonFields::ClearPhoto()
{
    if (m_photo.isEmpty())
        return;
    m_photo.clear();
    ShowPhoto();
    if (OnPhotoChanged)
        OnPhotoChanged();
}
