#include "settings/TPickListSet.h"

#include "data/ApplicationWide.h"
#include "data/TDatabase.h"
#include "data/TTransaction.h"

namespace {
QStringList Lines(const QString& list)
{
    QStringList out;
    for (const QString& line : list.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}
} // namespace

TPickListSet& PickLists()
{
    return ApplicationWide<TPickListSet>();
}

TPickListSet::TPickListSet(TDatabase* db) : TRecordSet(db)
{
    AddField(TFieldKind::Integer, QStringLiteral("Key"));
    AddField(TFieldKind::WideString, QStringLiteral("Label"));
    AddField(TFieldKind::Memo, QStringLiteral("List"));
}

void TPickListSet::EnsureOpen(bool force)
{
    if (force || !Active())
        OpenSql(QStringLiteral("select * from options order by [Key]"));
}

int TPickListSet::Count()
{
    EnsureOpen();
    return RecordCount();
}

void TPickListSet::SetCount(int n)
{
    EnsureOpen();
    if (RecordCount() >= n)
        return;
    TTransaction transaction(*m_db);
    int key = m_db->NewId(QStringLiteral("options"), n - RecordCount(), QStringLiteral("[Key]"));
    QList<int> added;
    while (RecordCount() + added.size() < n) {
        m_db->ExecCommand(QStringLiteral("insert into options([Key], List) values (:Key, :List)"),
                          {DBParam("Key", key), DBParam("List", QVariant(QMetaType(QMetaType::QString)))});
        added << key++;
    }
    transaction.Commit();
    for (int k : added) {
        DataSet().Append();
        FieldByName(QStringLiteral("Key"))->SetValue(k);
        FieldByName(QStringLiteral("List"))->SetValue(QString());
        DataSet().Post();
    }
}

QString TPickListSet::ListByIndex(int position)
{
    EnsureOpen();
    if (position < 0 || position >= RecordCount())
        return {};
    return DataSet().Value(position, FieldByName(QStringLiteral("List"))->Index()).toString();
}

QString TPickListSet::ListByLabel(const QString& label)
{
    EnsureOpen();
    return DataSet().Locate(QStringLiteral("Label"), label) ? FieldByName(QStringLiteral("List"))->AsString()
                                                            : QString();
}

QStringList TPickListSet::ChoicesByIndex(int position)
{
    return Lines(ListByIndex(position));
}

QStringList TPickListSet::ChoicesByLabel(const QString& label)
{
    return Lines(ListByLabel(label));
}

void TPickListSet::SaveList(const QString& label, const QString& list)
{
    EnsureOpen();
    if (DataSet().Locate(QStringLiteral("Label"), label)) {
        DataSet().Edit();
        FieldByName(QStringLiteral("List"))->SetValue(list);
        DataSet().Post();
        return;
    }
    TTransaction transaction(*m_db);
    const int key = m_db->NewId(QStringLiteral("options"), 1, QStringLiteral("[Key]"));
    m_db->ExecCommand(QStringLiteral("insert into options([Key], [Label], List) values (:Key, :Label, :List)"),
                      {DBParam("Key", key), DBParam("Label", label), DBParam("List", list)});
    transaction.Commit();
}

void TPickListSet::SaveAll()
{
    if (!Active())
        return;
    const int keyField = FieldByName(QStringLiteral("Key"))->Index();
    const int listField = FieldByName(QStringLiteral("List"))->Index();
    TTransaction transaction(*m_db);
    for (int r = 0; r < RecordCount(); ++r)
        m_db->ExecCommand(
            QStringLiteral("update options set List=:List where [Key]=:Key"),
            {DBParam("List", DataSet().Value(r, listField)), DBParam("Key", DataSet().Value(r, keyField))});
    transaction.Commit();
}
