/*
 * Defines the certificate record and its list query, and saves certificates together with their
 * pictures. The list SQL joins each certificate to its employee and file number but leaves
 * CertImage out, and ReadPicture fetches one certificate's bytes when they are needed.
 * SaveCertificate wraps the ordinary cached Save. When the record says the picture changed, it
 * also runs a separate CertImage update in the same transaction and logs that change for a
 * certificate that was already stored. CountMatching reuses the same from and where clause to
 * count.
 */
#include "contracts/TCertificateSet.h"

#include "contracts/TCertificateWhere.h"

#include <QSqlQuery>

namespace {

// The from and join clause shared by BaseSql and CountMatching, so both join certificates to the
// same employee and empjoin rows.
const char* const kCertificateTables =
    "from certificates, employee e, empjoin ej where certificates.EmpId=e.Id and ej.EmpId=e.Id";

} // namespace

// The picture is written by SaveCertificate only, when the user replaced or cleared it.
const TRecordDef<RCertificate>& TCertificateSet::Definition()
{
    using T = TColumnType;
    using R = RCertificate;
    static const TRecordDef<R> def = TRecordDef<R>("certificates")
                                         .Key("Id", &R::Id, "Id")
                                         .Versioned()
                                         .Person(20, 30)
                                         .Text("CertCode", 50, &R::CertCode, "证件号码")
                                         .Text("CertName", 50, &R::CertName, "证件名称")
                                         .Text("CertOrgan", 50, &R::CertOrgan, "发放机关")
                                         .Col("ValidateFrom", T::Date, &R::ValidateFrom, "生效日期")
                                         .Col("ValidateTo", T::Date, &R::ValidateTo, "失效日期")
                                         .Col("Notes", T::Memo, &R::Notes, "备注")
                                         .TableOnly("CertImage", T::Blob);
    return def;
}

// %1 takes the shared from clause; the %s is left in the returned text for the caller to fill.
QString TCertificateSet::BaseSql() const
{
    // Every column but the picture, which is read one certificate at a time.
    return QStringLiteral("select certificates.Id, certificates.EmpId, CertCode, CertName, CertOrgan, ValidateFrom, "
                          "ValidateTo, certificates.Notes, certificates.RowVer, ej.Code as EmpCode, e.Name as EmpName "
                          "%1 %s")
        .arg(QLatin1String(kCertificateTables));
}

bool TCertificateSet::SaveCertificate(RCertificate& record)
{
    // The picture and its flag are taken before Save, which gets the record by reference, so the
    // steps below use what the user set.
    const QByteArray picture = record.Picture;
    const bool pictureChanged = record.PictureChanged;
    // Decided before Save, since the picture update below keys on record.Id after Save has run.
    const bool stored = record.Id > 0; // a new certificate's picture is part of its 新增
    // Both writes share this transaction, and every false return leaves before Commit.
    TTransaction transaction(Database());
    if (!Save(record))
        return false;
    if (pictureChanged) {
        const TDBParameters key{DBParam(QStringLiteral("Id"), record.Id)};
        // For a stored certificate, this is the row as Save left it, read before the picture is
        // written, so the change log has the prior state.
        const TChangeLog::TRowImage before =
            stored ? TChangeLog::ReadRow(Database(), TableName(), QStringLiteral("Id"), record.Id)
                   : TChangeLog::TRowImage();
        // An empty picture means the user cleared it, and it is stored as null rather than as zero
        // bytes.
        const int written =
            picture.isEmpty()
                ? Database().ExecSql(QStringLiteral("update certificates set CertImage=null where Id=:Id"), key)
                : Database().ExecSql(QStringLiteral("update certificates set CertImage=:CertImage where Id=:Id"), key,
                                     {TxDBParameter{QStringLiteral("CertImage"), picture}});
        // Exactly one row must change; any other count, such as 0 when the Id matched nothing,
        // fails the save without committing.
        if (written != 1)
            return false;
        if (stored)
            TChangeLog::Updated(Database(), TableName(), QStringLiteral("Id"), record.Id, before);
    }
    transaction.Commit();
    // After the commit the record holds the written picture and no longer asks for a write, so
    // saving it again leaves CertImage alone.
    record.Picture = picture;
    record.PictureChanged = false;
    return true;
}

bool TCertificateSet::SaveCertificateRecord(RCertificate& record)
{
    TCertificateSet store;
    // A stored certificate is opened into the store first, and a missing Id fails here; a new
    // record (Id 0 or less) goes straight to the save.
    if (record.Id > 0 && !store.OpenById(record.Id))
        return false;
    return store.SaveCertificate(record);
}

QByteArray TCertificateSet::ReadPicture(int id)
{
    QSqlQuery q = AppDatabase().OpenQuery(QStringLiteral("select CertImage from certificates where Id=:Id"),
                                          {DBParam(QStringLiteral("Id"), id)});
    // No row, or a null CertImage, gives an empty array.
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}

int TCertificateSet::CountMatching(TCertificateWhere& criteria)
{
    return criteria.CountIn(AppDatabase(), QLatin1String(kCertificateTables));
}
