#include "hr/TTrainOrganSet.h"

#include "hr/TrainTexts.h"

namespace {
const char* const kTexts[] = {"Organization", "Organtype", "Tel",        "Fax",          "Website",
                              "Addr",         "Linkman",   "LinkmanTel", "LinkmanEmail", "Notes"};
}

TTrainOrganSet::TTrainOrganSet()
{
    AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false);
    AddField(TFieldKind::Integer, QStringLiteral("OrganId"), -1, false);
    const QStringList captions{"机构名称", "机构类型", "电话号码",   "传真号码",   "机构网站",
                               "机构地址", "联系人",   "联系人电话", "联系人电邮", "机构备注"};
    for (int i = 0; i < 10; ++i)
        AddField(i == 9 ? TFieldKind::Memo : TFieldKind::WideString, QLatin1String(kTexts[i]), i == 9 ? -1 : 50, true,
                 captions[i]);
}

QString TTrainOrganSet::BaseSql() const
{
    return QStringLiteral("select o.OrganId as Id, o.* from TrainOrgans o where 1=1 %s");
}

QString TTrainOrganSet::UpdateSql() const
{
    return QStringLiteral(
        "update TrainOrgans set Organization=:Organization, Organtype=:Organtype, Tel=:Tel, Fax=:Fax, "
        "Website=:Website, Addr=:Addr, Linkman=:Linkman, LinkmanTel=:LinkmanTel, "
        "LinkmanEmail=:LinkmanEmail, Notes=:Notes  where OrganId=:Id");
}

QString TTrainOrganSet::InsertSql() const
{
    return QStringLiteral("insert into TrainOrgans(Organization, Organtype, Tel, Fax, Website, Addr, Linkman, "
                          "LinkmanTel, LinkmanEmail, Notes, OrganId)values(:Organization,:Organtype,:Tel,:Fax,"
                          ":Website,:Addr,:Linkman,:LinkmanTel,:LinkmanEmail,:Notes,:Id)");
}

void TTrainOrganSet::ReadRecord(RTrainOrgan& r) const
{
    r.OrganId = FieldByName(QStringLiteral("Id"))->AsInteger();
    QString* texts[] = {&r.Organization, &r.Organtype, &r.Tel,        &r.Fax,          &r.Website,
                        &r.Addr,         &r.Linkman,   &r.LinkmanTel, &r.LinkmanEmail, &r.Notes};
    for (int i = 0; i < 10; ++i)
        *texts[i] = FieldByName(QLatin1String(kTexts[i]))->AsString();
}

void TTrainOrganSet::WriteRecord(const RTrainOrgan& r)
{
    FieldByName(QStringLiteral("Id"))->SetValue(r.OrganId);
    FieldByName(QStringLiteral("OrganId"))->SetValue(r.OrganId);
    const QString* texts[] = {&r.Organization, &r.Organtype, &r.Tel,        &r.Fax,          &r.Website,
                              &r.Addr,         &r.Linkman,   &r.LinkmanTel, &r.LinkmanEmail, &r.Notes};
    for (int i = 0; i < 10; ++i)
        FieldByName(QLatin1String(kTexts[i]))->SetValue(*texts[i]);
}

QStringList TTrainOrganSet::OrganTypes()
{
    return TrainTexts::Distinct(QStringLiteral("select OrganType from TrainOrgans group by OrganType"));
}

QStringList TTrainOrganSet::OrganNames()
{
    return TrainTexts::Distinct(QStringLiteral("select Organization from TrainOrgans group by Organization"));
}
