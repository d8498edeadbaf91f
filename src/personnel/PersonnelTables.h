#pragma once

#include "data/TSchema.h"

// Departments, employees, photos and images, joining, dimission, reinstatement,
// post moves, vacations, age statistics.
QList<TTableDef> PersonnelTables();
