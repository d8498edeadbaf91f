/*
 * Describes the appraisals table once and keeps the labels of its three pick lists.
 */
#include "hr/TTestSet.h"

const TRecordDef<RTest>& TTestSet::Definition()
{
    using T = TColumnType;
    // Built on the first call only. Tesmark is the only integer column; TesOpinion is a memo with
    // no width.
    static const TRecordDef<RTest> def = TRecordDef<RTest>("tests")
                                             .Key("Id", &RTest::Id, "Id")
                                             .Versioned()
                                             .Person(20, 30)
                                             .Text("TesType", 50, &RTest::TesType, "考核类别")
                                             .Text("TesTerm", 50, &RTest::TesTerm, "考核期间")
                                             .Col("Testday", T::Date, &RTest::Testday, "考核日期")
                                             .Col("Tesmark", T::Integer, &RTest::Tesmark, "考核成绩")
                                             .Text("Tesgrade", 50, &RTest::Tesgrade, "考核等级")
                                             .Col("TesOpinion", T::Memo, &RTest::TesOpinion, "考核评价")
                                             .Text("Tesman", 50, &RTest::Tesman, "考核人")
                                             .Text("Tesnote", 50, &RTest::Tesnote, "备注");
    return def;
}

// THrSampleData relies on the order type, grade, term, because it pairs these labels by index with
// its default choices.
const QStringList& TTestSet::PickListLabels()
{
    static const QStringList labels{QStringLiteral("考核类别"), QStringLiteral("考核等级"), QStringLiteral("考核期间")};
    return labels;
}
