#include "hr/TTrainSet.h"

#include "hr/TrainTexts.h"

TTrainSet::TTrainSet()
{
    AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false);
    AddField(TFieldKind::Integer, QStringLiteral("TrnId"), -1, true);
    AddField(TFieldKind::Integer, QStringLiteral("TrnEmpid"), -1, false);
    AddField(TFieldKind::WideString, QStringLiteral("TrnEmpname"), 30, true, QStringLiteral("姓名"));
    AddField(TFieldKind::WideString, QStringLiteral("TrnEmpcode"), 20, true, QStringLiteral("编号"));
    AddField(TFieldKind::WideString, QStringLiteral("TrnEmpdept"), 50, true, QStringLiteral("培训部门"));
    AddField(TFieldKind::WideString, QStringLiteral("TrnCourse"), 50, true, QStringLiteral("课程名称"));
    AddField(TFieldKind::WideString, QStringLiteral("TrnOrgan"), 50, true, QStringLiteral("培训机构"));
    AddField(TFieldKind::Float, QStringLiteral("TrnPoint"), -1, true, QStringLiteral("考核成绩"));
    AddField(TFieldKind::WideString, QStringLiteral("TrnGrade"), 50, true, QStringLiteral("考核等级"));
    AddField(TFieldKind::Memo, QStringLiteral("TrnComment"), -1, true, QStringLiteral("评论"));
    AddField(TFieldKind::Memo, QStringLiteral("TrnNotes"), -1, true, QStringLiteral("备注"));
    AddField(TFieldKind::Date, QStringLiteral("TrnLogdate"), -1, true, QStringLiteral("记录日期"));
}

QString TTrainSet::BaseSql() const
{
    return QStringLiteral("select v.TrnId as Id, v.*, ej.Code as TrnEmpcode, e.Name as TrnEmpname from Trains v, "
                          "employee e, empjoin ej where v.TrnEmpid=e.Id and e.Id=ej.EmpId %s");
}

QString TTrainSet::UpdateSql() const
{
    return QStringLiteral("update Trains set TrnEmpid=:TrnEmpid, TrnEmpdept=:TrnEmpdept, TrnCourse=:TrnCourse, "
                          "TrnOrgan=:TrnOrgan, TrnPoint=:TrnPoint, TrnGrade=:TrnGrade, TrnComment=:TrnComment, "
                          "TrnNotes=:TrnNotes, TrnLogdate=:TrnLogdate where TrnId=:Id");
}

QString TTrainSet::InsertSql() const
{
    return QStringLiteral("insert into Trains(TrnEmpid, TrnEmpdept, TrnCourse, TrnOrgan, TrnPoint, TrnGrade, "
                          "TrnComment, TrnNotes, TrnLogdate, TrnId)values(:TrnEmpid,:TrnEmpdept,:TrnCourse,:TrnOrgan,"
                          ":TrnPoint,:TrnGrade,:TrnComment,:TrnNotes,:TrnLogdate,:Id)");
}

void TTrainSet::ReadRecord(RTrain& r) const
{
    const auto value = [this](const char* name) { return FieldByName(QLatin1String(name))->Value(); };
    r.TrnId = FieldByName(QStringLiteral("Id"))->AsInteger();
    r.TrnEmpid = value("TrnEmpid").toInt();
    r.TrnEmpname = value("TrnEmpname").toString();
    r.TrnEmpcode = value("TrnEmpcode").toString();
    r.TrnEmpdept = value("TrnEmpdept").toString();
    r.TrnCourse = value("TrnCourse").toString();
    r.TrnOrgan = value("TrnOrgan").toString();
    r.TrnPoint = value("TrnPoint");
    r.TrnGrade = value("TrnGrade").toString();
    r.TrnComment = value("TrnComment").toString();
    r.TrnNotes = value("TrnNotes").toString();
    r.TrnLogdate = value("TrnLogdate");
}

void TTrainSet::WriteRecord(const RTrain& r)
{
    const auto set = [this](const char* name, const QVariant& v) { FieldByName(QLatin1String(name))->SetValue(v); };
    set("Id", r.TrnId);
    set("TrnId", r.TrnId);
    set("TrnEmpid", r.TrnEmpid);
    set("TrnEmpname", r.TrnEmpname);
    set("TrnEmpcode", r.TrnEmpcode);
    set("TrnEmpdept", r.TrnEmpdept);
    set("TrnCourse", r.TrnCourse);
    set("TrnOrgan", r.TrnOrgan);
    set("TrnPoint", r.TrnPoint);
    set("TrnGrade", r.TrnGrade);
    set("TrnComment", r.TrnComment);
    set("TrnNotes", r.TrnNotes);
    set("TrnLogdate", r.TrnLogdate);
}

QStringList TTrainSet::TrnGrades()
{
    return TrainTexts::Distinct(QStringLiteral("select TrnGrade from Trains group by TrnGrade"));
}
