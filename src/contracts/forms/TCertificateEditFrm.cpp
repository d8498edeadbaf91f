/*
 * Builds and runs the modal certificate dialog. The constructor lays out the fields on a
 * one-column grid, binds them to an RCertificate and loads the picture. Clicks on the picture box
 * or its button run the image dialog. CanClose checks the required fields, copies the controls and
 * the picture into a copy of the record and hands that copy to the caller's save operation. Only a
 * successful save replaces m_record, which EditCertificate then copies back to the caller. The
 * picture is kept apart from the binding, in m_picture and m_pictureChanged.
 */
#include "contracts/forms/TCertificateEditFrm.h"

#include "contracts/TCertificateSet.h"
#include "data/TMessages.h"
#include "data/TRecordConflict.h"
#include "security/TOperator.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TImageDlgFrm.h"
#include "ui/forms/TStoredValuesDlg.h"
#include "ui/forms/TqmComboBox.h"
#include "ui/forms/TqmImage.h"
#include "ui/forms/TqmNullableDateEdit.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TCertificateEditFrm::TCertificateEditFrm(const RCertificate& record, SaveOperation save, QWidget* parent)
    : TADlgFrm(parent), m_record(record), m_save(std::move(save))
{
    setObjectName(QStringLiteral("CertificateEditFrm"));
    setWindowTitle(QStringLiteral("证照"));
    TFormGrid grid(ClientArea(), 1, QStringLiteral("certificates"));
    TRecordBinding<RCertificate>& bind = m_binding;
    // Name and file number come from the employee and are displayed through Show rather than Bind.
    bind.Show(grid.Add(QStringLiteral("姓    名"), grid.Line("edtEmpName1", 50, true)), &RCertificate::EmpName);
    bind.Show(grid.Add(QStringLiteral("档案号"), grid.Line("edtEmpCode1", 50, true)), &RCertificate::EmpCode);
    TqmComboBox* certName =
        grid.Add(QStringLiteral("证照名称"), grid.Choice("edtCertName1", TCertificateSet::CertNames(), "CertName"));
    // Certificate name and number are bound trimmed and registered as required, so CanClose
    // refuses to save while either is empty and shows the given message.
    bind.BindTrimmed(certName, &RCertificate::CertName);
    m_required.Add(certName, QStringLiteral("证件名称必须填写"));
    TqmEdit* certCode = grid.Add(QStringLiteral("证照号码"), grid.Text("edtCertCode1", "CertCode"));
    bind.BindTrimmed(certCode, &RCertificate::CertCode);
    m_required.Add(certCode, QStringLiteral("证件号码必须填写"));
    bind.Bind(grid.Add(QStringLiteral("发放机关"), grid.Text("edtCertOrgan1", "CertOrgan")), &RCertificate::CertOrgan);
    bind.Bind(grid.Add(QStringLiteral("生效日期"), grid.NullableDate("edtValidateFrom1")), &RCertificate::ValidateFrom);
    bind.Bind(grid.Add(QStringLiteral("失效日期"), grid.NullableDate("edtValidateTo1")), &RCertificate::ValidateTo);

    auto* pictureRow = new QWidget(ClientArea());
    auto* pictureLayout = new QHBoxLayout(pictureRow);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(pictureRow);
    frame->setObjectName(QStringLiteral("PictureFrame1"));
    frame->setFrameShape(QFrame::Box);
    frame->setFixedSize(240, 160);
    frame->setToolTip(QStringLiteral("单击修改..."));
    frame->setCursor(Qt::PointingHandCursor);
    // The dialog filters the frame's and the image's events so that a click on either opens the
    // image dialog (see eventFilter).
    frame->installEventFilter(this);
    m_pictureFrame = frame;
    m_image = new TqmImage(frame);
    m_image->setObjectName(QStringLiteral("imgPicture1"));
    m_image->setToolTip(QStringLiteral("单击修改..."));
    m_image->installEventFilter(this);
    pictureLayout->addWidget(frame);
    auto* browse = new QPushButton(QStringLiteral("..."), pictureRow);
    browse->setObjectName(QStringLiteral("btnPicture1"));
    browse->setFixedWidth(28);
    pictureLayout->addWidget(browse, 0, Qt::AlignBottom);
    pictureLayout->addStretch(1);
    ConnectGuarded(browse, &QPushButton::clicked, this, [this] { EditPicture(); });
    grid.Add(QStringLiteral("证照图片"), pictureRow);
    TqmMemo* notes = grid.Add(QStringLiteral("备注"), grid.Memo("edtNotes1"));
    notes->setMaximumHeight(80);
    bind.Bind(notes, &RCertificate::Notes);
    // Fills the controls before the picture is loaded, since the picture is not part of the
    // binding.
    bind.ToControls(m_record);
    // The list leaves pictures in the database: the one of this certificate is read now.
    m_picture =
        m_record.PictureChanged || m_record.Id <= 0 ? m_record.Picture : TCertificateSet::ReadPicture(m_record.Id);
    // A picture changed earlier but not yet stored stays marked, so the next save still writes it.
    m_pictureChanged = m_record.PictureChanged;
    ShowPicture();
}

bool TCertificateEditFrm::eventFilter(QObject* watched, QEvent* event)
{
    // A release of any mouse button on the frame or on the image opens the image dialog, and
    // returning true stops the event there.
    if ((watched == m_pictureFrame || watched == m_image) && event->type() == QEvent::MouseButtonRelease) {
        Guarded([this] { EditPicture(); });
        return true;
    }
    return TADlgFrm::eventFilter(watched, event);
}

void TCertificateEditFrm::EditPicture()
{
    // The image dialog works on a copy, so cancelling leaves m_picture untouched. A picture counts
    // as changed only when its bytes differ, so confirming the same image marks nothing.
    QByteArray data = m_picture;
    QString ext = QStringLiteral(".jpg");
    if (!TImageDlgFrm::EditPicture(data, ext, this))
        return;
    if (data != m_picture) {
        m_picture = data;
        m_pictureChanged = true;
    }
    ShowPicture();
}

void TCertificateEditFrm::ShowPicture()
{
    // An empty picture, or bytes that do not load, give a null pixmap, which clears the image box.
    QPixmap pixmap;
    if (!m_picture.isEmpty())
        pixmap.loadFromData(m_picture);
    m_image->SetPicture(pixmap);
    m_image->FitToParent();
}

bool TCertificateEditFrm::CanClose()
{
    CurrentOperator().CheckRight(43);
    if (!m_required.Check())
        return false;
    // The save works on a copy, so a failed or refused save leaves m_record as it was and keeps
    // the user's input in the open dialog.
    RCertificate record = m_record;
    m_binding.ToRecord(record);
    record.Picture = m_picture;
    record.PictureChanged = m_pictureChanged;
    bool saved = false;
    // A conflict over a changed record shows the stored values and keeps the dialog open. A
    // conflict over a deleted record leaves saved false and falls through to the message below.
    try {
        saved = m_save(record);
    } catch (const TRecordConflict& conflict) {
        if (!conflict.Deleted()) {
            TStoredValuesDlg::ShowConflict(conflict, this);
            return false;
        }
    }
    if (!saved) {
        ShowInfo(QStringLiteral("保存失败, 记录不存在或被删除"));
        return false;
    }
    // The saved copy becomes the dialog's record, including anything the save operation wrote into
    // it through its reference. The changed flag is cleared because the picture has now been
    // stored.
    m_record = record;
    m_pictureChanged = false;
    return true;
}

bool EditCertificate(RCertificate& record, const TCertificateEditFrm::SaveOperation& save, QWidget* parent)
{
    // Returns false on cancel and leaves the caller's record unchanged. On acceptance the record
    // becomes what CanClose last saved.
    TCertificateEditFrm dialog(record, save, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    record = dialog.Record();
    return true;
}
