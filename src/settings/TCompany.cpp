/*
 * Reads and writes the single company profile row through the members of one process-wide
 * TCompany. LoadProfile and ProfileExists use the shared record set and close it again, so other
 * users of that set find it free. SaveProfile chooses between update and insert by asking
 * ProfileExists first.
 */
#include "settings/TCompany.h"

#include "data/TDatabase.h"
#include "data/TRecordSet.h"
#include "data/TextUtils.h"

TCompany& CompanyProfile()
{
    // A function-local static, built on the first call; every caller gets this same object.
    static TCompany profile;
    return profile;
}

void TCompany::LoadProfile()
{
    TRecordSet& set = SharedRecordSet();
    // Members change only when exactly one row comes back. Otherwise they keep their earlier
    // values, the defaults on the first load.
    if (set.OpenSql(QStringLiteral("select * from Company where Id=:Id"), {DBParam("Id", 0)}) == 1) {
        Id = set.FieldByName(QStringLiteral("Id"))->AsInteger();
        CompanyName = set.FieldByName(QStringLiteral("CompanyName"))->AsString();
        Manager = set.FieldByName(QStringLiteral("Manager"))->AsString();
        Tel = set.FieldByName(QStringLiteral("Tel"))->AsString();
        Fax = set.FieldByName(QStringLiteral("Fax"))->AsString();
        Address = set.FieldByName(QStringLiteral("Address"))->AsString();
        Zip = set.FieldByName(QStringLiteral("Zip"))->AsString();
        Profile = set.FieldByName(QStringLiteral("Profile"))->AsString();
        UseCount = set.FieldByName(QStringLiteral("UseCount"))->AsInteger();
        Updated = set.FieldByName(QStringLiteral("Updated"))->AsBoolean();
    }
    set.Close();
}

bool TCompany::ProfileExists() const
{
    TRecordSet& set = SharedRecordSet();
    // Looks up the member Id, which LoadProfile may have changed, rather than a fixed 0.
    const bool exists = set.OpenSql(QStringLiteral("select 1 from Company where Id=:Id"), {DBParam("Id", Id)}) == 1;
    set.Close();
    return exists;
}

void TCompany::SaveProfile()
{
    // UseCount is not among the parameters, so neither statement writes it.
    const TDBParameters params{DBParam("Id", Id),           DBParam("CompanyName", CompanyName),
                               DBParam("Manager", Manager), DBParam("Tel", Tel),
                               DBParam("Fax", Fax),         DBParam("Address", Address),
                               DBParam("Zip", Zip),         DBParam("Profile", Profile),
                               DBParam("Updated", Updated)};
    if (ProfileExists())
        AppDatabase().ExecCommand(
            QStringLiteral("update Company set CompanyName=:CompanyName,Manager=:Manager,Tel=:Tel,"
                           "Fax=:Fax,Address=:Address,Zip=:Zip,Profile=:Profile,Updated=:Updated "
                           "where Id=:Id"),
            params);
    else
        AppDatabase().ExecCommand(
            QStringLiteral("insert into Company(Id,CompanyName,Manager,Tel,Fax,Address,Zip,Profile,"
                           "Updated) values (:Id,:CompanyName,:Manager,:Tel,:Fax,:Address,:Zip,"
                           ":Profile,:Updated)"),
            params);
}

bool TCompany::IsFilled() const
{
    // Counts GBK bytes: ASCII takes one byte and a Chinese character takes two. "AB公司" gives 2 + 4
    // = 6 bytes and is not filled; four Chinese characters give 8 and are.
    return ToGbk(CompanyName).size() >= 8;
}
