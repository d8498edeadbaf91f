#pragma once

#include <QStringList>

// The texts in use in a column of a table (training, recruitment), for the drop-downs.
namespace TrainTexts {

// The non-empty values of the statement's first column, in its order.
QStringList Distinct(const QString& sql);

} // namespace TrainTexts
