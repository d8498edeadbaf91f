#pragma once

#include "data/TSchema.h"

// Salary account sets and their items, membership, pay months and month rows.
// The per-set tables (gz_accoutable<Id>) are created at run time by the payroll module.
QList<TTableDef> PayrollTables();
