#pragma once

#include "data/TSchema.h"

// The backup plan.
QList<TTableDef> MaintenanceTables();
