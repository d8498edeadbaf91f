#pragma once

#include <QList>
#include <QtGlobal>
#include <random>

class TDatabase;

// Adds rewards and punishments, appraisals and training (organisations, courses, records)
// for the employees of a sample organisation, and the appraisal pick lists when they are
// empty; in one transaction.
class THrSampleData
{
public:
    static void Generate(TDatabase& db, quint32 seed = 1);

private:
    static void AddTraining(TDatabase& db, const QList<int>& employees, std::mt19937& rng);
};
