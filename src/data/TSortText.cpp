#include "data/TSortText.h"

#include "data/TQmError.h"

#include <QRegularExpression>

QList<TSortText::Item> TSortText::Parse(const QString& text)
{
    static const QRegularExpression itemPattern(QStringLiteral(R"(^(?:\[([^\]]+)\]|([^\s\[\]]+))(?:\s+(ASC|DESC))?$)"),
                                                QRegularExpression::CaseInsensitiveOption);
    QList<Item> items;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QString item = part.trimmed();
        if (item.isEmpty())
            continue;
        const QRegularExpressionMatch m = itemPattern.match(item);
        if (!m.hasMatch())
            throw TQmError(QStringLiteral("排序方式有误: \"%1\" 应为字段名, 其后可加 ASC 或 DESC").arg(item));
        Item parsed;
        parsed.field = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        parsed.descending = m.captured(3).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        items << parsed;
    }
    return items;
}

QString TSortText::Compose(const QList<Item>& items)
{
    QStringList parts;
    for (const Item& item : items)
        parts << (item.descending ? item.field + QStringLiteral(" DESC") : item.field);
    return parts.join(QStringLiteral(", "));
}
