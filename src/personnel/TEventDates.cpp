#include "personnel/TEventDates.h"

#include "data/TDatabase.h"
#include "data/TMessages.h"

#include <QDate>
#include <QSqlQuery>

namespace TEventDates {

QString Since(const QVariant& date)
{
    const QDate d = date.toDate();
    if (date.isNull() || !d.isValid())
        return QStringLiteral("已");
    return QStringLiteral("已于%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day());
}

bool NoLaterEvent(const QString& sql, const TDBParameters& params, const QString& name, const QString& event)
{
    QSqlQuery q = AppDatabase().OpenQuery(sql, params);
    if (!q.next())
        return true;
    ShowInfo(QStringLiteral("%1%2%3,不能删除.").arg(name, Since(q.value(0)), event));
    return false;
}

} // namespace TEventDates
