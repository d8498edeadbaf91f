#include "personnel/TEventDates.h"

#include <QDate>

namespace TEventDates {

QString Since(const QVariant& date)
{
    const QDate d = date.toDate();
    if (date.isNull() || !d.isValid())
        return QStringLiteral("已");
    return QStringLiteral("已于%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day());
}

} // namespace TEventDates
