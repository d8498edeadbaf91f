#pragma once

#include "data/TRecordSet.h"

// Every Tools menu entry (table link) in key order, read at once; made, read through and
// dropped by whoever needs the list.
class TLinkSet : public TRecordSet
{
public:
    explicit TLinkSet(TDatabase* db = nullptr);

    TField* IdField;
    TField* TitleField;
    TField* FileField;
    TField* ParametersField;
    TField* NoteField;
};
