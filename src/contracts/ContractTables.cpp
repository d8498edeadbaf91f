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
    return {ContractsTable(), CertificatesTable()};
}
