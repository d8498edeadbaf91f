#include "app/forms/TContractHint.h"

#include "contracts/TContractSet.h"
#include "contracts/TContractWhere.h"
#include "contracts/forms/TContractHintFrm.h"

bool TContractHint::Check()
{
    TContractWhere criteria;
    criteria.SetValue(QStringLiteral("InvalidHint"), QStringLiteral("提醒"));
    const int count = TContractSet::CountMatching(criteria);
    if (count <= 0)
        return false;
    Text = QStringLiteral("合同到期有 %1 份").arg(count);
    return true;
}

void TContractHint::OpenList()
{
    auto* list = ShowModuleWindow<TContractHintFrm>();
    list->QueryExpiry(QStringLiteral("提醒"));
    list->RegisterNavWindow();
}
