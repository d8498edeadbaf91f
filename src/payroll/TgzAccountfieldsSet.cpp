/*
 * Loads, saves and reorders the salary items of one account set, each a gz_accountfields row
 * carrying its set's table name. OpenItems fills the cached rows, ReadItem and WriteItem map the
 * current row to and from an RgzAccountfield, and ItemsOf reads a fresh list through a temporary
 * set. SaveItem and MoveItem each lock the set's gz_account row with a no-op update inside a
 * transaction. They then reread the items, check labels and formulas with TgzFormula against that
 * fresh list, write rows and change-log entries, commit, and reopen the cache. After SaveItem,
 * m_rewritten holds the labels of the other items whose formulas a rename rewrote.
 */
#include "payroll/TgzAccountfieldsSet.h"

#include "data/TChangeLog.h"
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "data/TRecordConflict.h"
#include "data/TTransaction.h"
#include "payroll/TgzAccountTable.h"
#include "payroll/TgzFormula.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

// The order is FieldIndex, then Id. Items that share a FieldIndex, which MoveItem treats as older
// data, still come back in a fixed order, and that order is the calculation order TgzFormula
// checks against. TableName is taken from the owning gz_account row's Acountable column.
const QString kItemsSql =
    QStringLiteral("select f.*, a.Acountable as TableName from gz_accountfields f, gz_account a where f.AcountId=a.Id "
                   "and f.AcountId=:AcountId order by f.FieldIndex, f.Id");

// Linear search over the list. It returns -1 when no item has the id: SaveItem reads that as a
// deleted item, and MoveItem refuses it.
int IndexOfId(const RgzAccountfields& items, int id)
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i].Id == id)
            return i;
    return -1;
}

// Checks the formula of items[position]: formulas are computed in memory, alike on every engine.
void TryFormula(TDatabase& db, const RgzAccountfields& items, int position)
{
    const RgzAccountfield& item = items[position];
    try {
        // Only the exception matters here. The constructor tokenises, parses and type-checks the
        // formula against the given list and position, and the object is then dropped.
        TgzFormula(db.Dialect(), items, position);
    } catch (const TQmError& e) {
        // The label is put in front of the parser's message. This tells the user which formula
        // failed, which matters when a rename has rewritten formulas of other items.
        throw TQmError(QStringLiteral("项目\"%1\"的计算公式有误: %2").arg(item.FieldLabel, e.Message()));
    }
}

} // namespace

// The cached columns match the select in kItemsSql and the FieldByName names used by ReadItem and
// WriteItem. A name changed in one place must be changed in all three.
TgzAccountfieldsSet::TgzAccountfieldsSet(TDatabase* db) : TQuerySet(db)
{
    AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false);
    AddField(TFieldKind::Integer, QStringLiteral("AcountId"), -1, false);
    AddField(TFieldKind::WideString, QStringLiteral("TableName"), 50, false, QStringLiteral("表名"));
    AddField(TFieldKind::Integer, QStringLiteral("FieldType"), -1, false, QStringLiteral("字段类型"));
    AddField(TFieldKind::WideString, QStringLiteral("FieldLabel"), 50, true, QStringLiteral("项目名称"));
    AddField(TFieldKind::Integer, QStringLiteral("FieldIndex"), -1, true, QStringLiteral("计算顺序"));
    AddField(TFieldKind::Memo, QStringLiteral("FieldFormula"), -1, true, QStringLiteral("计算公式"));
    AddField(TFieldKind::Memo, QStringLiteral("FieldNote"), -1, true, QStringLiteral("备注"));
    AddField(TFieldKind::Boolean, QStringLiteral("IsTotal"), -1, true, QStringLiteral("合计项目"));
    AddField(TFieldKind::Integer, QStringLiteral("Decimals"), -1, true, QStringLiteral("小数位"));
    AddField(TFieldKind::Boolean, QStringLiteral("IsNet"), -1, true, QStringLiteral("实发项目"));
}

int TgzAccountfieldsSet::OpenItems(int accountId)
{
    // The set id is bound to :AcountId. ItemsOf runs this on a temporary set whenever a fresh list
    // is needed.
    return OpenSql(kItemsSql, {{QStringLiteral("AcountId"), accountId}});
}

// Fills r from the data set's current row; the caller chooses the row, as Items does with
// SetRecNo.
void TgzAccountfieldsSet::ReadItem(RgzAccountfield& r) const
{
    r.Id = FieldByName(QStringLiteral("Id"))->AsInteger();
    r.AcountId = FieldByName(QStringLiteral("AcountId"))->AsInteger();
    r.TableName = FieldByName(QStringLiteral("TableName"))->AsString();
    r.FieldType = FieldByName(QStringLiteral("FieldType"))->AsInteger();
    r.FieldLabel = FieldByName(QStringLiteral("FieldLabel"))->AsString();
    r.FieldIndex = FieldByName(QStringLiteral("FieldIndex"))->AsInteger();
    r.FieldFormula = FieldByName(QStringLiteral("FieldFormula"))->AsString();
    r.FieldNote = FieldByName(QStringLiteral("FieldNote"))->AsString();
    r.IsTotal = FieldByName(QStringLiteral("IsTotal"))->AsBoolean();
    // Items of databases that kept no places have the fen.
    const TField* decimals = FieldByName(QStringLiteral("Decimals"));
    // Stored values outside 0..4 are clamped. For example, 6 reads as 4 and -1 reads as 0.
    // SaveItem applies the same clamp on write.
    r.Decimals = decimals->IsNull() ? 2 : std::clamp(decimals->AsInteger(), 0, 4);
    r.IsNet = FieldByName(QStringLiteral("IsNet"))->AsBoolean();
    // FindField is used instead of FieldByName because RowVer is not among the declared fields and
    // arrives only through f.*. When it is absent, the version reads as 0.
    const TField* version = DataSet().FindField(QStringLiteral("RowVer"));
    r.RowVer = version ? version->AsInteger() : 0;
}

// Writes r into the current row of the data set only; nothing is sent to the database here. RowVer
// is not written.
void TgzAccountfieldsSet::WriteItem(const RgzAccountfield& r)
{
    FieldByName(QStringLiteral("Id"))->SetValue(r.Id);
    FieldByName(QStringLiteral("AcountId"))->SetValue(r.AcountId);
    FieldByName(QStringLiteral("TableName"))->SetValue(r.TableName);
    FieldByName(QStringLiteral("FieldType"))->SetValue(r.FieldType);
    FieldByName(QStringLiteral("FieldLabel"))->SetValue(r.FieldLabel);
    FieldByName(QStringLiteral("FieldIndex"))->SetValue(r.FieldIndex);
    FieldByName(QStringLiteral("FieldFormula"))->SetValue(r.FieldFormula);
    FieldByName(QStringLiteral("FieldNote"))->SetValue(r.FieldNote);
    FieldByName(QStringLiteral("IsTotal"))->SetValue(r.IsTotal);
    FieldByName(QStringLiteral("Decimals"))->SetValue(r.Decimals);
    FieldByName(QStringLiteral("IsNet"))->SetValue(r.IsNet);
}

// Reads every cached row into the list by moving the cursor, then puts the cursor back on the row
// that was current.
RgzAccountfields TgzAccountfieldsSet::Items()
{
    RgzAccountfields out;
    TDataSet& ds = DataSet();
    const int keep = ds.RecNo();
    for (int row = 0; row < ds.RecordCount(); ++row) {
        ds.SetRecNo(row);
        RgzAccountfield item;
        ReadItem(item);
        out << item;
    }
    // A negative RecNo means there was no current row, so there is nothing to restore.
    if (keep >= 0)
        ds.SetRecNo(keep);
    return out;
}

RgzAccountfields TgzAccountfieldsSet::ItemsOf(TDatabase& db, int accountId)
{
    // Uses a separate set, so the caller's cache and cursor are left as they are. Inside a
    // transaction, this read sees the rows as they are after the lock.
    TgzAccountfieldsSet set(&db);
    set.OpenItems(accountId);
    return set.Items();
}

bool TgzAccountfieldsSet::SaveItem(RgzAccountfield& r)
{
    // Cleared first, so a save that throws leaves no labels from an earlier save.
    m_rewritten.clear();
    // Trimming happens before the label check and before the duplicate comparison, so " 基本工资" and
    // "基本工资" count as the same name. The trimmed label also stays in the caller's record when the
    // save fails.
    r.FieldLabel = r.FieldLabel.trimmed();
    const QString problem = TgzFormula::LabelProblem(r.FieldLabel, m_db->Dialect());
    if (!problem.isEmpty())
        throw TQmError(problem);
    // A first check on the caller's own flags and type, made before any database work.
    if (r.IsTotal && r.IsText())
        throw TQmError(QStringLiteral("合计项目必须是数字型"));
    if (r.IsNet && r.IsText())
        throw TQmError(QStringLiteral("实发项目必须是数字型"));
    // All changes are made on saved. r is replaced only after the commit, so a failed save leaves
    // the caller's record as it was, apart from the trimmed label.
    RgzAccountfield saved = r;
    {
        TTransaction transaction(*m_db);
        // Items are read under the set row's lock: two workstations never save items of one
        // set at the same moment.
        if (m_db->ExecSql(QStringLiteral("update gz_account set Active=Active where Id=:Id"),
                          {{QStringLiteral("Id"), r.AcountId}}) != 1)
            throw TQmError(QStringLiteral("该账套已不存在"));
        // The list is reread after the lock. The checks below therefore see every item another
        // workstation stored before this one got the lock.
        RgzAccountfields items = ItemsOf(*m_db, r.AcountId);
        int position = IndexOfId(items, r.Id);
        QString oldLabel;
        // For a stored item, the type, place and table name come from the database, and whatever
        // the caller sent for them is ignored.
        if (r.Id > 0) {
            if (position < 0)
                throw TQmError(QStringLiteral("该项目已被删除"));
            oldLabel = items[position].FieldLabel;
            saved.FieldType = items[position].FieldType; // fixed once the column exists
            saved.FieldIndex = items[position].FieldIndex;
            saved.TableName = items[position].TableName;
        }
        // Compared with every other item of the set after trimming. The compare is exact, so the
        // case of letters counts.
        for (const RgzAccountfield& other : items)
            if (other.Id != r.Id && other.FieldLabel == saved.FieldLabel)
                throw TQmError(QStringLiteral("项目名称\"%1\"已存在").arg(saved.FieldLabel));
        // Repeated against saved, because FieldType may have just been replaced by the stored
        // type.
        if (saved.IsTotal && saved.IsText())
            throw TQmError(QStringLiteral("合计项目必须是数字型"));

        // A new item takes the last place. For example, places 1..5 give 6. For a set with no
        // items, max() yields one null row, toInt gives 0, and the place becomes 1.
        if (r.Id == 0) {
            saved.Id = m_db->NewId(QStringLiteral("gz_accountfields"));
            QSqlQuery q =
                m_db->OpenQuery(QStringLiteral("select max(FieldIndex) from gz_accountfields where AcountId=:AcountId"),
                                {{QStringLiteral("AcountId"), r.AcountId}});
            saved.FieldIndex = q.next() ? q.value(0).toInt() + 1 : 1;
            QSqlQuery t = m_db->OpenQuery(QStringLiteral("select Acountable from gz_account where Id=:Id"),
                                          {{QStringLiteral("Id"), r.AcountId}});
            saved.TableName = t.next() ? t.value(0).toString() : QString();
            // The item's column is added to the set's table before the row is inserted, within the
            // same transaction.
            TgzAccountTable::AddItemColumn(*m_db, saved.TableName, saved.Id, saved.FieldType);
            // The new item is appended so that position points at it. Its formula may then use
            // every existing item.
            items << saved;
            position = int(items.size()) - 1;
        } else {
            items[position] = saved;
        }

        // Other items this save changes (formulas naming a renamed item, the total and net
        // pay marks), for the change log.
        QList<TChangeLog::TRowChange> alsoChanged;
        // A renamed item: every formula that names it follows, token by token.
        if (!oldLabel.isEmpty() && oldLabel != saved.FieldLabel) {
            // The label list passed to the tokeniser shows the renamed item under its old label.
            // That lets the old name be found as a label token in the other formulas.
            QStringList oldLabels = LabelsOf(items);
            oldLabels[position] = oldLabel;
            for (RgzAccountfield& other : items) {
                if (other.Id == saved.Id || !other.HasFormula())
                    continue;
                const QString formula =
                    TgzFormula::RenameLabel(other.FieldFormula, oldLabels, oldLabel, saved.FieldLabel);
                // A formula that does not name the old label comes back unchanged and is neither
                // logged nor written.
                if (formula == other.FieldFormula)
                    continue;
                alsoChanged << TChangeLog::TRowChange{QString::number(other.Id),
                                                      0,
                                                      {},
                                                      {},
                                                      {{QStringLiteral("FieldFormula"), other.FieldFormula, formula}}};
                other.FieldFormula = formula;
                // The version is raised, so a workstation that read this item before the rename
                // gets a conflict instead of writing the old formula back.
                m_db->ExecSql(QStringLiteral("update gz_accountfields set FieldFormula=:FieldFormula, "
                                             "RowVer=coalesce(RowVer,0)+1 where Id=:Id"),
                              {{QStringLiteral("FieldFormula"), formula}, {QStringLiteral("Id"), other.Id}});
                // m_rewritten records the label of the item whose formula changed.
                // RewrittenLabels() hands this list to the caller.
                m_rewritten << other.FieldLabel;
            }
        }
        // Only the saved item's formula and the formulas just rewritten are tried against the
        // updated list. For example, an edited item whose formula now names a later item is
        // refused here, before anything is written.
        for (int i = 0; i < items.size(); ++i)
            if (items[i].HasFormula() && (i == position || m_rewritten.contains(items[i].FieldLabel)))
                TryFormula(*m_db, items, i);

        // The item as stored, before the flags below are taken from the set's other items.
        const TChangeLog::TRowImage before =
            r.Id == 0 ? TChangeLog::TRowImage()
                      : TChangeLog::ReadRow(*m_db, QStringLiteral("gz_accountfields"), QStringLiteral("Id"), saved.Id);
        // One log entry is added for each other item that loses its IsTotal or IsNet mark to this
        // item.
        for (const RgzAccountfield& other : items) {
            if (other.Id == saved.Id)
                continue;
            if (saved.IsTotal && other.IsTotal)
                alsoChanged << TChangeLog::TRowChange{
                    QString::number(other.Id),
                    0,
                    {},
                    {},
                    {{QStringLiteral("IsTotal"), QStringLiteral("是"), QStringLiteral("否")}}};
            if (saved.IsNet && other.IsNet)
                alsoChanged << TChangeLog::TRowChange{
                    QString::number(other.Id),
                    0,
                    {},
                    {},
                    {{QStringLiteral("IsNet"), QStringLiteral("是"), QStringLiteral("否")}}};
        }
        // Clears the mark on every item of the set, this one included. The insert or update below
        // sets it again on this item, so at most one item per set keeps it.
        if (saved.IsTotal)
            m_db->ExecSql(QStringLiteral("update gz_accountfields set IsTotal=:IsTotal where AcountId=:AcountId"),
                          {{QStringLiteral("IsTotal"), false}, {QStringLiteral("AcountId"), saved.AcountId}});
        if (saved.IsNet) // one net pay item per set
            m_db->ExecSql(QStringLiteral("update gz_accountfields set IsNet=:IsNet where AcountId=:AcountId"),
                          {{QStringLiteral("IsNet"), false}, {QStringLiteral("AcountId"), saved.AcountId}});
        TDBParameters params{{QStringLiteral("AcountId"), saved.AcountId},
                             {QStringLiteral("FieldType"), saved.FieldType},
                             {QStringLiteral("FieldLabel"), saved.FieldLabel},
                             {QStringLiteral("FieldIndex"), saved.FieldIndex},
                             {QStringLiteral("FieldFormula"), saved.FieldFormula},
                             {QStringLiteral("FieldNote"), saved.FieldNote},
                             {QStringLiteral("IsTotal"), saved.IsTotal},
                             {QStringLiteral("Id"), saved.Id},
                             {QStringLiteral("Decimals"), std::clamp(saved.Decimals, 0, 4)},
                             {QStringLiteral("IsNet"), saved.IsNet}};
        const QString sql =
            r.Id == 0 ? QStringLiteral("insert into gz_accountfields(AcountId, FieldType, FieldLabel, FieldIndex, "
                                       "FieldFormula, FieldNote, IsTotal, Decimals, IsNet, Id)values(:AcountId,"
                                       ":FieldType,:FieldLabel,:FieldIndex,:FieldFormula,:FieldNote,:IsTotal,"
                                       ":Decimals,:IsNet,:Id)")
                      : QStringLiteral(
                            "update gz_accountfields set AcountId=:AcountId, FieldType=:FieldType, "
                            "FieldLabel=:FieldLabel, FieldIndex=:FieldIndex, FieldFormula=:FieldFormula, "
                            "FieldNote=:FieldNote, IsTotal=:IsTotal, Decimals=:Decimals, IsNet=:IsNet where Id=:Id");
        // An insert that does not touch exactly one row returns false without logging or
        // committing.
        if (r.Id == 0) {
            if (m_db->ExecSql(sql, params) != 1)
                return false;
            TChangeLog::Inserted(*m_db, QStringLiteral("gz_accountfields"), saved.Id, params);
        } else {
            // Versioned: an item saved on another workstation since this one was read is not
            // overwritten (TRecordConflict says what is stored now).
            params << TDBParameter{QStringLiteral("RowVer"), r.RowVer}
                   << TDBParameter{QStringLiteral("NewVer"), r.RowVer + 1};
            if (m_db->ExecSql(TRecordConflict::VersionedUpdate(sql), params) != 1)
                TRecordConflict::Raise(*m_db, QStringLiteral("gz_accountfields"), QStringLiteral("Id"), r.Id, params,
                                       &DataSet());
            // The new version is kept, so the caller's record can be saved again without a
            // conflict.
            saved.RowVer = r.RowVer + 1;
            TChangeLog::Updated(*m_db, QStringLiteral("gz_accountfields"), saved.Id, before, params);
        }
        TChangeLog::RowsChanged(*m_db, QStringLiteral("gz_accountfields"), alsoChanged);
        transaction.Commit();
    }
    // The caller gets the stored record, including its new Id, place, table name and version.
    r = saved;
    // When the cache is open, it is reopened and the cursor is moved to the saved item.
    if (Active()) {
        Reopen(QStringLiteral("Id"));
        DataSet().Locate(QStringLiteral("Id"), r.Id);
    }
    return true;
}

bool TgzAccountfieldsSet::MoveItemUp(const RgzAccountfield& r)
{
    return MoveItem(r, -1);
}

bool TgzAccountfieldsSet::MoveItemDown(const RgzAccountfield& r)
{
    return MoveItem(r, 1);
}

// step is -1 for up and +1 for down. position and other are neighbours in the freshly read
// calculation order.
bool TgzAccountfieldsSet::MoveItem(const RgzAccountfield& r, int step)
{
    {
        TTransaction transaction(*m_db);
        // The same lock as in SaveItem, so a move and a save on one set cannot interleave.
        m_db->ExecSql(QStringLiteral("update gz_account set Active=Active where Id=:Id"),
                      {{QStringLiteral("Id"), r.AcountId}});
        const RgzAccountfields items = ItemsOf(*m_db, r.AcountId);
        const int position = IndexOfId(items, r.Id);
        if (position < 0)
            throw TQmError(QStringLiteral("该项目已被删除"));
        const int other = position + step;
        // The first item cannot move up and the last cannot move down; nothing is changed.
        if (other < 0 || other >= items.size())
            return false;
        // After the swap, the earlier of the two must not use the later one.
        const RgzAccountfield& first = step < 0 ? items[position] : items[other];
        const RgzAccountfield& second = step < 0 ? items[other] : items[position];
        if (TgzFormula::UsedLabels(first.FieldFormula, LabelsOf(items)).contains(second.FieldLabel))
            throw TQmError(QStringLiteral("不能移动: \"%1\"的计算公式用到了\"%2\", 它必须排在\"%2\"之后")
                               .arg(first.FieldLabel, second.FieldLabel));
        // mine is the moved item's new place, taken from its neighbour, and theirs is the
        // neighbour's new place. If both are 3, moving down gives the moved item 4 and moving up
        // gives it 2, while the neighbour keeps 3.
        int mine = items[other].FieldIndex;
        int theirs = items[position].FieldIndex;
        if (mine == theirs) // equal places (older data): make the order strict
            mine += step;
        m_db->ExecSql(QStringLiteral("update gz_accountfields set FieldIndex=:FieldIndex where Id=:Id"),
                      {{QStringLiteral("FieldIndex"), theirs}, {QStringLiteral("Id"), items[other].Id}});
        // Only the moved item's update is checked. Its Id came from the fresh list, so the row
        // exists under the lock.
        if (m_db->ExecSql(QStringLiteral("update gz_accountfields set FieldIndex=:FieldIndex where Id=:Id"),
                          {{QStringLiteral("FieldIndex"), mine}, {QStringLiteral("Id"), r.Id}}) != 1)
            return false;
        // Formats a place for the change log, which records both items with their old and new
        // places.
        const auto place = [](int index) { return QString::number(index); };
        TChangeLog::RowsChanged(*m_db, QStringLiteral("gz_accountfields"),
                                {{QString::number(items[other].Id),
                                  0,
                                  {},
                                  {},
                                  {{QStringLiteral("FieldIndex"), place(items[other].FieldIndex), place(theirs)}}},
                                 {QString::number(r.Id),
                                  0,
                                  {},
                                  {},
                                  {{QStringLiteral("FieldIndex"), place(items[position].FieldIndex), place(mine)}}}});
        transaction.Commit();
    }
    // The cache is reopened, but the cursor is not relocated, unlike in SaveItem.
    if (Active())
        Reopen(QStringLiteral("Id"));
    return true;
}
