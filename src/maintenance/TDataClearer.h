#pragma once

#include <QString>
#include <QStringList>

class TDatabase;

// Empties the database for a fresh start: the detail records (pay months, memberships,
// certificates, appraisals, recruitment, training, contracts, post moves, rewards,
// vacations) or, in addition, every person and department. Settings, operators, pick lists,
// the company profile, report templates, salary sets with their items, grid layouts and the
// backup plan stay.
class TDataClearer
{
public:
    enum class Range
    {
        Details,
        All
    };

    // The statements of the range in their order, over the tables the subsystems mark for
    // clearing (TTableDef::clearing): the pay sets' own tables (those the database has) first.
    static QStringList Statements(TDatabase& db, Range range);
    // Runs them in one transaction: on any error nothing is deleted and the error is raised.
    static void Clear(TDatabase& db, Range range);
    // Backs the database up into the folder under a name no earlier file has
    // ("clear<yyyyMMddHHmmss>[-n].bak") and returns the file.
    static QString SafetyBackup(TDatabase& db, const QString& folder);
    // Where the safety backup goes: the plan's backup directory, else the folder given.
    static QString SafetyFolder(TDatabase& db, const QString& fallback);
    // The folder of the safety backups when the plan names no directory: the user's data
    // folder of this program (made when missing).
    static QString FallbackFolder();
    // The safety backups that clearings left in the plan's directory and the fallback folder,
    // newest first (full paths).
    static QStringList SafetyBackups(TDatabase& db);
};
