#include "hr/forms/TZpjobPickFrm.h"

#include "hr/TZpjobWhere.h"

TZpjobPickFrm::TZpjobPickFrm(PickCallback onPick, QWidget* parent)
    : TStorePickerFrm({QStringLiteral("ZpjobPickFrm"), QStringLiteral("招聘项目"), 19}, std::move(onPick), parent)
{
    TZpjobWhere every;
    m_set.Open(&every);
    BuildOverStore();
}

bool PickJob(TZpjobPickFrm::PickCallback onPick, QWidget* parent)
{
    return PickModally<TZpjobPickFrm>(std::move(onPick), parent);
}
