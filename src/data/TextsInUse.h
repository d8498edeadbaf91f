#pragma once

#include <QStringList>

// The texts in use in a column of a table (contract names, course types, ...), for the
// drop-downs: its distinct non-empty values.
QStringList TextsInUse(const char* table, const char* column);
