#include "contracts/TCertificateSet.h"

#include "contracts/TCertificateWhere.h"
#include "hr/TrainTexts.h"

#include <QSqlQuery>

namespace {

const char* const kTables = "from certificates, employee e, empjoin ej where certificates.EmpId=e.Id and ej.EmpId=e.Id";

} // namespace

TCertificateSet::TCertificateSet()
{
    AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, true, QStringLiteral("Id"));
    AddField(TFieldKind::Integer, QStringLiteral("EmpId"), -1, false);
    AddField(TFieldKind::WideString, QStringLiteral("EmpCode"), 20, true, QStringLiteral("档案号"));
    AddField(TFieldKind::WideString, QStringLiteral("EmpName"), 30, true, QStringLiteral("姓名"));
    AddField(TFieldKind::WideString, QStringLiteral("CertCode"), 50, true, QStringLiteral("证件号码"));
    AddField(TFieldKind::WideString, QStringLiteral("CertName"), 50, true, QStringLiteral("证件名称"));
    AddField(TFieldKind::WideString, QStringLiteral("CertOrgan"), 50, true, QStringLiteral("发放机关"));
    AddField(TFieldKind::Date, QStringLiteral("ValidateFrom"), -1, true, QStringLiteral("生效日期"));
    AddField(TFieldKind::Date, QStringLiteral("ValidateTo"), -1, true, QStringLiteral("失效日期"));
    AddField(TFieldKind::Memo, QStringLiteral("Notes"), -1, true, QStringLiteral("备注"));
}

QString TCertificateSet::BaseSql() const
{
    // Every column but the picture, which is read one certificate at a time.
    return QStringLiteral("select certificates.Id, certificates.EmpId, CertCode, CertName, CertOrgan, ValidateFrom, "
                          "ValidateTo, certificates.Notes, certificates.RowVer, ej.Code as EmpCode, e.Name as EmpName "
                          "%1 %s")
        .arg(QLatin1String(kTables));
}

QString TCertificateSet::UpdateSql() const
{
    return QStringLiteral("update certificates set EmpId=:EmpId, CertCode=:CertCode, CertName=:CertName, "
                          "CertOrgan=:CertOrgan, ValidateFrom=:ValidateFrom, ValidateTo=:ValidateTo, Notes=:Notes "
                          "where Id=:Id");
}

QString TCertificateSet::InsertSql() const
{
    return QStringLiteral("insert into certificates(EmpId, CertCode, CertName, CertOrgan, ValidateFrom, ValidateTo, "
                          "Notes, CertImage, Id)values(:EmpId,:CertCode,:CertName,:CertOrgan,:ValidateFrom,"
                          ":ValidateTo,:Notes,null,:Id)");
}

void TCertificateSet::ReadRecord(RCertificate& r) const
{
    const auto text = [this](const char* name) { return FieldByName(QLatin1String(name))->AsString(); };
    r.Id = FieldByName(QStringLiteral("Id"))->AsInteger();
    r.EmpId = FieldByName(QStringLiteral("EmpId"))->AsInteger();
    r.EmpCode = text("EmpCode");
    r.EmpName = text("EmpName");
    r.CertCode = text("CertCode");
    r.CertName = text("CertName");
    r.CertOrgan = text("CertOrgan");
    r.ValidateFrom = FieldByName(QStringLiteral("ValidateFrom"))->Value();
    r.ValidateTo = FieldByName(QStringLiteral("ValidateTo"))->Value();
    r.Notes = text("Notes");
}

void TCertificateSet::WriteRecord(const RCertificate& r)
{
    const auto set = [this](const char* name, const QVariant& value) {
        FieldByName(QLatin1String(name))->SetValue(value);
    };
    set("Id", r.Id);
    set("EmpId", r.EmpId);
    set("EmpCode", r.EmpCode);
    set("EmpName", r.EmpName);
    set("CertCode", r.CertCode);
    set("CertName", r.CertName);
    set("CertOrgan", r.CertOrgan);
    set("ValidateFrom", r.ValidateFrom);
    set("ValidateTo", r.ValidateTo);
    set("Notes", r.Notes);
}

bool TCertificateSet::SaveCertificate(RCertificate& record)
{
    const QByteArray picture = record.Picture;
    const bool pictureChanged = record.PictureChanged;
    TTransaction transaction(Database());
    if (!Save(record))
        return false;
    if (pictureChanged) {
        const TDBParameters key{DBParam(QStringLiteral("Id"), record.Id)};
        const int written =
            picture.isEmpty()
                ? Database().ExecSql(QStringLiteral("update certificates set CertImage=null where Id=:Id"), key)
                : Database().ExecSql(QStringLiteral("update certificates set CertImage=:CertImage where Id=:Id"), key,
                                     {TxDBParameter{QStringLiteral("CertImage"), picture}});
        if (written != 1)
            return false;
    }
    transaction.Commit();
    record.Picture = picture;
    record.PictureChanged = false;
    return true;
}

bool TCertificateSet::SaveCertificateRecord(RCertificate& record)
{
    TCertificateSet store;
    if (record.Id > 0 && !store.OpenById(record.Id))
        return false;
    return store.SaveCertificate(record);
}

QByteArray TCertificateSet::ReadPicture(int id)
{
    QSqlQuery q = AppDatabase().OpenQuery(QStringLiteral("select CertImage from certificates where Id=:Id"),
                                          {DBParam(QStringLiteral("Id"), id)});
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}

QStringList TCertificateSet::CertNames()
{
    return TrainTexts::Distinct(QStringLiteral("select CertName from certificates group by CertName"));
}

int TCertificateSet::CountMatching(TCertificateWhere& criteria)
{
    criteria.FlushEdits();
    TDatabase& db = AppDatabase();
    QSqlQuery q =
        db.OpenQuery(QStringLiteral("select count(*) %1%2").arg(QLatin1String(kTables), criteria.Conditions(db)),
                     criteria.Parameters());
    return q.next() ? q.value(0).toInt() : 0;
}
