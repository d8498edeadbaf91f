#include "personnel/TPersonHistory.h"

#include "data/TDatabase.h"
#include "personnel/TDepartmentSet.h"

#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <functional>

namespace {

// Words joined by spaces, the empty ones left out.
QString Words(const QStringList& words)
{
    QStringList kept;
    for (const QString& w : words)
        if (!w.trimmed().isEmpty())
            kept << w.trimmed();
    return kept.join(QLatin1Char(' '));
}

QString Day(const QVariant& value)
{
    const QDate d = value.toDate();
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// "从 … 至 …" with whichever ends are known.
QString Span(const QVariant& from, const QVariant& to)
{
    const QString a = Day(from);
    const QString b = Day(to);
    if (a.isEmpty() && b.isEmpty())
        return QString();
    if (b.isEmpty())
        return QStringLiteral("%1起").arg(a);
    return QStringLiteral("%1 至 %2").arg(a, b);
}

QString Path(const QVariant& code)
{
    const QString c = code.toString();
    const QString path = Departments().PathOf(c);
    return path.isEmpty() ? c : path;
}

struct Source
{
    const char* kind;
    const char* sql; // key, date, then the columns the summary reads
    std::function<QString(const QSqlQuery&)> summary;
};

const QList<Source>& Sources()
{
    static const QList<Source> sources = {
        {"入职", "select EmpId, JoinDate, JoinDeptId, JoinDuty, EmployType, Jointype from empjoin where EmpId=:EmpId",
         [](const QSqlQuery& q) {
             return Words(
                 {q.value(5).toString(), Path(q.value(2)), q.value(3).toString(),
                  q.value(4).toString().isEmpty() ? QString() : QStringLiteral("(%1)").arg(q.value(4).toString())});
         }},
        {"调职", "select Id, MoveDate, DeptName1, Duty1, DeptName2, Duty2, MoveReason from postmove where EmpId=:EmpId",
         [](const QSqlQuery& q) {
             return Words({Words({q.value(2).toString(), q.value(3).toString()}), QStringLiteral("→"),
                           Words({q.value(4).toString(), q.value(5).toString()}), q.value(6).toString()});
         }},
        {"休假", "select Id, Bgndate, Typ, Endate, Termdate from vacation where EmpId=:EmpId",
         [](const QSqlQuery& q) {
             return Words({q.value(2).toString(), Span(q.value(1), q.value(3)),
                           Day(q.value(4)).isEmpty() ? QString() : QStringLiteral("销假 %1").arg(Day(q.value(4)))});
         }},
        {"离职", "select Id, Disdate, Distype, OutDeptId, OutDuty from empjout where EmpId=:EmpId",
         [](const QSqlQuery& q) {
             return Words({q.value(2).toString(), QStringLiteral("离职前:"), Path(q.value(3)), q.value(4).toString()});
         }},
        {"复职",
         "select b.JoutId, b.Backdate, b.BackDeptId, b.BackDuty from empback b, empjout o "
         "where b.JoutId=o.Id and o.EmpId=:EmpId",
         [](const QSqlQuery& q) {
             return Words({Path(q.value(2)), q.value(3).toString()});
         }},
        {"奖惩", "select Id, GrantDate, Title, Reasons, CancelDate from rewards where EmpId=:EmpId",
         [](const QSqlQuery& q) {
             return Words({q.value(2).toString(), q.value(3).toString(),
                           Day(q.value(4)).isEmpty() ? QString() : QStringLiteral("(%1撤消)").arg(Day(q.value(4)))});
         }},
        {"考核", "select Id, Testday, TesType, TesTerm, Tesmark, Tesgrade from tests where EmpId=:EmpId",
         [](const QSqlQuery& q) {
             return Words({q.value(2).toString(), q.value(3).toString(),
                           q.value(4).isNull() ? QString() : QStringLiteral("成绩 %1").arg(q.value(4).toString()),
                           q.value(5).toString()});
         }},
        {"培训", "select TrnId, TrnLogdate, TrnCourse, TrnOrgan, TrnPoint, TrnGrade from Trains where TrnEmpid=:EmpId",
         [](const QSqlQuery& q) {
             return Words(
                 {q.value(2).toString(),
                  q.value(3).toString().isEmpty() ? QString() : QStringLiteral("(%1)").arg(q.value(3).toString()),
                  q.value(4).isNull() ? QString() : QStringLiteral("成绩 %1").arg(q.value(4).toDouble()),
                  q.value(5).toString()});
         }},
        {"合同",
         "select ContractId, Validate, ContractName, ContractType, ContractNo, Invalidate, Signdate from contracts "
         "where EmpId=:EmpId",
         [](const QSqlQuery& q) {
             return Words(
                 {q.value(2).toString(), q.value(3).toString(), q.value(4).toString(), Span(q.value(1), q.value(5))});
         }},
        {"证照", "select Id, ValidateFrom, CertName, CertCode, ValidateTo from certificates where EmpId=:EmpId",
         [](const QSqlQuery& q) {
             return Words({q.value(2).toString(), q.value(3).toString(), Span(q.value(1), q.value(4))});
         }},
    };
    return sources;
}

} // namespace

QList<TPersonHistory::Entry> TPersonHistory::Of(int empId)
{
    QList<Entry> entries;
    for (const Source& source : Sources()) {
        QSqlQuery q = AppDatabase().OpenQuery(QString::fromLatin1(source.sql), {DBParam("EmpId", empId)});
        while (q.next()) {
            Entry e;
            e.key = q.value(0).toInt();
            e.date = q.value(1).toDate();
            e.kind = QString::fromUtf8(source.kind);
            // A contract without its start date is placed by its signing date.
            if (!e.date.isValid() && e.kind == QStringLiteral("合同"))
                e.date = q.value(6).toDate();
            e.summary = source.summary(q);
            entries << e;
        }
    }
    // By date, undated last; one day's entries keep the order of a working life.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.date.isValid() != b.date.isValid())
            return a.date.isValid();
        return a.date < b.date;
    });
    return entries;
}

QStringList TPersonHistory::Kinds()
{
    QStringList kinds;
    for (const Source& source : Sources())
        kinds << QString::fromUtf8(source.kind);
    return kinds;
}
