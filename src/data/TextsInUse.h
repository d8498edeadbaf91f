#pragma once

#include <QStringList>

// The texts in use in a column of a table (contract names, course types, ...), for the
// drop-downs: the non-empty values of the statement's first column, in its order.
QStringList TextsInUse(const QString& sql);
