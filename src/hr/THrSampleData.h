#pragma once

#include <QtGlobal>

class TDatabase;

// Adds rewards and punishments and appraisals for the employees of a sample organisation,
// and the appraisal pick lists when they are empty; in one transaction.
class THrSampleData
{
public:
    static void Generate(TDatabase& db, quint32 seed = 1);
};
