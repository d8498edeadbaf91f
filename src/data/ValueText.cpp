#include "data/ValueText.h"

#include "data/TQmError.h"
#include "data/TextUtils.h"

#include <QLocale>
#include <cmath>

namespace {

TQmError NotA(const QString& text, const char* what)
{
    return TQmError(QStringLiteral("\"%1\" 不是有效的%2.").arg(text, QString::fromUtf8(what)));
}

} // namespace

double ParseNumber(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        throw NotA(text, "数字");
    return value;
}

int ParseInteger(const QString& text)
{
    bool ok = false;
    const int value = QLocale::c().toInt(text.trimmed(), &ok);
    if (!ok)
        throw NotA(text, "整数");
    return value;
}

QDate ParseDate(const QString& text)
{
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-M-d"));
    if (!date.isValid())
        throw NotA(text, "日期");
    return date;
}

QString NumberText(double value)
{
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString PlainValueText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("yyyy-MM-dd"))
                                        : dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        return PlainNumberText(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("是") : QStringLiteral("否");
    case QMetaType::QByteArray:
        return QString();
    default:
        return value.toString();
    }
}

QVariant ParseFieldText(const QString& text, TFieldKind kind)
{
    if (text.trimmed().isEmpty())
        return QVariant();
    switch (kind) {
    case TFieldKind::Integer:
        return ParseInteger(text);
    case TFieldKind::Float:
        return ParseNumber(text);
    case TFieldKind::Date:
        return ParseDate(text);
    case TFieldKind::DateTime:
        return ParseDate(text).startOfDay();
    default:
        return TField::Coerce(kind, text);
    }
}
