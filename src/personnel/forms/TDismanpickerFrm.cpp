#include "personnel/forms/TDismanpickerFrm.h"

#include "personnel/TEmpoffSet.h"
#include "personnel/forms/TEmpoffFinderFra.h"

#include <QDialog>

TDismanpickerFrm::TDismanpickerFrm(PickCallback onPick, QWidget* parent)
    : TFinderPickerFrm({QStringLiteral("DismanpickerFrm"), QStringLiteral("离职查找"), 11}, std::move(onPick), parent)
{
    m_finder->OnSearch = [this](TEmpoffWhere& dimission, TEmponWhere& person) {
        m_set->OpenWhere(&dimission, &person);
    };
    BuildAndOpen();
}

TDismanpickerFrm::~TDismanpickerFrm() = default;

int TDismanpickerFrm::HandOver()
{
    REmployee employee;
    REmpjoin employment;
    REmpimgs images;
    REmpjout dimission;
    m_set->ReadRecords(employee, employment, images, dimission);
    return m_onPick(employee, employment, dimission);
}

bool PickDepartedEmployee(TDismanpickerFrm::PickCallback onPick, QWidget* parent)
{
    return PickModally<TDismanpickerFrm>(std::move(onPick), parent);
}

std::optional<std::tuple<REmployee, REmpjoin, REmpjout>> PickedDepartedEmployee(QWidget* parent)
{
    std::optional<std::tuple<REmployee, REmpjoin, REmpjout>> picked;
    PickDepartedEmployee(
        [&picked](const REmployee& e, const REmpjoin& j, const REmpjout& d) {
            picked = {e, j, d};
            return int(QDialog::Accepted);
        },
        parent);
    return picked;
}
