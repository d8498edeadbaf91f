/*
 * A gadget table and its two data sets, used to test filters and saving against a real database.
 * TGadgetWhere holds filter values and turns them into conditions over the alias g, and TGadgetSet
 * maps gadget rows to RGadget records with update and insert statements named by its fields.
 * CreateTable must run on a fresh AppDatabase before either set is used; it creates the table and
 * inserts five known rows.
 */
#include "support/TGadget.h"

#include "support/StoredValues.h"

#include "data/TDatabase.h"
#include "data/TSchemaBuilder.h"

TGadgetWhere::TGadgetWhere()
{
    // The filter's fields are a key, two texts and the two bounds of a date range, which Reset
    // sets to their empty state.
    AddField(TFieldKind::Integer, QStringLiteral("Id"));
    AddField(TFieldKind::WideString, QStringLiteral("Name"));
    AddField(TFieldKind::WideString, QStringLiteral("Kind"));
    AddField(TFieldKind::Date, QStringLiteral("Made1"));
    AddField(TFieldKind::Date, QStringLiteral("Made2"));
    Reset();
}

QString TGadgetWhere::Conditions(const TDatabase& db) const
{
    // Each condition follows its field, and the two date fields become the lower and upper bound
    // of the one column g.Made.
    return TWhereBuilder(db)
        .KeyEquals(QStringLiteral("g.Id"), Value(QStringLiteral("Id")))
        .Contains(QStringLiteral("g.Name"), Text(QStringLiteral("Name")))
        .Equals(QStringLiteral("g.Kind"), Text(QStringLiteral("Kind")))
        .DateFrom(QStringLiteral("g.Made"), Date(QStringLiteral("Made1")))
        .DateTo(QStringLiteral("g.Made"), Date(QStringLiteral("Made2")))
        .Text();
}

TGadgetSet::TGadgetSet()
{
    // Id is a hidden field; the other fields carry their captions and sizes to match the table.
    AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false);
    AddField(TFieldKind::WideString, QStringLiteral("Name"), 50, true, QStringLiteral("名称"));
    AddField(TFieldKind::WideString, QStringLiteral("Kind"), 20, true, QStringLiteral("类别"));
    AddField(TFieldKind::Date, QStringLiteral("Made"), -1, true, QStringLiteral("出厂日期"));
    AddField(TFieldKind::Float, QStringLiteral("Price"), -1, true, QStringLiteral("价格"));
    AddField(TFieldKind::Boolean, QStringLiteral("Active"), -1, true, QStringLiteral("在用"));
}

QString TGadgetSet::UpdateSql() const
{
    // The parameter names are the field names, so each field's value can be bound by its name.
    return QStringLiteral(
        "update gadget set Name=:Name, Kind=:Kind, Made=:Made, Price=:Price, Active=:Active where Id=:Id");
}

QString TGadgetSet::InsertSql() const
{
    return QStringLiteral(
        "insert into gadget(Name, Kind, Made, Price, Active, Id) values (:Name, :Kind, :Made, :Price, "
        ":Active, :Id)");
}

void TGadgetSet::ReadRecord(RGadget& r) const
{
    r.Id = FieldByName(QStringLiteral("Id"))->AsInteger();
    r.Name = FieldByName(QStringLiteral("Name"))->AsString();
    r.Kind = FieldByName(QStringLiteral("Kind"))->AsString();
    // Made is read as a raw value instead of a date, so the null date of row 7 stays null.
    r.Made = FieldByName(QStringLiteral("Made"))->Value();
    r.Price = FieldByName(QStringLiteral("Price"))->AsFloat();
    r.Active = FieldByName(QStringLiteral("Active"))->AsBoolean();
}

void TGadgetSet::WriteRecord(const RGadget& r)
{
    FieldByName(QStringLiteral("Id"))->SetValue(r.Id);
    FieldByName(QStringLiteral("Name"))->SetValue(r.Name);
    FieldByName(QStringLiteral("Kind"))->SetValue(r.Kind);
    FieldByName(QStringLiteral("Made"))->SetValue(r.Made);
    FieldByName(QStringLiteral("Price"))->SetValue(r.Price);
    FieldByName(QStringLiteral("Active"))->SetValue(r.Active);
}

void TGadgetSet::Insert(int id, const QString& name, const QString& kind, const QDate& made)
{
    // Price and Active are derived from the id: id 4 gives price 6.0 and active true, id 7 gives
    // 10.5 and false.
    AppDatabase().ExecSql(QStringLiteral("insert into gadget(Id, Name, Kind, Made, Price, Active) values (:Id, :Name, "
                                         ":Kind, :Made, :Price, :Active)"),
                          {DBParam("Id", id), DBParam("Name", name), DBParam("Kind", kind), DBParam("Made", made),
                           DBParam("Price", id * 1.5), DBParam("Active", id % 2 == 0)});
}

void TGadgetSet::CreateTable()
{
    // RowVer is a table column with no field in the set; Id is the primary key, and the table is
    // kept on clearing.
    const TTableDef table{QStringLiteral("gadget"),
                          {{QStringLiteral("Id"), TColumnType::Integer},
                           {QStringLiteral("Name"), TColumnType::Text, 50},
                           {QStringLiteral("Kind"), TColumnType::Text, 20},
                           {QStringLiteral("Made"), TColumnType::Date},
                           {QStringLiteral("Price"), TColumnType::Float},
                           {QStringLiteral("Active"), TColumnType::Boolean},
                           {QStringLiteral("RowVer"), TColumnType::Integer}},
                          {QStringLiteral("Id")},
                          {},
                          {},
                          TTableDef::Clearing::Keep,
                          {}};
    // The dialect can need more than one statement for one table, so every statement is run in
    // order.
    for (const QString& sql : TSchemaBuilder::CreateTableStatements(table, AppDatabase().Dialect()))
        AppDatabase().ExecCommand(sql);
    Insert(1, QStringLiteral("扳手"), QStringLiteral("工具"), QDate(2020, 1, 10));
    // The name holds a quote, percent, underscore and backslash, while row 3 also starts with 50,
    // so a search for 50% can tell a literal match from a wildcard one.
    Insert(2, QStringLiteral("O'Brien's 50%_off \\ box"), QStringLiteral("箱"), QDate(2021, 6, 1));
    Insert(3, QStringLiteral("50 boxes"), QStringLiteral("箱"), QDate(2022, 3, 15));
    Insert(4, QStringLiteral("钳子"), QStringLiteral("工具"), QDate(2023, 12, 31));
    // Ids 5 and 6 are skipped, and this row's made date is null, so date bounds can be tested
    // against a missing value.
    Insert(7, QStringLiteral("Stapler"), QStringLiteral("文具"), QDate());
}

int TGadgetSet::StoredCount(const QString& where)
{
    // The caller gives the whole clause including the word where, or an empty text to count every
    // row.
    return StoredNumber(QStringLiteral("select count(*) from gadget ") + where);
}
