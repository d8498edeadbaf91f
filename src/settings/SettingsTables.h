#pragma once

#include "data/TSchema.h"

// Settings, pick lists and the company profile.
QList<TTableDef> SettingsTables();
