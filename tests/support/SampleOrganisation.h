#pragma once

#include "personnel/TSampleData.h"

// A fresh SQLite database as AppDatabase() holding the sample organisation of those options, "sa" signed
// in and the departments loaded; false (and a test failure recorded) when it cannot be made.
bool ConnectSampleOrganisation(const TSampleData::Options& options);
