#include "reports/TReportGroups.h"

#include "reports/TDefaultTemplates.h"

#include <QHash>

namespace {

QHash<int, TDefaultTemplateBuilder>& Builders()
{
    static QHash<int, TDefaultTemplateBuilder> builders;
    return builders;
}

} // namespace

const QList<TReportGroup>& ReportGroups()
{
    static const QList<TReportGroup> groups = {
        {1, QStringLiteral("在职人员列表"), true},      {3, QStringLiteral("调动记录列表"), true},
        {4, QStringLiteral("奖惩记录列表"), true},      {6, QStringLiteral("离职记录列表"), true},
        {7, QStringLiteral("休假记录列表"), true},      {11, QStringLiteral("调动记录"), false},
        {12, QStringLiteral("休假记录"), false},        {13, QStringLiteral("奖惩记录"), false},
        {14, QStringLiteral("在职人员档案"), false},    {15, QStringLiteral("离职记录"), false},
        {16, QStringLiteral("复职记录"), false},        {17, QStringLiteral("离职人员档案"), false},
        {18, QStringLiteral("离职人员列表"), true},     {19, QStringLiteral("复职记录列表"), true},
        {20, QStringLiteral("合同列表"), true},         {21, QStringLiteral("劳动合同"), false},
        {22, QStringLiteral("培训机构列表"), true},     {23, QStringLiteral("培训课程列表"), true},
        {24, QStringLiteral("培训记录列表"), true},     {25, QStringLiteral("培训记录"), false},
        {26, QStringLiteral("招聘职位列表"), true},     {27, QStringLiteral("应聘人员列表"), true},
        {28, QStringLiteral("应聘人员档案"), false},    {29, QStringLiteral("入职记录列表"), true},
        {30, QStringLiteral("入职记录"), false},        {31, QStringLiteral("考核记录"), false},
        {32, QStringLiteral("考核记录列表"), true},     {33, QStringLiteral("证书列表"), true},
        {34, QStringLiteral("工资账套列表"), true, 1},  {35, QStringLiteral("账套人员"), true},
        {36, QStringLiteral("月度工资汇总"), true},     {37, QStringLiteral("工资条"), true},
        {38, QStringLiteral("工资条(每页一张)"), true}, {39, QStringLiteral("操作日志列表"), true},
    };
    return groups;
}

TReportGroup ReportGroupOf(int group)
{
    for (const TReportGroup& g : ReportGroups())
        if (g.Group == group)
            return g;
    // The salary groups: a range per kind, offset by the account set's key.
    if (group > 50000)
        return {group, QStringLiteral("员工工资单"), true};
    if (group > 40000)
        return {group, QStringLiteral("工资项目汇总"), true};
    if (group > 20000)
        return {group, QStringLiteral("工资表"), true};
    return {group, QStringLiteral("报表"), true};
}

bool IsKnownReportGroup(int group)
{
    for (const TReportGroup& g : ReportGroups())
        if (g.Group == group)
            return true;
    return group > 20000 && group < 60000 && group != 40000 && group != 50000;
}

void RegisterDefaultTemplate(int group, TDefaultTemplateBuilder builder)
{
    Builders().insert(group, std::move(builder));
}

TReportTemplate DefaultTemplate(int group, const QList<const TDataSet*>& dataSets, const QList<TGridColumn>& columns)
{
    auto it = Builders().constFind(group);
    if (it == Builders().constEnd() && group > 20000 && group < 60000)
        it = Builders().constFind(group / 10000 * 10000);
    if (it != Builders().constEnd() && *it)
        return (*it)(group, dataSets, columns);
    if (dataSets.isEmpty() || !dataSets.first())
        return TReportTemplate();
    const TReportGroup info = ReportGroupOf(group);
    const TDataSet* second = dataSets.size() > 1 ? dataSets.at(1) : nullptr;
    if (info.List && info.RowsSet == 1 && second)
        return TDefaultTemplates::ListTemplate(*second, info.Name, true, {}, {}, 1);
    const TDataSet& rows = *dataSets.first();
    if (info.List) {
        QStringList names;
        QList<int> widths;
        for (const TGridColumn& c : columns)
            if (c.visible) {
                names << c.field;
                widths << c.width;
            }
        return TDefaultTemplates::ListTemplate(rows, info.Name, second != nullptr, names, widths);
    }
    return TDefaultTemplates::CardTemplate(rows, info.Name, second);
}
