#include "payroll/forms/TgzItemTotalGrid.h"

#include "data/TDataSet.h"
#include "data/TDatabase.h"
#include "data/TGridLayout.h"
#include "data/TMessages.h"
#include "personnel/TDepartmentSet.h"

TgzItemTotalGrid::TgzItemTotalGrid(const RgzAccount& account, QWidget* parent) : TqmGridcx(parent), m_totals(account)
{
    setObjectName(QStringLiteral("ItemTotalGrid%1").arg(account.Id));
    SetLayoutId(40000 + account.Id);
    SetDataSet(&m_totals.DataSet());
    const TDataSet& ds = m_totals.DataSet();
    for (int f = 2; f < ds.FieldCount(); ++f)
        AddSumFooter(ds.Field(f)->FieldName());
    SetFooterRowFilter([this](int row) {
        return !m_totals.ByDepartment() ||
               TDepartmentSet::ParentCode(m_totals.DataSet().Value(row, 0).toString()).isEmpty();
    });
    Guarded([this] {
        if (!LoadLayout())
            LoadSheetLayout();
    });
}

void TgzItemTotalGrid::LoadSheetLayout()
{
    bool found = false;
    QString text = TGridLayout::Load(AppDatabase(), 20000 + Account().Id, &found);
    if (!found)
        return;
    // The sheet shows a formula item's computed copy f<Id>c and hides its stored f<Id>: here
    // the item's one column takes the shown copy's place.
    QStringList lines;
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QString name = line.section(QLatin1Char('='), 0, 0);
        if (name.endsWith(QLatin1Char('c')) && name.startsWith(QLatin1Char('f')))
            lines << name.chopped(1) + QLatin1Char('=') + line.section(QLatin1Char('='), 1);
        else if (!text.contains(QStringLiteral("\r\n%1c=").arg(name)) && !text.startsWith(name + QStringLiteral("c=")))
            lines << line;
    }
    ApplyLayout(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // The object's name and the total are not on the sheet: they stay shown, first and last;
    // the object's code keeps its place at the front, shown as the layout says.
    QList<TGridColumn> items;
    QList<TGridColumn> head;
    QList<TGridColumn> tail;
    for (TGridColumn c : Columns()) {
        if (c.field == QLatin1String("ObjectId")) {
            head << c;
        } else if (c.field == QLatin1String("ObjectName")) {
            c.visible = true;
            head << c;
        } else if (c.field == QLatin1String("Amount")) {
            c.visible = true;
            tail << c;
        } else {
            items << c;
        }
    }
    SetColumns(head + items + tail);
}
