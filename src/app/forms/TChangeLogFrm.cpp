/*
 * Builds the read-only change-log list: search criteria bound to m_where, the inherited grid over
 * m_set, and a three-column table under it that shows the selected entry's field changes. Whenever
 * the grid's selection changes or its data set is reopened, ShowChanges rebuilds that table from
 * m_set's current entry. While it does so, department codes are shown with their present names.
 * The new, edit and delete tool actions are hidden, and the matching overrides do nothing.
 */
#include "app/forms/TChangeLogFrm.h"

#include "data/TDatabase.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TCriteriaFields.h"
#include "ui/forms/TqmGridcx.h"

#include <QAction>
#include <QHeaderView>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Collects the first column of every returned row, in query order; a query with no rows gives an
// empty list.
QStringList ChangeLogColumnValues(const QString& sql)
{
    QStringList values;
    QSqlQuery q = AppDatabase().OpenQuery(sql);
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// A department's code with its name as named now ("0102 销售部"), so that a move reads plainly.
QString WithDepartmentName(const QString& field, const QString& value)
{
    // Only DutyDeptId and DeptId (in any letter case) are looked up; compare returns nonzero on a
    // mismatch, so any other field, or an empty value, comes back unchanged.
    if (value.isEmpty() || (field.compare(QStringLiteral("DutyDeptId"), Qt::CaseInsensitive) &&
                            field.compare(QStringLiteral("DeptId"), Qt::CaseInsensitive)))
        return value;
    QSqlQuery q = AppDatabase().OpenQuery(QStringLiteral("select Name from department where Code=:Code"),
                                          {DBParam("Code", value)});
    // A code with no department row stays bare: "0999" is shown as "0999".
    return q.next() ? value + QLatin1Char(' ') + q.value(0).toString() : value;
}

} // namespace

TChangeLogFrm::TChangeLogFrm(QWidget* parent)
    : TListFrm({QStringLiteral("操作日志"), QStringLiteral("ChangeLogFrm"), 39, 39, -1}, m_set, m_where, parent)
{
    TCriteriaFields fields(this, m_where);
    AddCriterion(QStringLiteral("日期从"), fields.Date("At1", "edtAt1"));
    AddCriterion(QStringLiteral("到"), fields.Date("At2", "edtAt2"));
    // The operator and table choices are filled once here, so operators or tables added later
    // appear only when the form is built again.
    AddCriterion(QStringLiteral("操 作 员"),
                 fields.Choice("LoginId",
                               ChangeLogColumnValues(QStringLiteral("select LoginId from operator order by LoginId")),
                               "cbLoginId1"));
    AddCriterion(QStringLiteral("职员"), fields.Text("Person", "edtPerson1"));
    AddCriterion(QStringLiteral("数 据 表"),
                 fields.Choice("TableName",
                               ChangeLogColumnValues(
                                   QStringLiteral("select distinct TableName from changelog order by TableName")),
                               "cbTableName1"));
    AddCriterion(QStringLiteral("操    作"), fields.Choice("Operation", TChangeLog::ActionTexts(), "cbOperation1"));
    // The log is only read here.
    for (const char* name : {"NewAction1", "EditAction1", "DeleteAction1"})
        if (QAction* action = ToolAction(QString::fromLatin1(name)))
            action->setVisible(false);

    m_changes = new QTableWidget(0, 3, this);
    m_changes->setObjectName(QStringLiteral("ChangesGrid1"));
    m_changes->setHorizontalHeaderLabels({QStringLiteral("字段"), QStringLiteral("原值"), QStringLiteral("新值")});
    m_changes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_changes->horizontalHeader()->setStretchLastSection(true);
    m_changes->verticalHeader()->setVisible(false);
    m_changes->setMinimumHeight(120);
    if (auto* column = qobject_cast<QVBoxLayout*>(layout()))
        column->addWidget(m_changes);
    // Both signals lead to ShowChanges, so the field table follows the current entry after a move
    // and after a requery.
    ConnectGuarded(Grid(), &TqmGridcx::SelectionChanged, this, [this] { ShowChanges(); });
    ConnectGuarded(Grid(), &TqmGridcx::DataSetReopened, this, [this] { ShowChanges(); });
    Start();
    // Filled once here so the table shows the entry that is current after Start, without waiting
    // for a signal.
    ShowChanges();
}

void TChangeLogFrm::ShowChanges()
{
    const QList<TChangeLog::TFieldChange> changes = m_set.CurrentChanges();
    // Setting the row count first drops rows left over from a longer previous entry; an entry with
    // no changes leaves the table empty.
    m_changes->setRowCount(int(changes.size()));
    for (int row = 0; row < changes.size(); ++row) {
        const TChangeLog::TFieldChange& c = changes[row];
        int column = 0;
        // Each row is field, old value, new value, in the header's order; a department field costs
        // one query for each non-empty value.
        for (const QString& text :
             {c.field, WithDepartmentName(c.field, c.oldValue), WithDepartmentName(c.field, c.newValue)})
            m_changes->setItem(row, column++, new QTableWidgetItem(text));
    }
}
