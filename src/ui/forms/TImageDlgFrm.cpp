/*
 * A picture dialog that keeps the raw file bytes, their extension and the decoded image side by
 * side. Loading replaces all three together, clearing empties the bytes and the image, and saving
 * writes the bytes unchanged. ShowPicture redraws the label and grows the window after each
 * change. EditPicture runs the dialog modally and copies the bytes and extension back only on 确定.
 */
#include "ui/forms/TImageDlgFrm.h"

#include "data/PictureFile.h"
#include "data/TQmError.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TExportActions.h"

#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QSaveFile>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kPictureFilter =
    QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;图片文件(*.jpg *.jpeg *.png *.bmp *.gif)");

} // namespace

TImageDlgFrm::TImageDlgFrm(const QByteArray& data, const QString& ext, QWidget* parent)
    : QDialog(parent), m_data(data), m_ext(ext.toLower()), m_picture(QImage::fromData(data))
{
    setObjectName(QStringLiteral("ImageDlgFrm"));
    setWindowTitle(QStringLiteral("图像"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto add = [this, tools](const QString& text, const char* name, auto handler) {
        QAction* action = tools->addAction(text);
        action->setObjectName(QLatin1String(name));
        ConnectGuarded(action, &QAction::triggered, this, handler);
    };
    add(QStringLiteral("载入"), "LoadAction1", [this] { LoadFromFile(); });
    add(QStringLiteral("输出"), "SaveAction1", [this] { SaveToFile(); });
    add(QStringLiteral("清除"), "ClearAction1", [this] { ClearPicture(); });
    add(QStringLiteral("取消"), "CancelAction1", [this] { reject(); });
    add(QStringLiteral("确定"), "OkAction1", [this] { accept(); });
    layout->addWidget(tools);
    auto* scroll = new QScrollArea(this);
    m_label = new QLabel(scroll);
    m_label->setObjectName(QStringLiteral("Picture1"));
    scroll->setWidget(m_label);
    layout->addWidget(scroll, 1);
    resize(532, 383);
    ShowPicture();
}

void TImageDlgFrm::ShowPicture()
{
    m_label->setPixmap(QPixmap::fromImage(m_picture));
    m_label->adjustSize();
    // Room for the picture, within reason: wider or taller only, never beyond 1000 × 700.
    const QSize wanted = (m_picture.size() + QSize(30, 100)).boundedTo(QSize(1000, 700));
    resize(size().expandedTo(wanted));
}

void TImageDlgFrm::LoadFromFile()
{
    const QString fileName = ChooseOpenFile(this, kPictureFilter);
    if (fileName.isEmpty())
        return;
    const QByteArray data = ReadPictureFile(fileName);
    const QImage picture = QImage::fromData(data);
    // A file that does not decode throws before anything is replaced, so the dialog keeps its
    // previous picture.
    if (picture.isNull())
        throw TQmError(QStringLiteral("\r%1 不是可以显示的图片文件\t").arg(QFileInfo(fileName).fileName()));
    m_data = data;
    m_picture = picture;
    // Stored with its dot (photo.PNG gives .png), the form Ext() promises.
    m_ext = QLatin1Char('.') + QFileInfo(fileName).suffix().toLower();
    ShowPicture();
}

void TImageDlgFrm::SaveToFile()
{
    if (m_data.isEmpty())
        return;
    // The dot is dropped for the filter and default suffix, so .jpg gives 图片文件(*.jpg); an
    // extension given without a dot is used as it is.
    const QString suffix = m_ext.startsWith(QLatin1Char('.')) ? m_ext.mid(1) : m_ext;
    const QString fileName = ChooseSaveFile(this, QStringLiteral("图片文件(*.%1)").arg(suffix), suffix);
    if (fileName.isEmpty())
        return;
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(m_data) != m_data.size() || !file.commit())
        throw TQmError(QStringLiteral("无法写入文件 %1").arg(fileName));
}

void TImageDlgFrm::ClearPicture()
{
    m_data.clear();
    m_picture = QImage();
    ShowPicture();
}

bool TImageDlgFrm::EditPicture(QByteArray& data, QString& ext, QWidget* parent)
{
    QPointer<TImageDlgFrm> dialog = new TImageDlgFrm(data, ext, parent);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The QPointer reads null if the dialog was destroyed while exec ran (with its parent, for
    // instance); nothing is then copied back or deleted.
    if (!dialog)
        return false;
    if (accepted) {
        data = dialog->Data();
        ext = dialog->Ext();
    }
    delete dialog.data();
    return accepted;
}
