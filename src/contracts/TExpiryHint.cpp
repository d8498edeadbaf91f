/*
 * Turns an expiry hint into an SQL condition on a date column, together with the matching date
 * parameters. Condition and Parameters recognise the same three hints, so a returned condition's
 * placeholders come with values; any other hint gives neither.
 */
#include "contracts/TExpiryHint.h"

#include <QDate>

namespace {

bool Known(const QString& hint)
{
    return hint == QStringLiteral("失效") || hint == QStringLiteral("有效") || hint == QStringLiteral("提醒");
}

} // namespace

QString TExpiryHint::Condition(const QString& expr, const QString& hint)
{
    if (hint == QStringLiteral("失效"))
        return QStringLiteral("%1<=:HintToday").arg(expr);
    if (hint == QStringLiteral("有效"))
        return QStringLiteral("%1>:HintToday").arg(expr);
    // A date equal to today counts as expired (失效), not as a reminder.
    if (hint == QStringLiteral("提醒"))
        return QStringLiteral("%1>:HintToday and %1<=:HintLast").arg(expr);
    return QString();
}

TDBParameters TExpiryHint::Parameters(const QString& hint, int remindDays)
{
    if (!Known(hint))
        return {};
    const QDate today = QDate::currentDate();
    TDBParameters params{DBParam(QStringLiteral("HintToday"), today)};
    if (hint == QStringLiteral("提醒"))
        params << DBParam(QStringLiteral("HintLast"), today.addDays(qMax(remindDays, 0)));
    return params;
}
