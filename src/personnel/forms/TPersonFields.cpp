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
    // A box of a text column: placed, bound to its member, as long as its column.
    const auto text = [&](const QString& caption, auto* box, QString REmployee::*member, const char* column,
                          int span = 1) {
        Put(p, cell, caption, box, span);
        m_binding.Bind(box, member);
        LimitTo(box, QLatin1String(column));
    };
    const auto date = [&](const QString& caption, const char* name, QVariant REmployee::*member) {
        TqmNullableDateEdit* box = Date(personal, name);
        Put(p, cell, caption, box);
        m_binding.Bind(box, member);
    };
    m_name = Edit(personal, "edtName1");
    Put(p, cell, QStringLiteral("姓名"), m_name);
    m_binding.BindTrimmed(m_name, &REmployee::Name);
    LimitTo(m_name, QStringLiteral("Name"));
    text(QStringLiteral("曾用名"), Edit(personal, "edtNickName1"), &REmployee::NickName, "NickName");
    text(QStringLiteral("性别"), Combo(personal, "cbSex1", {QStringLiteral("男"), QStringLiteral("女")}),
         &REmployee::Sex, "Sex");
    date(QStringLiteral("出生日期"), "dtBirthday1", &REmployee::Birthday);
    text(QStringLiteral("民族"), Combo(personal, "cbFolk1", Pick(TPickListSet::Folk)), &REmployee::Folk, "Folk");
    text(QStringLiteral("籍贯"), Edit(personal, "edtNative1"), &REmployee::Native, "Native");
    text(QStringLiteral("出生地"), Edit(personal, "edtBirthPlace1"), &REmployee::BirthPlace, "BirthPlace");
    text(QStringLiteral("婚姻状况"), Combo(personal, "cbIsMry1", Pick(TPickListSet::Marriage)), &REmployee::IsMry,
         "IsMry");
    text(QStringLiteral("身份证号"), Edit(personal, "edtIdCode1"), &REmployee::IdCode, "IdCode");
    text(QStringLiteral("政貌"), Combo(personal, "cbParty1", Pick(TPickListSet::Party)), &REmployee::Party, "Party");
    Put(p, cell, QStringLiteral("身高"), m_stature = Edit(personal, "edtStature1", etInteger));
    text(QStringLiteral("血型"),
         Combo(personal, "cbBloodtype1",
               {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("AB"), QStringLiteral("O")}),
         &REmployee::Bloodtype, "Bloodtype");
    text(QStringLiteral("文化程度"), Combo(personal, "cbDiploma1", Pick(TPickListSet::Diploma)), &REmployee::Diploma,
         "Diploma");
    text(QStringLiteral("获得学位"), Combo(personal, "cbDegree1", Pick(TPickListSet::Degree)), &REmployee::Degree,
         "Degree");
    text(QStringLiteral("兵役状况"),
         Combo(personal, "cbMilivice1", {QStringLiteral("未服兵役"), QStringLiteral("现役"), QStringLiteral("退役")}),
         &REmployee::Milivice, "Milivice");
    text(QStringLiteral("宗教信仰"), Combo(personal, "cbReligion1", TFinderFra::Religions()), &REmployee::Religion,
         "Religion");
    text(QStringLiteral("毕业学校"), Edit(personal, "edtSchool1"), &REmployee::School, "School");
    text(QStringLiteral("所学专业"), Edit(personal, "edtSpecialty1"), &REmployee::Specialty, "Specialty");
    date(QStringLiteral("毕业日期"), "dtGraduateDate1", &REmployee::GraduateDate);
    text(QStringLiteral("联系电话"), Edit(personal, "edtTel1"), &REmployee::Tel, "Tel");
    text(QStringLiteral("户口地址"), Edit(personal, "edtHukou1"), &REmployee::Hukou, "Hukou", 2);
    text(QStringLiteral("居住地址"), Edit(personal, "edtAddress1"), &REmployee::Address, "Address", 2);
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
    TqmComboBox* box = Combo(parent, "cbJobTitle1", Pick(TPickListSet::JobTitle));
    LimitTo(box, QStringLiteral("JobTitle"));
    m_binding.Bind(box, &REmployee::JobTitle);
    return box;
}

TqmMemo* TPersonFields::AddMemo(QTabWidget* tabs, Memo memo)
{
    struct TMemoPage
    {
        const char* title;
        const char* name;
        QString REmployee::*member;
    };
    static const TMemoPage pages[] = {{"个人简历", "memBiography1", &REmployee::Biography},
                                      {"社会关系", "memSocialRelation1", &REmployee::SocialRelation},
                                      {"奖惩记录", "memRewards1", &REmployee::Rewards},
                                      {"职称评定", "memTechtitles1", &REmployee::Techtitles},
                                      {"培训记录", "memTraining1", &REmployee::Training},
                                      {"备注", "memOtherNote1", &REmployee::OtherNote}};
    const TMemoPage& page = pages[int(memo)];
    auto* m = new TqmMemo(tabs);
    m->setObjectName(QLatin1String(page.name));
    tabs->addTab(m, QString::fromUtf8(page.title));
    m_binding.Bind(m, page.member);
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
    int place = 0; // the captioned fields fill the grid in their order
    for (int i = 0; i < TEmployeeCaptions::kCount; ++i) {
        const QString field = TEmployeeCaptions::FieldName(i);
        const QString caption = TEmployeeCaptions::Caption(i).trimmed();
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
        if (caption.isEmpty()) {
            // Not in use (no caption under 字段定义): not shown; its stored value is kept.
            label->hide();
            control->hide();
            continue;
        }
        userGrid->addWidget(label, place / 4, (place % 4) * 2, Qt::AlignRight | Qt::AlignVCenter);
        userGrid->addWidget(control, place / 4, (place % 4) * 2 + 1);
        ++place;
    }
    if (place == 0) {
        auto* none = new QLabel(QStringLiteral("还没有自定义字段: 在 选项 → 字段定义 中给字段起名后, 它们显示在这里."),
                                userPage);
        none->setObjectName(QStringLiteral("lblNoUserFields1"));
        userGrid->addWidget(none, 0, 0, 1, 8);
    }
    userGrid->setRowStretch(userGrid->rowCount(), 1);
    tabs->addTab(userPage, QStringLiteral("其他信息"));
    return userPage;
}

QString TPersonFields::Name() const
{
    return m_name ? m_name->text().trimmed() : QString();
}

// The boxes that were made show their members; the stature (0: not known), the
// user-defined fields (array elements) and the photo are copied here.
void TPersonFields::ToControls(const REmployee& e)
{
    m_binding.ToControls(e);
    if (m_stature)
        m_stature->setText(e.Stature ? QString::number(e.Stature) : QString());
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
    m_binding.ToRecord(e);
    if (m_stature)
        e.Stature = m_stature->text().toInt();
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
