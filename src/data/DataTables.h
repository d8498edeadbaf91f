#pragma once

#include "data/TSchema.h"

// Grid layouts.
QList<TTableDef> DataTables();
