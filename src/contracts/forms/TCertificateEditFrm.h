#pragma once

#include "contracts/RCertificate.h"
#include "ui/forms/TADlgFrm.h"
#include "ui/forms/TRecordBinding.h"
#include "ui/forms/TRequiredFields.h"

#include <functional>

class QPushButton;
class TqmImage;

// "证照": one certificate of an employee in a modal dialog, saved through the operation its
// caller hands over (the store of a list or of the profile page).
class TCertificateEditFrm : public TADlgFrm
{
    Q_OBJECT
public:
    using SaveOperation = std::function<bool(RCertificate&)>;

    TCertificateEditFrm(const RCertificate& record, SaveOperation save, QWidget* parent = nullptr);

    const RCertificate& Record() const { return m_record; }
    // The image dialog on the current picture; on 确定 the picture box takes its picture.
    void EditPicture();

protected:
    bool CanClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPicture();

    RCertificate m_record;
    SaveOperation m_save;
    QByteArray m_picture;
    bool m_pictureChanged = false;
    TRecordBinding<RCertificate> m_binding;
    TRequiredFields m_required;
    QWidget* m_pictureFrame;
    TqmImage* m_image;
};

// Shows the certificate dialog for the record; true when it was saved (the record then
// holds what was stored).
bool EditCertificate(RCertificate& record, const TCertificateEditFrm::SaveOperation& save, QWidget* parent = nullptr);
