#pragma once

#include "data/TSchema.h"

// The tool links of the main window.
QList<TTableDef> AppTables();
