#pragma once

#include "data/TSchema.h"

// Contracts and certificates.
QList<TTableDef> ContractTables();
