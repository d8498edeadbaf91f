#include "personnel/forms/TEmpPickFrm.h"

#include "personnel/TEmponSet.h"
#include "personnel/TEmponWhere.h"
#include "personnel/forms/TFinderFra.h"

TEmpPickFrm::TEmpPickFrm(PickCallback onPick, QWidget* parent)
    : TFinderPickerFrm({QStringLiteral("EmpPickFrm"), QStringLiteral("在职查找"), 13}, std::move(onPick), parent)
{
    m_finder->OnSearch = [this](TEmponWhere& criteria) { m_set->OpenWhere(&criteria); };
    BuildAndOpen();
}

TEmpPickFrm::~TEmpPickFrm() = default;

int TEmpPickFrm::HandOver()
{
    REmployee employee;
    REmpjoin employment;
    REmpimgs images;
    m_set->ReadRecords(employee, employment, images);
    return m_onPick(employee, employment);
}

bool PickEmployee(TEmpPickFrm::PickCallback onPick, QWidget* parent)
{
    return PickModally<TEmpPickFrm>(std::move(onPick), parent);
}

std::optional<std::pair<REmployee, REmpjoin>> PickedEmployee(QWidget* parent)
{
    std::optional<std::pair<REmployee, REmpjoin>> picked;
    PickEmployee(
        [&picked](const REmployee& employee, const REmpjoin& employment) {
            picked = {employee, employment};
            return int(QDialog::Accepted);
        },
        parent);
    return picked;
}
