#pragma once

#include "personnel/REmpjoin.h"
#include "personnel/REmployee.h"
#include "personnel/forms/TEmpPickFrm.h"
#include "security/TOperator.h"
#include "ui/forms/TEntityEditFrm.h"
#include "ui/forms/TFormGrid.h"

#include <optional>
#include <utility>

// The editor of one event of an employee on the job (a dimission, a post move, a vacation):
// a new event is of the employee a list handed in, else of one picked when 新建 is pressed,
// and starts with the person's key, 档案号 and name.
template <typename Set, typename R> class TPersonEventEditFrm : public TEntityEditFrm<Set, R>
{
public:
    using TEntityEditFrm<Set, R>::TEntityEditFrm;

    // A new event of that employee, shown changed and ready to fill in.
    void LoadEmployee(const REmployee& employee, const REmpjoin& employment)
    {
        m_picked = {employee, employment};
        this->NewRecord();
    }

protected:
    // The person's 档案号 and 姓名, shown read-only in the grid's next two places.
    void AddPersonBoxes(TFormGrid& grid)
    {
        this->m_binding.Show(grid.Add(QStringLiteral("档案号"), grid.ReadOnly("edtEmpCode1")), &R::EmpCode);
        this->m_binding.Show(grid.Add(QStringLiteral("姓名"), grid.ReadOnly("edtEmpName1")), &R::EmpName);
    }
    // A blank record of the employee handed in, else of one picked now (after checking the
    // right to add, -1 for none); nothing when the picker was given up.
    std::optional<std::pair<REmployee, REmpjoin>> StartForEmployee(int newRight = -1)
    {
        if (!m_picked) {
            if (newRight >= 0)
                CurrentOperator().CheckRight(newRight);
            m_picked = PickedEmployee(this);
            if (!m_picked)
                return std::nullopt;
        }
        const auto picked = std::exchange(m_picked, std::nullopt);
        R& record = this->m_record;
        record = R{};
        record.EmpId = picked->first.Id;
        record.EmpCode = picked->second.Code;
        record.EmpName = picked->first.Name;
        return picked;
    }

private:
    std::optional<std::pair<REmployee, REmpjoin>> m_picked;
};
