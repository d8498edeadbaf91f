#pragma once

#include "data/TChangeLog.h"
#include "data/TCustomWhere.h"
#include "data/TDatabase.h"
#include "data/TGridLayout.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "data/TQuerySet.h"
#include "data/TRecordConflict.h"
#include "data/TRecordDef.h"
#include "data/TSqlScanner.h"
#include "data/TTextLimits.h"
#include "data/TTransaction.h"

#include <functional>
#include <memory>

// Prints data sets (d0, d1, ... in order, as the group's templates expect) through a report
// group; installed by the report module. `columns` are the columns a list window shows, in
// its order with their widths on screen, from which a list's default template is built
// (empty: the visible fields of d0). Callers flush their edits before handing the sets.
using TPrintHook =
    std::function<void(int reportGroup, const QList<TDataSet*>& dataSets, const QList<TGridColumn>& columns)>;
void SetPrintHook(TPrintHook hook);
const TPrintHook& PrintHook();

// What list windows need of any entity store, whatever its record type.
class TEntityStore : public TQuerySet
{
public:
    using TQuerySet::TQuerySet;

    virtual QString TableName() const = 0;
    virtual int ReportGroup() const { return 0; }
    // Opens the list statement with the criteria's conditions (all rows without criteria).
    virtual int Open(TCustomWhere* criteria = nullptr) = 0;
    // Deletes by key; the cached row goes when exactly one row was deleted.
    virtual bool Delete(int id) = 0;
    // The key of the current row (0 when there is none).
    int CurrentId() const
    {
        return DataSet().Active() && !DataSet().IsEmpty() ? FieldByName(QStringLiteral("Id"))->AsInteger() : 0;
    }

    // Reads the current row again as the database holds it now and shows that in the cache,
    // so that an editor opened from the list starts from the stored record (its version
    // included), not from what the list read earlier. False when the row was deleted
    // meanwhile: it leaves the cache. A store without StoredRow keeps its cached row.
    bool RefreshCurrentRow();

protected:
    // Makes the row of that key current, when the rows hold it, and moves one row on (back
    // when not forward); false without rows.
    bool MoveFrom(int id, bool forward);
    // Deletes by key through the store's class-level delete, which says why it refuses, and
    // drops the cached row once it went.
    bool DeleteThrough(int id, bool (*deleteById)(int id));
    // Runs the write of the cached row's edit: a conflict cancels the edit and goes on to the
    // editor, which offers the stored values; another failure cancels it and is shown. False
    // when the write answered false or failed.
    bool WriteEdit(const std::function<bool()>& write);

    // A fresh store of the same kind holding just the row of that key as stored now (no row
    // when it is gone); nullptr when the store cannot read one row.
    virtual std::unique_ptr<TEntityStore> StoredRow(int id) const { return nullptr; }
};

// A person's record (a row with EmpId) is filed only while the person exists: inside the
// save's transaction the person's row is locked by an update that changes nothing, so a
// delete on another workstation has happened already (the save is refused with "保存失败,
// 该职员已被其他用户删除.") or waits until the save is committed.
void LockPerson(TDatabase& db, int empId);
// A write that changes a person's rows (a post move, a joining) raises the person's version
// in its transaction, so that a profile read before it is refused when saved instead of
// writing the old values back; refused like LockPerson when the person is gone.
void RaisePersonVersion(TDatabase& db, int empId);

// The condition that ends a list statement read as "select top 1" to find one row by key
// (parameter :Id): direction 0 the row of that key, 1 the next larger key, any other the
// next smaller one (" and e.Id>:Id order by e.Id").
QString KeyStepCondition(const QString& key, int direction);

// Whether the statement (its parameter :EmpId the person's key) finds a row.
bool PersonHasRow(TDatabase& db, const QString& sql, int empId);

// The list statement of a table whose rows belong to people (column EmpId): its rows under
// alias with the person's file number and name (EmpCode, EmpName), "%s" for the conditions.
QString PersonRowsSql(const char* table, const char* alias);

// Runs a store's delete statement (key parameter :Id) with the change log's row in one
// transaction; true when exactly one row went.
bool DeleteLogged(TDatabase& db, const QString& table, const QString& keyColumn, const QString& deleteSql, int id);

// A fresh store of kind S holding the row of that key as stored now (what StoredRow returns).
template <typename S> std::unique_ptr<TEntityStore> OpenStoredRow(int id)
{
    auto store = std::make_unique<S>();
    store->OpenById(id);
    return store;
}

// The pattern every entity store follows: open with criteria, move one record between
// the cached current row and a value record, save it by statement (new keys taken under
// the table's key lock), delete it, step through the rows, read one row by key.
//
// Self is the concrete store (it must be default-constructible for the class-level
// operations), R its value record with an integer key (0: not stored yet), the member Id
// unless Self's KeyOf names another. The list statement returns the key as column Id.
// When the list statement returns the table's RowVer column, saves are versioned: an
// update names the version that was read and raises TRecordConflict when the row was
// saved or deleted elsewhere meanwhile. A record with an integer member RowVer carries
// the version it was read with, so that a save without the list detects it too.
template <typename Self, typename R> class TEntitySet : public TEntityStore
{
public:
    using Record = R;

    // A described store starts with the fields of its description, in its order (a key not
    // called Id behind a hidden Id); those the description leaves to the store come from its
    // AddOwnField, in their place.
    explicit TEntitySet(TDatabase* db = nullptr) : TEntityStore(db)
    {
        if constexpr (Described()) {
            for (const auto& c : Self::Definition().Columns()) {
                if (c.role == TRecordDef<R>::Role::TableOnly)
                    continue;
                if (c.ownField) {
                    Self::AddOwnField(DataSet(), c.name);
                    continue;
                }
                if (c.role == TRecordDef<R>::Role::Key && c.name.compare(QStringLiteral("Id"), Qt::CaseInsensitive))
                    AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false);
                AddField(TRecordDef<R>::FieldKind(c.type), c.name, c.type == TColumnType::Text ? c.size : -1, c.visible,
                         c.caption);
            }
        }
    }
    // Adds the field (with its lookups) of a column the description marks OwnField.
    static void AddOwnField(TDataSet&, const QString&) {}

    // A store whose record is described (a static Self::Definition() returning its
    // TRecordDef) takes its table, fields, statements and record copying from it; a store
    // without one writes them itself.
    static constexpr bool Described()
    {
        return requires
        {
            Self::Definition();
        };
    }

    // The entity's table and statements.
    QString TableName() const override
    {
        if constexpr (Described())
            return Self::Definition().TableName();
        else
            throw TQmError(QStringLiteral("未描述的记录"));
    }
    // The list statement, ending in its join conditions, with "%s" where the condition
    // text goes ("select r.*, ... from rewards r, ... where r.EmpId=e.Id ... %s").
    virtual QString BaseSql() const = 0;
    // The key as the list statement names it ("r.Id").
    virtual QString KeyExpression() const { return QStringLiteral("Id"); }
    // The key column of the table (statements name its value :Id).
    virtual QString KeyColumn() const
    {
        if constexpr (Described())
            return Self::Definition().KeyColumn();
        else
            return QStringLiteral("Id");
    }
    // "update ... where Id=:Id" and "insert ... (..., Id) values (..., :Id)". Parameters
    // take the values of the current row's fields of the same name.
    virtual QString UpdateSql() const
    {
        if constexpr (Described())
            return Self::Definition().UpdateSql();
        else
            throw TQmError(QStringLiteral("未描述的记录"));
    }
    virtual QString InsertSql() const
    {
        if constexpr (Described())
            return Self::Definition().InsertSql();
        else
            throw TQmError(QStringLiteral("未描述的记录"));
    }
    virtual QString DeleteSql() const
    {
        return QStringLiteral("delete from %1 where %2=:Id").arg(TableName(), KeyColumn());
    }

    // The field of a row that names the person the row belongs to (rows with such a field
    // are filed only while the person exists, see LockPerson).
    virtual QString PersonField() const { return QStringLiteral("EmpId"); }

    // The key of a record: its member Id, unless the store names another (a record whose key
    // is called OrganId hides this with its own KeyOf).
    static int KeyOf(const R& record) { return record.Id; }
    // Whether a record was read from the table (saves update it) or is new (saves insert it):
    // a positive key, unless the store tells otherwise (a record whose key is given before
    // it is stored).
    static bool IsStored(const R& record) { return Self::KeyOf(record) > 0; }

    // The current row into a record and a record into the current row: every column of the
    // description that maps to a member (the key also into the list's Id).
    virtual void ReadRecord(R& record) const
    {
        if constexpr (Described()) {
            for (const auto& c : Self::Definition().Columns())
                if (c.set)
                    c.set(record, FieldByName(c.name)->Value());
        } else {
            throw TQmError(QStringLiteral("未描述的记录"));
        }
    }
    virtual void WriteRecord(const R& record)
    {
        if constexpr (Described()) {
            for (const auto& c : Self::Definition().Columns()) {
                if (!c.get || c.readOnly)
                    continue;
                QVariant value = c.get(record);
                if (c.emptyAsNull && value.toString().isEmpty())
                    value = QVariant();
                FieldByName(c.name)->SetValue(value);
                if (c.role == TRecordDef<R>::Role::Key && c.name.compare(QStringLiteral("Id"), Qt::CaseInsensitive))
                    FieldByName(QStringLiteral("Id"))->SetValue(c.get(record));
            }
        } else {
            throw TQmError(QStringLiteral("未描述的记录"));
        }
    }

    int Open(TCustomWhere* criteria = nullptr) override
    {
        TDBParameters params;
        const QString conditions = TCustomWhere::ConditionsOf(criteria, Database(), &params);
        return OpenSql(WithConditions(conditions), params);
    }

    // One row by key; true when it was found.
    bool OpenById(int id)
    {
        return OpenSql(WithConditions(QStringLiteral(" and %1=:Id").arg(KeyExpression())), {DBParam("Id", id)}) == 1;
    }

    std::unique_ptr<TEntityStore> StoredRow(int id) const override { return OpenStoredRow<Self>(id); }

    // Writes the current row: update when its Id is positive, else insert under a new key.
    // True when exactly one row was affected; the row's Id then holds the key. A text the
    // table cannot hold raises TQmError naming its field before anything is written.
    bool SaveRow()
    {
        FlushEdits();
        TField* idField = FieldByName(QStringLiteral("Id"));
        const int id = idField->AsInteger();
        TTextLimits::CheckValues(TableName(), RowParams(id > 0 ? UpdateSql() : InsertSql(), id), &DataSet());
        if (id > 0) {
            // The change log compares the row as stored before with what the update writes, in
            // the update's transaction.
            TTransaction transaction(Database());
            const TDBParameters params = RowParams(UpdateSql(), id);
            const TChangeLog::TRowImage before =
                TChangeLog::RowBefore(Database(), TableName(), KeyColumn(), id, DataSet(), params);
            if (!DataSet().FindField(QStringLiteral("RowVer"))) {
                if (Database().ExecSql(UpdateSql(), params) != 1)
                    return false;
            } else {
                TRecordConflict::Update(Database(), TableName(), KeyColumn(), UpdateSql(), params, DataSet());
            }
            TChangeLog::Updated(Database(), TableName(), id, before, params);
            transaction.Commit();
            return true;
        }
        TTransaction transaction(Database());
        if (const TField* person = DataSet().FindField(PersonField()))
            LockPerson(Database(), person->AsInteger());
        const int newId = Database().NewId(TableName(), 1, KeyColumn());
        const TDBParameters params = RowParams(InsertSql(), newId);
        if (Database().ExecSql(InsertSql(), params) != 1)
            return false;
        TChangeLog::Inserted(Database(), TableName(), newId, params);
        transaction.Commit();
        idField->SetValue(newId);
        if (TField* keyField = DataSet().FindField(KeyColumn()); keyField && keyField != idField)
            keyField->SetValue(newId); // the key under its own name too (OrganId beside Id)
        return true;
    }

    // Saves a record through the cache: on success the cached row and the record hold the
    // stored values (a new record receives its Id); on failure the cache is unchanged.
    bool Save(R& record)
    {
        if (!EditOrAppend(Self::IsStored(record) ? Self::KeyOf(record) : 0))
            return false;
        bool ok = false;
        try {
            WriteRecord(record);
            if constexpr (requires { record.RowVer; }) {
                if (TField* version = DataSet().FindField(QStringLiteral("RowVer")); version && Self::IsStored(record))
                    version->SetValue(record.RowVer);
            }
            ok = static_cast<Self&>(*this).SaveRow(); // a store may write its rows its own way
        } catch (...) {
            CancelEdits();
            throw;
        }
        if (!ok) {
            CancelEdits();
            return false;
        }
        PostEdits();
        ReadWithVersion(record);
        static_cast<Self&>(*this).AnnounceSaved(record);
        return true;
    }
    // Tells the windows that the saved record's row changed.
    void AnnounceSaved(const R& record) { Database().Announce(TableName(), Self::KeyOf(record), this); }

    // A store with a class-level DeleteById of its own (one that refuses with its reasons)
    // deletes through it.
    bool Delete(int id) override
    {
        // Compared when it runs: the addresses are not constants in every build (sanitizers).
        bool (*const deleteById)(int) = &Self::DeleteById;
        if (deleteById != &TEntitySet::DeleteById)
            return DeleteThrough(id, deleteById);
        const bool cached = DataSet().Active() && DataSet().Locate(QStringLiteral("Id"), id);
        if (!DeleteLogged(Database(), TableName(), KeyColumn(), DeleteSql(), id))
            return false;
        if (cached)
            DataSet().Delete();
        Database().Announce(TableName(), id, this);
        return true;
    }

    // The current row as a record, with the version it was read with (what an editor saves):
    // windows read records through this, not through ReadRecord.
    void ReadWithVersion(R& record) const
    {
        ReadRecord(record);
        if constexpr (requires { record.RowVer; }) {
            const TField* version = DataSet().FindField(QStringLiteral("RowVer"));
            record.RowVer = version ? version->AsInteger() : 0;
        }
    }

    bool Next(R& record) { return Step(record, true); }
    bool Prior(R& record) { return Step(record, false); }

    // Reads one row by key in a fresh store: direction 0 the row itself, 1 the next larger
    // key, 2 the next smaller one (KeyStepCondition). True when a row with a positive Id came back.
    static bool Navigate(int id, int direction, R& record)
    {
        Self store;
        QString sql = store.WithConditions(KeyStepCondition(store.KeyExpression(), direction));
        sql.replace(0, 6, QStringLiteral("select top 1"));
        if (store.OpenSql(sql, {DBParam("Id", id)}) == 0)
            return false;
        R found{};
        store.ReadWithVersion(found);
        if (Self::KeyOf(found) <= 0)
            return false;
        record = found;
        return true;
    }

    // Deletes one row by key without a list (the edit window without its list).
    static bool DeleteById(int id)
    {
        Self store;
        if (!DeleteLogged(store.Database(), store.TableName(), store.KeyColumn(), store.DeleteSql(), id))
            return false;
        store.Database().Announce(store.TableName(), id);
        return true;
    }

    // Saves a record without a list: a fresh store holding just that row (or none).
    static bool SaveRecord(R& record)
    {
        Self store;
        if (Self::IsStored(record) && !store.OpenById(Self::KeyOf(record)))
            return false;
        return store.Save(record);
    }

    // Opens a fresh store on one key and prints it through the entity's report group.
    static void PrintById(int id)
    {
        Self store;
        if (!store.OpenById(id) || !PrintHook())
            return;
        store.FlushEdits();
        PrintHook()(store.ReportGroup(), {&store.Query()}, {});
    }

protected:
    QString WithConditions(const QString& conditions) const
    {
        QString sql = BaseSql();
        const qsizetype at = sql.lastIndexOf(QStringLiteral("%s"));
        if (at >= 0)
            sql.replace(at, 2, conditions);
        return sql;
    }

    // The statement's parameters, each from the current row's field of that name.
    TDBParameters RowParams(const QString& sql, int id) const
    {
        TDBParameters params;
        const QStringList names = ExtractPlaceholders(sql).names;
        for (const QString& name : names) {
            bool known = false;
            for (const TDBParameter& p : params)
                known = known || p.Name.compare(name, Qt::CaseInsensitive) == 0;
            if (known)
                continue;
            if (name.compare(QStringLiteral("Id"), Qt::CaseInsensitive) == 0)
                params << DBParam(name, id);
            else
                params << DBParam(name, FieldByName(name)->Value());
        }
        return params;
    }

private:
    bool Step(R& record, bool forward)
    {
        TDataSet& ds = DataSet();
        if (!ds.Active() || ds.IsEmpty())
            return false;
        forward ? ds.Next() : ds.Prior();
        ReadWithVersion(record);
        return true;
    }
};
