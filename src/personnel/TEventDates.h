#pragma once

#include "data/TDBParameter.h"

#include <QString>
#include <QVariant>

// Dates in the messages of the personnel events.
namespace TEventDates {

// "已于2024年3月5日" for a date; "已" when the date is missing, so a message never fails.
QString Since(const QVariant& date);
// Whether a row may be deleted: true when the statement finds no later event of the person;
// else false, after saying "<name>已于<date><event>,不能删除." with the date it found.
bool NoLaterEvent(const QString& sql, const TDBParameters& params, const QString& name, const QString& event);

} // namespace TEventDates
