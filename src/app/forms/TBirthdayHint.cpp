#include "app/forms/TBirthdayHint.h"

#include "personnel/TEmponSet.h"
#include "personnel/TEmponWhere.h"
#include "personnel/forms/TEmponListFrm.h"

#include <QDate>

bool TBirthdayHint::Check()
{
    const int count = TEmponSet::CountBirthdayMonth(QDate::currentDate().month());
    if (count <= 0)
        return false;
    Text = QStringLiteral("本月生日有 %1 人").arg(count);
    return true;
}

void TBirthdayHint::OpenList()
{
    TEmponWhere criteria;
    criteria.SetValue(QStringLiteral("BirthMonth"), QDate::currentDate().month());
    auto* list = ShowModuleWindow<TBirthdayHintListFrm>();
    list->Search(criteria);
    list->RegisterNavWindow();
}
