#pragma once

#include <QString>
#include <QVariant>

// Dates in the messages of the personnel events.
namespace TEventDates {

// "已于2024年3月5日" for a date; "已" when the date is missing, so a message never fails.
QString Since(const QVariant& date);

} // namespace TEventDates
