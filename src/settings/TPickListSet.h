#pragma once

#include "data/TRecordSet.h"

// The pick lists of table options, one row per list, found by position in [Key] order or
// by label. The choices of a list are one per line.
class TPickListSet : public TRecordSet
{
public:
    // Positions of the lists the program uses.
    enum Position
    {
        Folk = 0,
        Diploma = 1,
        Duty = 2,
        JobTitle = 3,
        Marriage = 4,
        ComeFrom = 5,
        Party = 6,
        Degree = 7,
        EmployType = 8,
        Approvers = 9,
        MoveReasons = 10,
        RewardKinds = 11,
        DimissionTypes = 13,
        DimissionReasons = 14,
        VacationTypes = 15,
    };

    explicit TPickListSet(TDatabase* db = nullptr);

    void EnsureOpen(bool force = false);
    int Count();
    // Makes sure at least n lists exist, adding unlabelled ones with the next keys.
    void SetCount(int n);
    QString ListByIndex(int position);
    QString ListByLabel(const QString& label);
    // The choices of a list as separate lines (empty lines dropped).
    QStringList ChoicesByIndex(int position);
    QStringList ChoicesByLabel(const QString& label);
    // Sets the list of a label in the cache (written by SaveAll); an unknown label gets a
    // new row at once, seen after the next forced EnsureOpen.
    void SaveList(const QString& label, const QString& list);
    void SaveAll();
};

TPickListSet& PickLists();
