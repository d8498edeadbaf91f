/*
 * The applicant list builds its search criteria and adds an 入职 action to both the toolbar and the
 * grid popup. It opens applicant editors that save, step and delete through this list's store. A
 * new record first asks for a job in the modal picker. Editing reads the current applicant's
 * person, application and images from the store and loads them into a fresh editor. Both paths go
 * through OpenApplicantEditor.
 */
#include "hr/forms/TZpapplyListFrm.h"

#include "hr/TEmpjoinSet.h"
#include "hr/forms/TEmpjoinEditFrm.h"
#include "hr/forms/TEmpjoinListFrm.h"
#include "hr/forms/TZpapplyEditFrm.h"
#include "hr/forms/TZpjobListFrm.h"
#include "hr/forms/TZpjobPickFrm.h"
#include "settings/TPickListSet.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TCriteriaFields.h"
#include "ui/forms/TqmGridcx.h"
#include "ui/forms/TqmPopupMenu.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

TZpapplyListFrm::TZpapplyListFrm(QWidget* parent)
    : TEntityListFrm({QStringLiteral("应聘库"), QStringLiteral("ZpapplyListFrm"), 20, 27, 38}, parent)
{
    // The interviewer and checker choices come from the same approvers pick list, read once here
    // for both criteria.
    const QStringList approvers = PickLists().ChoicesByIndex(TPickListSet::Approvers);
    TCriteriaFields fields(this, m_where);
    AddCriterion(QStringLiteral("应聘人"), fields.Text("EmpName"));
    AddCriterion(QStringLiteral("面试日期"), fields.Date("Faceday1"));
    AddCriterion(QStringLiteral("至"), fields.Date("Faceday2"));
    AddCriterion(QStringLiteral("岗位名称"), fields.Text("JobName"));
    AddCriterion(QStringLiteral("面试人"), fields.Choice("Faceman", approvers));
    AddCriterion(QStringLiteral("备    注"), fields.Text("Notes"));
    AddCriterion(QStringLiteral("审核日期"), fields.Date("Checkday1"));
    AddCriterion(QStringLiteral("至"), fields.Date("Checkday2"));
    AddCriterion(QStringLiteral("面试结果"), fields.Text("FaceResult"));
    AddCriterion(QStringLiteral("面试内容"), fields.Text("FaceContent"));
    AddCriterion(QStringLiteral("审核人"), fields.Choice("Checkman", approvers));
    AddCriterion(QStringLiteral("审核意见"), fields.Text("CheckWords"));
    auto* join = new QAction(QStringLiteral("入职"), this);
    join->setObjectName(QStringLiteral("JoinAction1"));
    // insertAction places 入职 before the refresh action, so it sits ahead of it on the toolbar.
    ToolBar()->insertAction(ToolAction(QStringLiteral("RefreshAction1")), join);
    ConnectGuarded(join, &QAction::triggered, this, [this] { JoinCurrent(); });
    // The grid's popup: 添加, 修改, then 入职 between separators.
    Grid()->PopupMenuQm()->AddActionItem(join, 3);
    Grid()->PopupMenuQm()->InsertSeparator(4);
    AddSettingsItem(QStringLiteral("招聘项目"), [] { ShowModuleWindow<TZpjobListFrm>(); });
    AddSettingsItem(QStringLiteral("入职库"), [] { ShowModuleWindow<TEmpjoinListFrm>(); });
    SetDeleteQuestion(QStringLiteral("\r您确定要删除 %1 吗?\t"), QStringLiteral("EmpName"));
    // Start comes last, after every criterion and action is in place.
    Start();
}

void TZpapplyListFrm::NewRecord()
{
    // A cancelled picker gives no job, and then no editor opens at all.
    const std::optional<RZpjob> job = PickedJob(this);
    if (!job)
        return;
    OpenApplicantEditor()->ShowNewApplicant(*job);
}

TZpapplyEditFrm* TZpapplyListFrm::OpenApplicantEditor()
{
    // The editor gets operations bound to this list's store and this window.
    auto* editor = new TZpapplyEditFrm(TZpapplyEditFrm::OperationsOf(m_set, this));
    OpenModuleWindow(editor);
    // The editor is registered for navigation only after it has been opened as a module window.
    editor->RegisterNavWindow();
    return editor;
}

void TZpapplyListFrm::EditCurrent()
{
    // An empty list has no current row to read, so nothing opens.
    if (m_set.DataSet().IsEmpty())
        return;
    REmployee employee;
    RZpapply apply;
    REmpimgs images;
    m_set.ReadApplicant(employee, apply, images);
    OpenApplicantEditor()->LoadRecords(employee, apply, images);
}

void TZpapplyListFrm::JoinCurrent()
{
    // Only an application with a positive Id, one already saved, opens a joining editor. Anything
    // else does nothing.
    if (const RZpapply apply = CurrentRecord(); apply.Id > 0)
        TEmpjoinEditFrm::OpenNew(apply);
}
