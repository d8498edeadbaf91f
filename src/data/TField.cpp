#include "data/TField.h"

#include "data/TDataSet.h"
#include "data/ValueText.h"

#include <QLocale>

QVariant TField::Value() const
{
    return m_dataSet->CurrentValue(m_index);
}

void TField::SetValue(const QVariant& value)
{
    m_dataSet->SetCurrentValue(m_index, value);
}

bool TField::IsNull() const
{
    const QVariant v = Value();
    return !v.isValid() || v.isNull();
}

QString TField::AsString() const
{
    return DisplayText(Value());
}

int TField::AsInteger() const
{
    return Value().toInt();
}

double TField::AsFloat() const
{
    return Value().toDouble();
}

bool TField::AsBoolean() const
{
    return Value().toBool();
}

QDate TField::AsDate() const
{
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

QDateTime TField::AsDateTime() const
{
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}

QByteArray TField::AsBytes() const
{
    return Value().toByteArray();
}

QVariant TField::Coerce(TFieldKind kind, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (kind) {
    case TFieldKind::Integer:
        return value.toInt();
    case TFieldKind::Float:
        return value.toDouble();
    case TFieldKind::Boolean:
        if (value.typeId() == QMetaType::QString) {
            const QString s = value.toString().trimmed().toLower();
            return s == QLatin1String("1") || s == QLatin1String("true") || s == QLatin1String("t");
        }
        return value.toBool();
    case TFieldKind::Date: {
        if (value.typeId() == QMetaType::QDate)
            return value;
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().date();
        const QDate d = QDate::fromString(value.toString().left(10), QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case TFieldKind::DateTime: {
        if (value.typeId() == QMetaType::QDateTime)
            return value;
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().startOfDay();
        const QString s = value.toString();
        QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
        if (!dt.isValid())
            dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (!dt.isValid()) {
            const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
            if (d.isValid())
                dt = d.startOfDay();
        }
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case TFieldKind::Blob:
        return value.toByteArray();
    case TFieldKind::WideString:
    case TFieldKind::Memo:
        return value.toString();
    }
    return value;
}

QString TField::DisplayText(const QVariant& value) const
{
    if (m_decimals >= 0 && (m_kind == TFieldKind::Float || m_kind == TFieldKind::Integer) && value.isValid() &&
        !value.isNull())
        return AmountText(value.toDouble(), m_decimals);
    return PlainValueText(value);
}

QString TField::AmountText(double value, int decimals)
{
    static const QLocale grouped = [] {
        QLocale c(QLocale::C);
        c.setNumberOptions(QLocale::DefaultNumberOptions); // with the group separator
        return c;
    }();
    QString text = grouped.toString(value, 'f', decimals);
    if (text.startsWith(QLatin1Char('-')) &&
        text.count(QLatin1Char('0')) + text.count(QLatin1Char('.')) + text.count(QLatin1Char(',')) + 1 == text.size())
        text.remove(0, 1); // no "-0.00"
    return text;
}
