#include "security/SecurityTables.h"

#include "data/SchemaDef.h"

namespace {

using namespace SchemaDef;

TTableDef OperatorTable()
{
    TTableDef t = table("operator",
                        {
                            key("LoginId", T::Text, 50),
                            text("Password", 255), // a salted argon2id hash
                            text("Name", 50),
                            text("Contact", 100),
                            text("Note", 255),
                            col("Rights", T::Memo),
                            col("Menus", T::Memo),
                        },
                        {"LoginId"});
    // The built-in administrator. It passes every right check whatever Rights holds;
    // the tokens of every right in the operator editor's order are stored anyway so
    // that the row reads the same as one the editor would write with all items checked.
    const int rights[] = {9,  10, 11, 13, 14, 22,    23,     39,    43,    42,    16,    17,    25,    26,    27,
                          28, 33, 29, 34, 30, 32,    31,     36,    35,    37,    38,    41,    40,    44,    45,
                          46, 47, 48, 0,  6,  10000, 100001, 10002, 10003, 10004, 10008, 10006, 10005, 10007, 10009};
    QString tokens;
    for (int r : rights)
        tokens += QStringLiteral(",%1,").arg(r);
    t.initialRows.append({
        {"LoginId", str("sa")},
        {"Password", emptyText()},
        {"Name", str("系统管理员")},
        {"Contact", emptyText()},
        {"Note", str("系统内置管理员,拥有所有权限")},
        {"Rights", QVariant(tokens)},
        {"Menus", emptyText()},
    });
    return t;
}

} // namespace

QList<TTableDef> SecurityTables()
{
    return {OperatorTable()};
}
