#include "data/TListedWhere.h"

void TListedWhere::List(std::initializer_list<Criterion> criteria)
{
    for (const Criterion& c : criteria) {
        m_criteria.push_back(c);
        const QString name = QLatin1String(c.name);
        switch (c.match) {
        case Match::Key:
            AddCriterionField(c, TFieldKind::Integer, name, c.caption);
            break;
        case Match::Contains:
        case Match::StartsWith:
        case Match::Equals:
            AddCriterionField(c, TFieldKind::WideString, name, c.caption);
            break;
        case Match::DateRange:
        case Match::IntRange:
        case Match::FloatRange: {
            const TFieldKind kind = c.match == Match::DateRange  ? TFieldKind::Date
                                    : c.match == Match::IntRange ? TFieldKind::Integer
                                                                 : TFieldKind::Float;
            AddCriterionField(c, kind, name + QLatin1Char('1'), c.caption);
            AddCriterionField(c, kind, name + QLatin1Char('2'), c.toCaption);
            break;
        }
        }
    }
}

void TListedWhere::AddCriterionField(const Criterion& criterion, TFieldKind kind, const QString& name,
                                     const char* caption)
{
    const QString label = caption ? QString::fromUtf8(caption) : QString();
    if (criterion.size == kPlainField)
        AddField(kind, name, true, label);
    else
        AddFieldDef(kind, name, criterion.size, true, label);
}

QString TListedWhere::Conditions(const TDatabase& db) const
{
    TWhereBuilder where(db);
    for (const Criterion& c : m_criteria) {
        const QString name = QLatin1String(c.name);
        const QString column = QLatin1String(c.column);
        switch (c.match) {
        case Match::Key:
            where.KeyEquals(column, Value(name));
            break;
        case Match::Contains:
            where.Contains(column, Text(name));
            break;
        case Match::StartsWith:
            where.StartsWith(column, Text(name));
            break;
        case Match::Equals:
            where.Equals(column, Text(name));
            break;
        case Match::DateRange:
            where.DateFrom(column, Date(name + QLatin1Char('1'))).DateTo(column, Date(name + QLatin1Char('2')));
            break;
        case Match::IntRange:
        case Match::FloatRange:
            where.NumberFrom(column, Value(name + QLatin1Char('1'))).NumberTo(column, Value(name + QLatin1Char('2')));
            break;
        }
    }
    AddMoreConditions(where);
    return where.Text();
}
