#pragma once

#include "data/TDBParameter.h"

#include <QString>

// The expiry criterion of contracts and certificates, "失效", "有效", "提醒" or "不限", as
// a condition on the expiry date column and the dates it is compared with. Dates carry no
// time of day: on its expiry date a record is 失效 all day. With today T and a reminder
// period of N days: 失效 = end <= T, 有效 = end > T, 提醒 = T < end <= T+N (nothing for
// N = 0). A record without an expiry date is none of them.
class TExpiryHint
{
public:
    // "<expr><=:HintToday" and the like for the hint (empty for "不限" and any other text), naming the
    // parameters :HintToday and :HintLast.
    static QString Condition(const QString& expr, const QString& hint);
    // The values of those parameters (none when the condition is empty).
    static TDBParameters Parameters(const QString& hint, int remindDays);
};
