#pragma once

#include <QStringList>

// The texts in use in a column of the training tables, for the drop-downs.
namespace TrainTexts {

// The non-empty values of the statement's first column, in its order.
QStringList Distinct(const QString& sql);

} // namespace TrainTexts
