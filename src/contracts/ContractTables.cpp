/*
 * Builds the table definitions for contracts and certificates from their record definitions. Each
 * gets an index on EmpId, and both are marked as detail tables that data clearing empties.
 */
#include "contracts/ContractTables.h"

#include "contracts/TCertificateSet.h"
#include "contracts/TContractSet.h"
#include "data/SchemaDef.h"

namespace {

using namespace SchemaDef;

TTableDef ContractsTable()
{
    TTableDef t = TContractSet::Definition().Table();
    index(t, {"EmpId"});
    return t;
}

TTableDef CertificatesTable()
{
    TTableDef t = TCertificateSet::Definition().Table();
    index(t, {"EmpId"});
    return t;
}

} // namespace

QList<TTableDef> ContractTables()
{
    QList<TTableDef> tables{ContractsTable(), CertificatesTable()};
    for (TTableDef& t : tables) // detail records, emptied by data clearing
        t.clearing = TTableDef::Clearing::Details;
    return tables;
}
