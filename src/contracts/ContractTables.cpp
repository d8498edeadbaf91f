#include "contracts/ContractTables.h"

#include "data/SchemaDef.h"

namespace {

using namespace SchemaDef;

TTableDef ContractsTable()
{
    TTableDef t = table("contracts",
                        {
                            key("ContractId"),
                            rowVersion(),
                            col("EmpId", T::Integer),
                            text("ContractNo", 50),
                            text("ContractName", 50),
                            text("ContractType", 50),
                            col("Signdate", T::Date),
                            col("Validate", T::Date),
                            col("Invalidate", T::Date),
                            col("Contractmarks", T::Memo),
                        },
                        {"ContractId"});
    index(t, {"EmpId"});
    return t;
}

TTableDef CertificatesTable()
{
    TTableDef t = table("certificates",
                        {
                            key("Id"),
                            rowVersion(),
                            col("EmpId", T::Integer),
                            text("CertCode", 50),
                            text("CertName", 50),
                            text("CertOrgan", 50),
                            col("ValidateFrom", T::Date),
                            col("ValidateTo", T::Date),
                            col("Notes", T::Memo),
                            col("CertImage", T::Blob),
                        },
                        {"Id"});
    index(t, {"EmpId"});
    return t;
}

} // namespace

QList<TTableDef> ContractTables()
{
    return {ContractsTable(), CertificatesTable()};
}
