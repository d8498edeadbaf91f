/*
 * The joining register's list window. Its criteria fields write into m_where. The department
 * criterion is separate: a read-only box opens a department tree, and SetDepartment stores the
 * code and searches at once. 新建 creates a joining only after an applicant is picked. 档案 loads the
 * current row's person into the profile editor. A deletion is refused when TEmpjoinSet::HistoryOf
 * returns a reason.
 */
#include "hr/forms/TEmpjoinListFrm.h"

#include "data/TMessages.h"
#include "hr/forms/TFreemanPickFrm.h"
#include "personnel/RDept.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/TEmponSet.h"
#include "personnel/forms/TDeptTreeFra.h"
#include "personnel/forms/TEmponEditFrm.h"
#include "settings/TPickListSet.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TCriteriaFields.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

TEmpjoinListFrm::TEmpjoinListFrm(QWidget* parent)
    : TPersonEventListFrm({QStringLiteral("入职库"), QStringLiteral("EmpjoinListFrm"), 22, 29, 38}, parent)
{
    const auto pick = [](int position) { return PickLists().ChoicesByIndex(position); };
    TCriteriaFields fields(this, m_where);
    AddCriterion(QStringLiteral("应聘人"), fields.Text("Empname"));
    AddCriterion(QStringLiteral("面试日期"), fields.Date("Faceday1"));
    AddCriterion(QStringLiteral("至"), fields.Date("Faceday2"));
    AddCriterion(QStringLiteral("岗位名称"), fields.Text("Jobname"));
    AddCriterion(QStringLiteral("面试人"), fields.Choice("Faceman", pick(TPickListSet::Approvers)));
    AddCriterion(QStringLiteral("备    注"), fields.Text("Joinmarks"));
    AddCriterion(QStringLiteral("入职日期"), fields.Date("Joindate1"));
    AddCriterion(QStringLiteral("至"), fields.Date("Joindate2"));
    // The box is read-only and watched by this window's event filter, so focusing or clicking it
    // opens the department tree instead of taking typed text.
    m_dept = new QLineEdit(this);
    m_dept->setObjectName(QStringLiteral("edtJoinDeptPath1"));
    m_dept->setReadOnly(true);
    m_dept->installEventFilter(this);
    AddCriterion(QStringLiteral("聘用部门"), m_dept);
    // The department box shows a criterion's text of its own: 重置 empties it with the rest.
    if (auto* reset = findChild<QPushButton*>(QStringLiteral("btnReset1")))
        connect(reset, &QPushButton::clicked, m_dept, &QLineEdit::clear);
    AddCriterion(QStringLiteral("职员编号"), fields.Text("EmpCode"));
    AddCriterion(QStringLiteral("聘用方式"), fields.Choice("EmployType", pick(TPickListSet::EmployType)));
    AddCriterion(QStringLiteral("聘入职务"), fields.Choice("JoinDuty", pick(TPickListSet::Duty)));
    AddCriterion(QStringLiteral("聘用来源"), fields.Choice("ComeFrom", pick(TPickListSet::ComeFrom)));
    AddCriterion(QStringLiteral("联系电话"), fields.Text("Linktel"));
    auto* profile = new QAction(QStringLiteral("档案"), this);
    profile->setObjectName(QStringLiteral("ProfileAction1"));
    // The action is placed just before the refresh action on the toolbar.
    ToolBar()->insertAction(ToolAction(QStringLiteral("RefreshAction1")), profile);
    ConnectGuarded(profile, &QAction::triggered, this, [this] { OpenProfile(); });
    // %1 is filled from the current row's EmpName column.
    SetDeleteQuestion(QStringLiteral("\r确定要删除%1的入职信息吗? 这将取消他的在职状态!"), QStringLiteral("EmpName"));
    Start();
}

void TEmpjoinListFrm::NewRecord()
{
    // The picker starts on its first applicant. The callback opens an editor on a joining built
    // from the chosen application and answers Accepted so the picker closes. A cancelled picker
    // changes nothing.
    PickApplicant(
        -1,
        [this](const RZpapply& applicant) {
            OpenEditor(TEmpjoinSet::NewFromApplicant(applicant))->ShowNewRecord();
            return int(QDialog::Accepted);
        },
        this);
}

void TEmpjoinListFrm::OpenProfile()
{
    // An empty list has no current row to load.
    if (m_set.DataSet().IsEmpty())
        return;
    REmployee employee;
    REmpjoin employment;
    REmpimgs images;
    // If the person's records cannot be fetched, no editor is opened.
    if (!TEmponSet::FetchEmployee(m_set.CurrentId(), 0, images, employment, employee))
        return;
    auto* editor = new TEmponEditFrm();
    OpenModuleWindow(editor);
    editor->RegisterNavWindow();
    editor->LoadRecords(employee, employment, images);
}

bool TEmpjoinListFrm::CanDeleteCurrent()
{
    // An empty text allows the deletion. Any other text is shown and stops it.
    const QString refusal = TEmpjoinSet::HistoryOf(AppDatabase(), m_set.CurrentId());
    if (!refusal.isEmpty())
        ShowInfo(refusal);
    return refusal.isEmpty();
}

QString TEmpjoinListFrm::DeleteFailedMessage() const
{
    return QStringLiteral("操作失败, 数据不完整或其它未知原因.");
}

void TEmpjoinListFrm::SetDepartment(const QString& code)
{
    // An empty code sets a null value, which removes the department criterion.
    m_where.SetValue(QStringLiteral("JoinDeptId"), code.isEmpty() ? QVariant() : QVariant(code));
    m_dept->setText(code.isEmpty() ? QString() : Departments().PathOf(code));
    Query();
}

void TEmpjoinListFrm::ShowDeptDropDown()
{
    // The tree is created on first use only. Its parent is the top-level window, so it can appear
    // over the other criteria.
    if (!m_dropDown) {
        m_dropDown = new TDeptTreeFra(window());
        m_dropDown->hide();
        m_dropDown->OnPick = [this](const RDept& dept) {
            SetDepartment(dept.Code);
            return 1;
        };
        m_dropDown->OnClear = [this] {
            SetDepartment(QString());
            return true;
        };
    }
    // Places the tree just under the box, in window coordinates, overlapping the box's bottom edge
    // by one pixel.
    m_dropDown->move(m_dept->mapTo(window(), QPoint(0, m_dept->height() - 1)));
    m_dropDown->raise();
    m_dropDown->show();
    m_dropDown->setFocus();
}

bool TEmpjoinListFrm::eventFilter(QObject* watched, QEvent* event)
{
    // The tree opens only when it is not already showing, so a click while it is open does not
    // reopen it. The event still passes on to the base filter.
    if (watched == m_dept && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) &&
        (!m_dropDown || m_dropDown->isHidden()))
        Guarded([this] { ShowDeptDropDown(); });
    return TListFrm::eventFilter(watched, event);
}
