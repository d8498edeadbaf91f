#pragma once

#include "data/TSchema.h"

// The operators and their rights.
QList<TTableDef> SecurityTables();
