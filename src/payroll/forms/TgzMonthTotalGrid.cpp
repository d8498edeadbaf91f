/*
 * Grid of the month totals. It owns the TgzTotalByMonthSet it shows and adds a sum footer for each
 * month field. By department, the footer counts only rows whose code has no parent code.
 */
#include "payroll/forms/TgzMonthTotalGrid.h"

#include "data/TMessages.h"
#include "personnel/TDepartmentSet.h"

TgzMonthTotalGrid::TgzMonthTotalGrid(QWidget* parent) : TqmGridcx(parent)
{
    setObjectName(QStringLiteral("MonthTotalGrid1"));
    SetLayoutId(30);
    SetDataSet(&m_totals.DataSet());
    for (const QString& name : TgzTotalByMonthSet::MonthFields())
        AddSumFooter(name);
    SetFooterRowFilter([this](int row) {
        return !m_totals.ByDepartment() ||
               TDepartmentSet::ParentCode(m_totals.DataSet().Value(row, 0).toString()).isEmpty();
    });
    Guarded([this] { LoadLayout(); });
}
