#pragma once

#include <QtGlobal>

class TDatabase;

// Adds labour contracts and certificates for the employees of a sample organisation, some
// of them ending around today (expired, ending today, within the reminder period, later),
// so that the reminders and the expiry searches have something to show; in one transaction.
class TContractSampleData
{
public:
    static void Generate(TDatabase& db, quint32 seed = 1);
};
