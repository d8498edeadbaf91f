#pragma once

#include "data/TSchema.h"

// Recruitment, training, rewards and appraisals.
QList<TTableDef> HrTables();
