#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// A certificate or licence of an employee with the scanned picture of the document.
struct RCertificate
{
    int Id = 0;
    int EmpId = 0;
    QString EmpCode;
    QString EmpName;
    QString CertCode;
    QString CertName;
    QString CertOrgan;
    QVariant ValidateFrom; // a date or null
    QVariant ValidateTo;   // the expiry date, a date or null
    QString Notes;
    // The picture's bytes exactly as stored (JPEG as loaded from the file; empty: none).
    // Lists leave them unread; a save writes them only when PictureChanged says the user
    // replaced or cleared the picture, so stored bytes are never re-encoded or lost.
    QByteArray Picture;
    bool PictureChanged = false;
    int RowVer = 0;
};
