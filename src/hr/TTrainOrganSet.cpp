/*
 * Describes the TrainOrgans table once: the key OrganId without a caption, a version column, nine
 * text columns of width 50 and a memo of notes.
 */
#include "hr/TTrainOrganSet.h"

const TRecordDef<RTrainOrgan>& TTrainOrganSet::Definition()
{
    using R = RTrainOrgan;
    // A static local built on the first call only. The sample training data writes only OrganId,
    // Organization, Organtype and Tel, leaving the other columns unset.
    static const TRecordDef<R> def = TRecordDef<R>("TrainOrgans")
                                         .Key("OrganId", &R::OrganId)
                                         .Versioned()
                                         .Text("Organization", 50, &R::Organization, "机构名称")
                                         .Text("Organtype", 50, &R::Organtype, "机构类型")
                                         .Text("Tel", 50, &R::Tel, "电话号码")
                                         .Text("Fax", 50, &R::Fax, "传真号码")
                                         .Text("Website", 50, &R::Website, "机构网站")
                                         .Text("Addr", 50, &R::Addr, "机构地址")
                                         .Text("Linkman", 50, &R::Linkman, "联系人")
                                         .Text("LinkmanTel", 50, &R::LinkmanTel, "联系人电话")
                                         .Text("LinkmanEmail", 50, &R::LinkmanEmail, "联系人电邮")
                                         .Col("Notes", TColumnType::Memo, &R::Notes, "机构备注");
    return def;
}
