#include "data/TGridLayout.h"

#include "data/TDatabase.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>

namespace TGridLayout {

QString Serialize(const QList<TGridColumn>& columns)
{
    QStringList names;
    QStringList lines;
    for (const TGridColumn& c : columns) {
        const QString line = QStringLiteral("%1=%2%3")
                                 .arg(c.field, c.visible ? QStringLiteral("True") : QStringLiteral("False"))
                                 .arg(c.width);
        const qsizetype at = names.indexOf(c.field);
        if (at >= 0) {
            lines[at] = line;
            continue;
        }
        names << c.field;
        lines << line;
    }
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

void Apply(QList<TGridColumn>& columns, const QString& text, bool clampOrder)
{
    if (text.isEmpty())
        return;
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    auto nameOf = [](const QString& line) { return line.section(QLatin1Char('='), 0, 0); };
    auto valueOf = [](const QString& line) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        return eq < 0 ? QString() : line.mid(eq + 1);
    };

    // Visibility and width.
    static const QRegularExpression words(QStringLiteral("true|false"), QRegularExpression::CaseInsensitiveOption);
    for (TGridColumn& column : columns) {
        const auto line = std::find_if(lines.cbegin(), lines.cend(), [&](const QString& l) {
            return nameOf(l).compare(column.field, Qt::CaseInsensitive) == 0;
        });
        if (line == lines.cend() || valueOf(*line).isEmpty())
            continue;
        QString value = valueOf(*line);
        column.visible = value.contains(QLatin1String("True"));
        value.remove(words);
        bool ok = false;
        const int width = value.trimmed().toInt(&ok);
        if (!ok)
            return;
        column.width = width;
    }

    // Order: from the last line to the first, each line's column to the line's position.
    for (int p = int(lines.size()) - 1; p >= 0; --p) {
        const QString name = nameOf(lines[p]);
        const auto found =
            std::find_if(columns.begin(), columns.end(), [&](const TGridColumn& c) { return c.field == name; });
        if (found == columns.end())
            continue;
        int target = p;
        if (target >= columns.size()) {
            if (!clampOrder)
                return;
            target = int(columns.size()) - 1;
        }
        columns.move(int(found - columns.begin()), target);
    }
}

QString Load(TDatabase& db, int id, bool* found)
{
    QSqlQuery q = db.OpenQuery(QStringLiteral("select F06 from syscols where F02=:KeyId"), {DBParam("KeyId", id)});
    const bool has = q.next();
    if (found)
        *found = has;
    return has ? q.value(0).toString() : QString();
}

bool Save(TDatabase& db, int id, const QString& text)
{
    bool exists = false;
    {
        QSqlQuery q = db.OpenQuery(QStringLiteral("select 1 from syscols where F02=:Id"), {DBParam("Id", id)});
        exists = q.next();
    }
    if (exists)
        return db.ExecSql(QStringLiteral("update syscols set F06=:Value where F02=:KeyId"),
                          {DBParam("Value", text), DBParam("KeyId", id)}) == 1;
    return db.ExecSql(QStringLiteral("insert into syscols (F02,F06) values (:Id, :S)"),
                      {DBParam("Id", id), DBParam("S", text)}) == 1;
}

QString BuildSortText(const QList<QPair<QString, bool>>& columns)
{
    QString text;
    for (const auto& [field, descending] : columns)
        text += field + (descending ? QStringLiteral(" DESC , ") : QStringLiteral(", "));
    text.chop(2);
    return text;
}

} // namespace TGridLayout
