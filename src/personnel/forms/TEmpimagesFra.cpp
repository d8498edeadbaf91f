#include "personnel/forms/TEmpimagesFra.h"

#include "data/PictureFile.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TExportActions.h"
#include "ui/forms/TImageDlgFrm.h"
#include "ui/forms/TqmImageBox.h"
#include "ui/forms/TqmPhoto.h"
#include "ui/forms/TqmPopupMenu.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

const QString kPictureFilter = QStringLiteral("图片文件(*.jpg *.jpeg *.png *.bmp *.gif)");

} // namespace

TEmpimagesFra::TEmpimagesFra(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("EmpimagesFra1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_box = new TqmImageBox(this);
    m_box->setObjectName(QStringLiteral("ImageBox1"));
    m_box->setBackgroundRole(QPalette::Base);
    layout->addWidget(m_box, 1);
    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    m_add = button(QStringLiteral("添加"), "btnAdd1");
    m_open = button(QStringLiteral("打开"), "btnOpen1");
    m_save = button(QStringLiteral("输出"), "btnSaveAs1");
    m_delete = button(QStringLiteral("删除"), "btnDelete1");
    m_rename = button(QStringLiteral("重命名"), "btnRename1");
    buttons->addStretch(1);
    layout->addLayout(buttons);

    ConnectGuarded(m_add, &QPushButton::clicked, this, [this] { AddImage(); });
    ConnectGuarded(m_open, &QPushButton::clicked, this, [this] { OpenImage(); });
    ConnectGuarded(m_save, &QPushButton::clicked, this, [this] { SaveImageToFile(); });
    ConnectGuarded(m_delete, &QPushButton::clicked, this, [this] { DeleteImage(); });
    ConnectGuarded(m_rename, &QPushButton::clicked, this, [this] { RenameImage(); });
    ConnectGuarded(m_box, &TqmImageBox::OnSelectionChange, this, &TEmpimagesFra::UpdateButtons);
    ConnectGuarded(m_box, &TqmImageBox::OnTileDblClick, this, [this] { OpenImage(); });

    TqmPopupMenu* tileMenu = m_box->TileMenu();
    tileMenu->AddMenuItem(QStringLiteral("打开"), false, [this] { m_open->click(); });
    tileMenu->InsertSeparator();
    tileMenu->AddMenuItem(QStringLiteral("添加"), false, [this] { m_add->click(); });
    tileMenu->AddMenuItem(QStringLiteral("重命名"), false, [this] { m_rename->click(); });
    tileMenu->AddMenuItem(QStringLiteral("输出"), false, [this] { m_save->click(); });
    tileMenu->InsertSeparator();
    tileMenu->AddMenuItem(QStringLiteral("删除"), false, [this] { m_delete->click(); });
    m_box->BoxMenu()->AddMenuItem(QStringLiteral("添加"), true, [this] { m_add->click(); });
    UpdateButtons();
}

void TEmpimagesFra::LoadImages(const REmpimgs& images)
{
    m_images = images;
    for (REmpimg& image : m_images)
        image.State = REmpimg::Unchanged;
    m_nextNewId = -1;
    ShowTiles();
}

void TEmpimagesFra::ShowTiles()
{
    m_box->ClearTiles();
    for (int i = 0; i < m_images.size(); ++i) {
        const REmpimg& image = m_images[i];
        if (image.State != REmpimg::Removed)
            m_box->AddTile(QPixmap::fromImage(image.Picture), image.Subject, i, image.Ext);
    }
    m_box->ArrangeTiles();
    UpdateButtons();
}

void TEmpimagesFra::UpdateButtons()
{
    const bool selected = m_box->SelectedTile() != nullptr;
    for (QPushButton* b : {m_open, m_save, m_delete, m_rename})
        b->setEnabled(selected);
}

int TEmpimagesFra::SelectedIndex() const
{
    const TqmPhoto* tile = m_box->SelectedTile();
    return tile ? tile->Tag() : -1;
}

void TEmpimagesFra::Changed()
{
    if (OnChange)
        OnChange();
}

void TEmpimagesFra::AddImage()
{
    const QString fileName = ChooseOpenFile(this, kPictureFilter);
    if (fileName.isEmpty())
        return;
    REmpimg image;
    image.Data = ReadPictureFile(fileName);
    image.Picture = QImage::fromData(image.Data);
    if (image.Picture.isNull())
        throw TQmError(QStringLiteral("\r%1 不是可以显示的图片文件\t").arg(QFileInfo(fileName).fileName()));
    bool ok = false;
    const QString subject = QInputDialog::getText(this, QStringLiteral("提示"), QStringLiteral("请输入图片名称"),
                                                  QLineEdit::Normal, QFileInfo(fileName).completeBaseName(), &ok);
    if (!ok)
        return;
    image.Id = m_nextNewId--;
    image.EmpId = -1;
    image.Ext = QLatin1Char('.') + QFileInfo(fileName).suffix().toLower();
    image.Subject = subject;
    image.State = REmpimg::New;
    m_images.append(image);
    ShowTiles();
    Changed();
}

void TEmpimagesFra::OpenImage()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    REmpimg& image = m_images[index];
    QByteArray data = image.Data;
    QString ext = image.Ext;
    if (!TImageDlgFrm::EditPicture(data, ext, this) || (data == image.Data && ext == image.Ext))
        return;
    image.Data = data;
    image.Ext = ext;
    image.Picture = QImage::fromData(data);
    // The same image under its key; one not stored yet is still inserted by the save.
    if (image.State != REmpimg::New)
        image.State = REmpimg::Changed;
    ShowTiles();
    Changed();
}

void TEmpimagesFra::SaveImageToFile()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    const REmpimg& image = m_images[index];
    const QString suffix = image.Ext.startsWith(QLatin1Char('.')) ? image.Ext.mid(1) : image.Ext;
    const QString fileName = ChooseSaveFile(this, QStringLiteral("图片文件(*.%1)").arg(suffix), suffix, image.Subject);
    if (fileName.isEmpty())
        return;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(image.Data) != image.Data.size() || !file.commit())
        throw TQmError(QStringLiteral("无法写入文件 %1").arg(fileName));
}

void TEmpimagesFra::DeleteImage()
{
    const int index = SelectedIndex();
    if (index < 0 || !ConfirmDelete(QStringLiteral("该图片")))
        return;
    if (m_images[index].State == REmpimg::New)
        m_images.removeAt(index);
    else
        m_images[index].State = REmpimg::Removed;
    ShowTiles();
    Changed();
}

void TEmpimagesFra::RenameImage()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    REmpimg& image = m_images[index];
    bool ok = false;
    const QString subject = QInputDialog::getText(this, QStringLiteral("提示"), QStringLiteral("请输入图片名称"),
                                                  QLineEdit::Normal, image.Subject, &ok);
    if (!ok || subject == image.Subject)
        return;
    image.Subject = subject;
    if (image.State != REmpimg::New)
        image.State = REmpimg::Changed;
    ShowTiles();
    Changed();
}
