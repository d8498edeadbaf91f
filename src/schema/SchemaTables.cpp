/*
 * Collects every subsystem's table definitions into one list, built once on first use, and finds
 * tables in that list by name. PrepareSchema then brings a connected database up to that list. On
 * an error it marks the database disconnected and reports the failure.
 */
#include "schema/SchemaTables.h"

#include "contracts/ContractTables.h"
#include "data/DataTables.h"
#include "data/TDatabase.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "data/TSchemaBuilder.h"
#include "data/TTextLimits.h"
#include "hr/HrTables.h"
#include "maintenance/MaintenanceTables.h"
#include "payroll/PayrollTables.h"
#include "personnel/PersonnelTables.h"
#include "reports/ReportTables.h"
#include "security/SecurityTables.h"
#include "settings/SettingsTables.h"

const QList<TTableDef>& SchemaTables()
{
    // The function-local static is built once on first call, and the order of the << chain is the
    // table order.
    static const QList<TTableDef> tables = [] {
        QList<TTableDef> all;
        all << SecurityTables() << SettingsTables() << PersonnelTables() << ContractTables() << PayrollTables()
            << HrTables() << DataTables() << ReportTables() << MaintenanceTables();
        return all;
    }();
    return tables;
}

const TTableDef* FindSchemaTable(const QString& name)
{
    for (const TTableDef& t : SchemaTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

bool PrepareSchema(TDatabase& db)
{
    // The limits are installed before the try block, so they are set even when building the schema
    // throws. The static list outlives every caller, so the pointer stays valid.
    TTextLimits::SetTables(&SchemaTables());
    try {
        TSchemaBuilder(db, SchemaTables()).EnsureSchema();
        // The version is recorded only on a writable database; a read-only one is still reported
        // as prepared.
        if (!db.IsReadOnly())
            RecordSchemaVersion(db);
        return true;
    } catch (const TQmError& e) {
        db.SetConnected(false);
        ShowError(TQmError::WithDetails(QStringLiteral("连接时失败: ") + e.Message(), e.Details()));
        return false;
    }
}
