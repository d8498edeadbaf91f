#include "settings/SettingsTables.h"

#include "data/SchemaDef.h"

namespace {

using namespace SchemaDef;

TInitialRow SettingRow(int keyId, const QVariant& vint, const QVariant& vstr, const QVariant& vbool)
{
    return {
        {"KeyId", keyId}, {"Vint", vint}, {"Vstr", vstr}, {"Vfloat", 0.0}, {"Vbool", vbool},
    };
}

TTableDef KeyValueTable()
{
    TTableDef t = table("keyvalue",
                        {
                            key("KeyId"),
                            col("Vint", T::Integer),
                            col("Vstr", T::Memo),
                            col("Vfloat", T::Float),
                            col("Vbool", T::Boolean),
                        },
                        {"KeyId"});
    // The rows are written the way the setters write them: a flag row carries only Vbool,
    // a text or integer row carries its value with Vbool true.
    t.initialRows.append(SettingRow(0, 0, emptyText(), false)); // feedback form at exit: off
    t.initialRows.append(SettingRow(1, 0, emptyText(), true));  // daily tip at start-up: on
    t.initialRows.append(SettingRow(2, 0, emptyText(), false)); // unused flag
    for (int k = 101; k <= 118; ++k)                            // captions of S1..S12, F1..F3, D1..D3
        t.initialRows.append(SettingRow(k, 0, emptyText(), true));
    t.initialRows.append(SettingRow(122, 30, emptyText(), true)); // contract reminder days
    t.initialRows.append(SettingRow(123, 30, emptyText(), true)); // certificate reminder days
    t.initialRows.append(SettingRow(124, 0, emptyText(), true));  // last salary account set shown
    return t;
}

TTableDef OptionsTable()
{
    TTableDef t = table("options",
                        {
                            key("Key"),
                            text("Label", 50),
                            col("List", T::Memo),
                        },
                        {"Key"});
    // The windows address the first sixteen lists by position ([Key] order) and the
    // appraisal lists by label; each row starts with a set of common choices.
    const QList<QPair<const char*, QVariant>> lists = {
        {"民族",
         lines({"汉族",     "蒙古族",   "回族",       "藏族",     "维吾尔族",   "苗族",   "彝族",     "壮族",
                "布依族",   "朝鲜族",   "满族",       "侗族",     "瑶族",       "白族",   "土家族",   "哈尼族",
                "哈萨克族", "傣族",     "黎族",       "傈僳族",   "佤族",       "畲族",   "高山族",   "拉祜族",
                "水族",     "东乡族",   "纳西族",     "景颇族",   "柯尔克孜族", "土族",   "达斡尔族", "仫佬族",
                "羌族",     "布朗族",   "撒拉族",     "毛南族",   "仡佬族",     "锡伯族", "阿昌族",   "普米族",
                "塔吉克族", "怒族",     "乌孜别克族", "俄罗斯族", "鄂温克族",   "德昂族", "保安族",   "裕固族",
                "京族",     "塔塔尔族", "独龙族",     "鄂伦春族", "赫哲族",     "门巴族", "珞巴族",   "基诺族"})},
        {"学历", lines({"小学", "初中", "高中", "中专", "大专", "本科", "硕士研究生", "博士研究生"})},
        {"职务", lines({"总经理", "副总经理", "部门经理", "部门副经理", "主管", "组长", "职员", "文员", "技术员"})},
        {"职称", lines({"无", "技术员", "助理工程师", "工程师", "高级工程师", "会计员", "助理会计师", "会计师",
                        "高级会计师", "助理经济师", "经济师", "高级经济师"})},
        {"婚姻", lines({"未婚", "已婚", "离异", "丧偶"})},
        {"来源", lines({"社会招聘", "校园招聘", "人才市场", "网络招聘", "内部推荐", "猎头推荐", "其他"})},
        {"政治面貌", lines({"中共党员", "中共预备党员", "共青团员", "民主党派", "无党派人士", "群众"})},
        {"学位", lines({"无", "学士", "硕士", "博士"})},
        {"聘用方式", lines({"正式", "合同制", "试用", "临时", "实习", "兼职", "返聘", "劳务派遣"})},
        {"批准人", lines({"总经理", "副总经理", "人事部经理", "部门经理"})},
        {"调职原因", lines({"工作需要", "个人申请", "岗位轮换", "晋升", "降职", "组织调配"})},
        {"奖惩类型", lines({"嘉奖", "记功", "记大功", "通报表扬", "奖金", "警告", "记过", "记大过", "降级", "撤职",
                            "留用察看", "通报批评", "罚款", "开除"})},
        {"考核类别", lines({"年度考核", "季度考核", "月度考核", "试用期考核", "晋升考核", "专项考核"})},
        {"离职类型", lines({"辞职", "辞退", "合同期满", "退休", "开除", "自动离职", "病故"})},
        {"离职原因",
         lines({"个人原因", "家庭原因", "薪酬待遇", "职业发展", "健康原因", "继续深造", "工作环境", "违反纪律"})},
        {"休假类型", lines({"年假", "事假", "病假", "婚假", "产假", "陪产假", "丧假", "探亲假", "工伤假", "调休"})},
        {"考核等级", lines({"优秀", "良好", "合格", "基本合格", "不合格"})},
        {"考核期间", lines({"第一季度", "第二季度", "第三季度", "第四季度", "上半年", "下半年", "全年"})},
    };
    int k = 0;
    for (const auto& [label, list] : lists)
        t.initialRows.append({{"Key", ++k}, {"Label", str(label)}, {"List", list}});
    return t;
}

TTableDef CompanyTable()
{
    TTableDef t = table("Company",
                        {
                            key("Id"),
                            text("CompanyName", 100),
                            text("Manager", 50),
                            text("Tel", 50),
                            text("Fax", 50),
                            text("Address", 200),
                            text("Zip", 20),
                            col("Profile", T::Memo),
                            col("UseCount", T::Integer),
                            col("Updated", T::Boolean),
                        },
                        {"Id"});
    // The single profile row, empty: start-up then asks for the company name.
    t.initialRows.append({
        {"Id", 0},
        {"CompanyName", emptyText()},
        {"Manager", emptyText()},
        {"Tel", emptyText()},
        {"Fax", emptyText()},
        {"Address", emptyText()},
        {"Zip", emptyText()},
        {"Profile", emptyText()},
        {"UseCount", 0},
        {"Updated", false},
    });
    return t;
}

TTableDef LinkTable()
{
    // The tools menu's links. Id is given by the database when a row is inserted: the insert
    // names no Id.
    return table("link",
                 {
                     key("Id"),
                     col("GroupId", T::Integer),
                     text("Title", 100),
                     text("lpFile", 255),
                     text("lpParameters", 255),
                     text("Note", 255),
                 },
                 {"Id"});
}

} // namespace

QList<TTableDef> SettingsTables()
{
    return {LinkTable(), KeyValueTable(), OptionsTable(), CompanyTable()};
}
