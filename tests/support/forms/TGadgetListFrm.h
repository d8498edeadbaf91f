#pragma once

#include "support/TGadget.h"
#include "ui/forms/TListFrm.h"

// A list window of the test gadgets (TGadget) with a 名称 criterion (edtFindName1), for window tests of the
// list pattern; it prints through the report group given. 添加 and 修改 do nothing unless a subclass opens an
// editor.
class TGadgetListFrm : public TListFrm
{
public:
    explicit TGadgetListFrm(int reportGroup);

protected:
    void NewRecord() override {}
    void EditCurrent() override {}

    TGadgetWhere m_where;
    TGadgetSet m_set;
};
