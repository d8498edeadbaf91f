/*
 * Holds the fixed table of rights that the operator editor offers, and turns a list of granted
 * rights into the text stored in the Rights column. Each stored right is one RightToken, so a
 * check can look for ",n," in that text.
 */
#include "security/TRights.h"

#include "security/TOperator.h"

const QList<TRightEntry>& RightsList()
{
    // The list is in the editor's order, not in number order, so neighbouring entries can have
    // numbers that go down. It is built once, on the first call, and shared by every caller after
    // that.
    static const QList<TRightEntry> rights{
        {9, QStringLiteral("职员记录增加,修改权限")},
        {10, QStringLiteral("职员删除权限")},
        {11, QStringLiteral("部门设置")},
        {13, QStringLiteral("调职增加,修改权限")},
        {14, QStringLiteral("调职删除")},
        {22, QStringLiteral("离职增加,修改权限")},
        {23, QStringLiteral("离职记录删除")},
        {39, QStringLiteral("入职信息删除")},
        {43, QStringLiteral("证照增加,修改权限")},
        {42, QStringLiteral("证照删除")},
        {16, QStringLiteral("奖惩增加, 修改权限")},
        {17, QStringLiteral("奖惩删除")},
        {25, QStringLiteral("休假增加,修改权限")},
        {26, QStringLiteral("休假删除")},
        {27, QStringLiteral("合同增加,修改权限")},
        {28, QStringLiteral("合同删除")},
        {33, QStringLiteral("培训机构增加,修改权限")},
        {29, QStringLiteral("培训机构删除")},
        {34, QStringLiteral("培训课程增加,修改权限")},
        {30, QStringLiteral("培训课程删除")},
        {32, QStringLiteral("培训记录增加,修改权限")},
        {31, QStringLiteral("培训记录删除")},
        {36, QStringLiteral("招聘项目增加,修改权限")},
        {35, QStringLiteral("招聘项目删除")},
        {37, QStringLiteral("应聘增加,修改权限")},
        {38, QStringLiteral("应聘删除")},
        {41, QStringLiteral("考核增加,修改权限")},
        {40, QStringLiteral("考核删除")},
        {44, QStringLiteral("工资账套设置")},
        {45, QStringLiteral("职员工资账套设置")},
        {46, QStringLiteral("工资表新建,编辑权限")},
        {47, QStringLiteral("工资表删除")},
        {48, QStringLiteral("工资表锁定")},
        {0, QStringLiteral("清除数据")},
        {6, QStringLiteral("选项设置")},
        {10000, QStringLiteral("公司信息设置")},
        {100001, QStringLiteral("操作员及权限管理")},
        {10002, QStringLiteral("打印")},
        {10003, QStringLiteral("打印设计")},
        {10004, QStringLiteral("数据导出")},
        {10008, QStringLiteral("列选择")},
        {10006, QStringLiteral("列样式保存")},
        {10005, QStringLiteral("备份设置")},
        {10007, QStringLiteral("工具菜单设置")},
        {10009, QStringLiteral("操作日志查看")},
    };
    return rights;
}

QString EncodeRights(const QList<int>& granted)
{
    QString text;
    // Each right gets its own pair of commas, so {9, 10} gives ",9,,10,". A search for ",1," then
    // matches neither of them. Duplicates are kept, and an empty list gives empty text.
    for (int right : granted)
        text += TOperator::RightToken(right);
    return text;
}
