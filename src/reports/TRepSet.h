#pragma once

#include "data/TRecordSet.h"

// The template list of one report group (table report), in title order.
class TRepSet : public TRecordSet
{
public:
    TRepSet();

    // Opens the Id and Title of the group's templates ordered by title; returns the count.
    int OpenGroup(int group);

    TField* IdField;
    TField* TitleField;
};
