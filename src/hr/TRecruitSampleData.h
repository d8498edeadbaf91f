#pragma once

#include <QtGlobal>

class TDatabase;

// Adds recruitment jobs and applicants (people without employment, some with a photo, some
// with two applications) to a sample organisation; in one transaction.
class TRecruitSampleData
{
public:
    static void Generate(TDatabase& db, quint32 seed = 1, int applicants = 24);
};
