#include "app/forms/TCertificateHint.h"

#include "contracts/TCertificateSet.h"
#include "contracts/TCertificateWhere.h"
#include "contracts/forms/TCertificateHintFrm.h"

bool TCertificateHint::Check()
{
    TCertificateWhere criteria;
    criteria.SetValue(QStringLiteral("ValidHint"), QStringLiteral("提醒"));
    const int count = TCertificateSet::CountMatching(criteria);
    if (count <= 0)
        return false;
    Text = QStringLiteral("证照到期有 %1 份").arg(count);
    return true;
}

void TCertificateHint::OpenList()
{
    auto* list = ShowModuleWindow<TCertificateHintFrm>();
    list->QueryValidity(QStringLiteral("提醒"));
    list->RegisterNavWindow();
}
