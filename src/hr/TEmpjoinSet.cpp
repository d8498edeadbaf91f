/*
 * Keeps the joining register, table empjoin, keyed by EmpId so each person has one row. Definition
 * maps REmpjoin to columns, and BaseSql lists each row with the person's data and the latest
 * application. SaveRow writes inside a transaction with a change log, then fills the person's
 * current duty fields from the joining where they are empty. DeleteById refuses when HistoryOf
 * finds later records. The joining card template is registered for report group 30, the group
 * PrintJoining prints with.
 */
#include "hr/TEmpjoinSet.h"

#include "data/TTextLimits.h"
#include "data/TTransaction.h"
#include "hr/TZpapplySet.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/TDeptIdField.h"
#include "reports/TDefaultTemplates.h"
#include "reports/TReportGroups.h"
#include "security/TOperator.h"

#include <QDate>
#include <QSqlQuery>

namespace {

// Thrown as a refusal and also compared by text in SaveRow's catch, so that a refusal already
// carrying it is not wrapped again.
const QString kJoinedOrGone = QStringLiteral("该人员已入职或已被删除");

// The joining prints as a card of its own row (d4 of the five sets PrintJoining hands over),
// not of the person's employee row (d0), so that kind, department and post show.
TReportTemplate JoiningCard(int group, const QList<const TDataSet*>& dataSets, const QList<TGridColumn>&)
{
    // value(4) yields null when fewer than five sets are given; the card then falls back to the
    // first set, or to an empty template when there is none.
    const TDataSet* joining = dataSets.value(4);
    if (!joining)
        return dataSets.isEmpty() || !dataSets.first()
                   ? TReportTemplate()
                   : TDefaultTemplates::CardTemplate(*dataSets.first(), ReportGroupOf(group).Name);
    TReportTemplate t = TDefaultTemplates::CardTemplate(*joining, ReportGroupOf(group).Name);
    // Rebinds the card to the joining set: bands bound to d0 move to d4, and content such as
    // d0.JoinDuty becomes d4.JoinDuty.
    for (TReportBand& band : t.Bands) {
        if (band.DataSet == QLatin1String("d0"))
            band.DataSet = QStringLiteral("d4");
        for (TReportObject& object : band.Objects)
            object.Content.replace(QStringLiteral("d0."), QStringLiteral("d4."));
    }
    return t;
}

// The comma expression runs the registration while this file's statics are initialised; the bool
// only holds it.
[[maybe_unused]] const bool kJoiningCardRegistered = (RegisterDefaultTemplate(30, JoiningCard), true);

} // namespace

void TEmpjoinSet::AddOwnField(TDataSet& fields, const QString& column)
{
    // Only constructing the helper is needed, since the DutyDeptId one is discarded at once; the
    // path and name column names go with the id column, and only the join path gets a label here.
    if (column == QLatin1String("JoinDeptId")) {
        TDeptIdField join(fields, QStringLiteral("JoinDeptPath"), QStringLiteral("JoinDeptName"), column);
        join.PathFld()->SetDisplayLabel(QStringLiteral("聘用部门"));
    } else if (column == QLatin1String("DutyDeptId")) {
        TDeptIdField(fields, QStringLiteral("DutyDeptPath"), QStringLiteral("DutyDeptName"), column);
    } // Id: the key's field already
}

const TRecordDef<REmpjoin>& TEmpjoinSet::Definition()
{
    using T = TColumnType;
    using R = REmpjoin;
    // The person's and the application's data are listed only; the person's current
    // department, post and post date are shown but kept by the profile (and by the statements
    // of SaveRow), never written from the register. Texts are as long as empjoin holds.
    static const TRecordDef<R> def = TRecordDef<R>("empjoin")
                                         .Key("EmpId", &R::EmpId)
                                         .Listed("Id", T::Integer, 0, &R::Id, nullptr)
                                         .OwnField()
                                         .Listed("EmpName", T::Text, 50, &R::EmpName, "姓名")
                                         .Listed("Sex", T::Text, 50, &R::Sex, "性别")
                                         .Listed("Birthday", T::Date, 0, &R::Birthday, "出生日期")
                                         .Listed("Idcode", T::Text, 50, &R::Idcode, "身份证号")
                                         .Listed("Jobname", T::Text, 50, &R::Jobname, "应聘岗位")
                                         .Listed("Linktel", T::Text, 50, &R::Linktel, "联系电话")
                                         .Listed("Faceday", T::Date, 0, &R::Faceday, "面试日期")
                                         .Listed("Faceman", T::Text, 50, &R::Faceman, "面试人")
                                         .Text("Jointype", 20, &R::Jointype, "")
                                         .Col("Joindate", T::Date, &R::JoinDate, "聘用日期")
                                         .Text("EmployType", 20, &R::EmployType, "聘用方式")
                                         .Text("JoinDeptId", 50, &R::JoinDeptId, nullptr)
                                         .OwnField()
                                         .Text("JoinDuty", 50, &R::JoinDuty, "岗位")
                                         .Text("Code", 50, &R::Code, "档案号")
                                         .Text("ComeFrom", 50, &R::ComeFrom, "来源")
                                         .Col("Joinmarks", T::Memo, &R::Joinmarks, "入职描述")
                                         .Listed("Dutydate", T::Date, 0, &R::Dutydate, "入职日期")
                                         .Listed("DutyDeptId", T::Text, 50, &R::DutyDeptId, nullptr)
                                         .OwnField()
                                         .Listed("DutyName", T::Text, 50, &R::DutyName, "职务");
    return def;
}

// For example, a person with applications 3 and 7 gets 7; if job 7 is gone, 3 is used. A person
// whose applications all name deleted jobs is not listed.
QString TEmpjoinSet::BaseSql() const
{
    // One row per person: the latest application whose job still exists.
    return QStringLiteral("select ji.*, e.Id, e.Name as EmpName, e.Sex, e.Birthday, e.Idcode, e.Tel as Linktel, "
                          "b.Jobname, a.Faceman, a.Faceday from employee e, empjoin ji, Zpapply a, Zpjobs b "
                          "where ji.EmpId=e.Id and a.EmpId=e.Id and a.JobId=b.Id and a.Id=(select max(a2.Id) from "
                          "Zpapply a2, Zpjobs b2 where a2.EmpId=e.Id and a2.JobId=b2.Id) %s");
}

void TEmpjoinSet::ReadRecord(REmpjoin& r) const
{
    // Paths are resolved only after the base read has filled the two department ids.
    TEntitySet::ReadRecord(r);
    r.JoinDeptPath = Departments().PathOf(r.JoinDeptId);
    r.DutyDeptPath = Departments().PathOf(r.DutyDeptId);
}

bool TEmpjoinSet::SaveRow()
{
    CurrentOperator().CheckRight(9);
    FlushEdits();
    const auto value = [this](const char* name) { return FieldByName(QLatin1String(name))->Value(); };
    // Id is the employee's Id listed by BaseSql. It is 0 for a row made by NewFromApplicant, which
    // chooses insert over update.
    const int id = value("Id").toInt();
    const int empId = value("EmpId").toInt();
    TDBParameters params = RowParams(id > 0 ? UpdateSql() : InsertSql(), empId);
    // The department id parameter is passed as text, matching its Text column.
    for (TDBParameter& p : params)
        if (p.Name == QLatin1String("JoinDeptId"))
            p.Value = p.Value.toString();
    // Text lengths are checked before any transaction is opened.
    TTextLimits::CheckValues(QStringLiteral("empjoin"), params, &DataSet());
    TDatabase& db = Database();
    try {
        TTransaction transaction(db);
        // A new row is allowed only while the person still exists and has no joining; this is
        // checked inside the transaction.
        if (id <= 0 &&
            (!PersonHasRow(db, QStringLiteral("select Id from employee where Id=:EmpId"), empId) || Joined(db, empId)))
            throw TQmError(kJoinedOrGone);
        // The row image is read before the update so the change log can compare old and new
        // values.
        const TChangeLog::TRowImage before =
            id > 0 ? TChangeLog::ReadRow(db, TableName(), KeyColumn(), empId) : TChangeLog::TRowImage();
        // Any count other than one row returns false before Commit.
        if (db.ExecSql(id > 0 ? UpdateSql() : InsertSql(), params) != 1)
            return false;
        if (id > 0)
            TChangeLog::Updated(db, TableName(), empId, before, params);
        else
            TChangeLog::Inserted(db, TableName(), empId, params);
        // The person's current department, post and post date start as the joining's, so
        // that a new employee shows at once in department searches, statistics and pay.
        const TDBParameters byPerson{DBParam("EmpId", empId)};
        // Each statement fills only an empty field, so a later save keeps a post already changed
        // in the profile; an empty DutyName takes JoinDuty.
        db.ExecSql(QStringLiteral("update empjoin set DutyDeptId=JoinDeptId where EmpId=:EmpId and "
                                  "(DutyDeptId is null or DutyDeptId='')"),
                   byPerson);
        db.ExecSql(QStringLiteral("update empjoin set DutyName=JoinDuty where EmpId=:EmpId and "
                                  "(DutyName is null or DutyName='')"),
                   byPerson);
        db.ExecSql(QStringLiteral("update empjoin set Dutydate=JoinDate where EmpId=:EmpId and Dutydate is null"),
                   byPerson);
        RaisePersonVersion(db, empId);
        // Opened before Commit and read after, the query brings the filled duty values back into
        // the edited fields.
        QSqlQuery duty = db.OpenQuery(
            QStringLiteral("select DutyDeptId, DutyName, Dutydate from empjoin where EmpId=:EmpId"), byPerson);
        transaction.Commit();
        if (duty.next()) {
            FieldByName(QStringLiteral("DutyDeptId"))->SetValue(duty.value(0));
            FieldByName(QStringLiteral("DutyName"))->SetValue(duty.value(1));
            FieldByName(QStringLiteral("Dutydate"))->SetValue(duty.value(2));
        }
    } catch (const TQmError& e) {
        // Two workstations joining one person at once: the key refused the second row.
        if (id <= 0 && !e.Silent() && e.Message() != kJoinedOrGone && Joined(db, empId))
            throw TQmError(kJoinedOrGone);
        throw;
    }
    // Setting Id to empId after an insert makes the next save of the row an update.
    if (id <= 0)
        FieldByName(QStringLiteral("Id"))->SetValue(empId);
    return true;
}

REmpjoin TEmpjoinSet::NewFromApplicant(const RZpapply& applicant)
{
    REmpjoin r;
    // Id 0 marks the row as new for SaveRow. The type and date start as a fresh joining today, and
    // the applicant's data is copied only for display.
    r.Id = 0;
    r.EmpId = applicant.EmpId;
    r.Jointype = QStringLiteral("入职");
    r.JoinDate = QDate::currentDate();
    r.EmpName = applicant.EmpName;
    r.Sex = applicant.EmpSex;
    r.Idcode = applicant.EmpIdcode;
    r.Birthday = applicant.EmpBirthday;
    r.Linktel = applicant.EmpTel;
    r.Jobname = applicant.JobName;
    r.Faceman = applicant.Faceman;
    r.Faceday = applicant.Faceday;
    return r;
}

bool TEmpjoinSet::Joined(TDatabase& db, int empId)
{
    return PersonHasRow(db, QStringLiteral("select EmpId from empjoin where EmpId=:EmpId"), empId);
}

QString TEmpjoinSet::HistoryOf(TDatabase& db, int empId)
{
    // A person counts as gone when the employee row has a JoutId or empjout has a row; an empty
    // result means the joining may be deleted.
    if (PersonHasRow(db, QStringLiteral("select Id from employee where Id=:EmpId and JoutId is not null"), empId) ||
        PersonHasRow(db, QStringLiteral("select EmpId from empjout where EmpId=:EmpId"), empId))
        return QStringLiteral("该人员已离职, 不能删除入职信息");
    // Table and column names come from this fixed list and are placed into the SQL text; Trains
    // keys by TrnEmpid.
    const std::pair<const char*, const char*> history[] = {
        {"contracts", "EmpId"}, {"postmove", "EmpId"}, {"vacation", "EmpId"},  {"gz_monthemp", "EmpId"},
        {"rewards", "EmpId"},   {"tests", "EmpId"},    {"Trains", "TrnEmpid"}, {"certificates", "EmpId"}};
    for (const auto& [table, column] : history)
        if (PersonHasRow(
                db,
                QStringLiteral("select %1 from %2 where %1=:EmpId").arg(QLatin1String(column), QLatin1String(table)),
                empId))
            return QStringLiteral(
                "该人员入职后已有合同、调动、休假、工资、奖惩、考核、培训或证照记录, 不能删除入职信息");
    return QString();
}

bool TEmpjoinSet::DeleteById(int id)
{
    TDatabase& db = AppDatabase();
    TTransaction transaction(db);
    // The history check runs inside the transaction, before the change log and the delete.
    if (const QString refusal = HistoryOf(db, id); !refusal.isEmpty())
        throw TQmError(refusal);
    // The change log is written while the row still exists.
    TChangeLog::Deleting(db, QStringLiteral("empjoin"), QStringLiteral("EmpId"), id);
    // EmpId is the key, so one row is expected; no match returns false without Commit.
    if (db.ExecSql(QStringLiteral("delete from empjoin where EmpId=:EmpId"), {DBParam("EmpId", id)}) != 1)
        return false;
    // The change is announced under employee with the person's id.
    db.Announce(QStringLiteral("employee"), id);
    transaction.Commit();
    return true;
}

void TEmpjoinSet::PrintJoining(int empId)
{
    if (!PrintHook()) {
        ShowNotAvailable(QStringLiteral("打印"));
        return;
    }
    TQuerySet applications;
    // Gives all the person's applications in Id order with job names; the join leaves out
    // applications whose job is gone.
    applications.OpenSql(QStringLiteral("select a.*, b.JobName from Zpapply a, Zpjobs b where a.JobId=b.Id and "
                                        "a.EmpId=:EmpId order by a.Id"),
                         {DBParam("EmpId", empId)});
    TEmpjoinSet joining;
    joining.OpenById(empId);
    joining.FlushEdits();
    // Group 30 is the one JoiningCard is registered for, so this print uses the joining card.
    TZpapplySet::PrintPerson(30, empId, {&applications.Query(), &joining.Query()});
}
