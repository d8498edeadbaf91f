#pragma once

#include "data/TSchema.h"

// Report templates.
QList<TTableDef> ReportTables();
