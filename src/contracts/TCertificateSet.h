#pragma once

#include "contracts/RCertificate.h"
#include "data/TEntitySet.h"
#include "data/TextsInUse.h"

class TCertificateWhere;

// The certificates with their employee's file number and name (departed employees'
// included). The list leaves the pictures in the database; ReadPicture fetches one.
class TCertificateSet : public TEntitySet<TCertificateSet, RCertificate>
{
public:
    static const TRecordDef<RCertificate>& Definition();

    int ReportGroup() const override { return 33; }
    QString BaseSql() const override;
    QString KeyExpression() const override { return QStringLiteral("certificates.Id"); }

    // Saves through the cache (as Save) and, when the user replaced or cleared the picture,
    // writes it (or null) in the same transaction. False when no row was affected.
    bool SaveCertificate(RCertificate& record);
    // The same without a list.
    static bool SaveCertificateRecord(RCertificate& record);

    // The stored picture bytes of a certificate (empty when it has none).
    static QByteArray ReadPicture(int id);
    // The certificate names in use, for the drop-downs.
    static QStringList CertNames() { return TextsInUse("certificates", "CertName"); }
    // How many certificates the criteria select, by one count query.
    static int CountMatching(TCertificateWhere& criteria);
};
