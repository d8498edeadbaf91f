/*
 * Shows one month of pay sheets, one tab per salary account set in use, and carries out the month
 * commands on them: open, create, delete, lock or unlock, save, cancel, step and refresh, plus
 * adding and removing employees, printing, the bank list export and pay slips. Every month change
 * goes through ShowMonth, which first runs MayDropEdits so unsaved tabs are saved or given up,
 * then reads the stored lock flag and loads all grids. ApplyLockState then sets the caption and
 * turns editing and the unlocked-only actions on or off. UpdateActions keeps 保存, 取消 and the hint
 * in step with the current tab.
 */
#include "payroll/forms/TgzAccountableFrm.h"

#include "data/TDataSet.h"
#include "data/TEntitySet.h"
#include "data/TField.h"
#include "data/TMessageHandler.h"
#include "data/TMessages.h"
#include "data/TRecordConflict.h"
#include "payroll/TgzAccountSet.h"
#include "payroll/TgzAccountableSet.h"
#include "payroll/TgzBankList.h"
#include "payroll/TgzMonthSet.h"
#include "payroll/TgzPaySlips.h"
#include "payroll/TgzReportTemplates.h"
#include "payroll/forms/PayrollWindowParts.h"
#include "payroll/forms/TgzMonthNewFrm.h"
#include "payroll/forms/TgzMonthOpenFrm.h"
#include "payroll/forms/TgzSheetGrid.h"
#include "personnel/forms/TDismanpickerFrm.h"
#include "personnel/forms/TEmpPickFrm.h"
#include "security/TOperator.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TDirPickerFrm.h"
#include "ui/forms/TExportActions.h"
#include "ui/forms/TGridToolMenus.h"
#include "ui/forms/TStoredValuesDlg.h"
#include "ui/forms/TqmPopupMenu.h"

#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kEditRight = 46;
constexpr int kDeleteRight = 47;
constexpr int kLockRight = 48;

} // namespace

// Shows the window only when at least one set is in use. Without one, no tab would exist and
// CurrentSheet would have no page to return.
TgzAccountableFrm* TgzAccountableFrm::Open()
{
    bool anySet = false;
    TgzAccountSet::AccountsInUse(&anySet);
    if (!anySet) {
        ShowInfo(QStringLiteral("\r\n请先至少设置一个工资账套再打开."));
        return nullptr;
    }
    return ShowModuleWindow<TgzAccountableFrm>();
}

// Builds the layout, then one TgzSheetGrid tab per account in use, in the order AccountsInUse
// returns them. The toolbar is built after the tabs, and the current month is shown last, so every
// grid and action exists when ApplyLockState touches them.
TgzAccountableFrm::TgzAccountableFrm(QWidget* parent) : TBasicFrm(parent)
{
    setObjectName(QStringLiteral("gzAccountableFrm"));
    auto* layout = BuildToolBarColumn(m_toolBar);
    m_title = NewSubjectLabel(this, QString(), QStringLiteral("lblMonth1"));
    m_title->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(m_title);
    m_tabs = AddSetTabs(layout, this);
    m_hint = new QLabel(this);
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setObjectName(QStringLiteral("lblHint1"));
    m_hint->setWordWrap(true);
    m_progress = AddHintAndProgressRow(layout, m_hint);

    // Each grid's modified and recalculated signals refresh the actions. Its popup additions are
    // collected in m_popupUnlockedOnly so ApplyLockState can disable them on a locked month.
    for (const RgzAccount& account : TgzAccountSet::AccountsInUse()) {
        auto* grid = new TgzSheetGrid(account, m_tabs);
        m_tabs->addTab(grid, account.AcountName);
        ConnectGuarded(grid, &TgzSheetGrid::ModifiedChanged, this, [this] { UpdateActions(); });
        ConnectGuarded(grid, &TgzSheetGrid::Recalculated, this, [this] { UpdateActions(); });
        // Long sheet work reports into the shared progress bar. SaveSheetOf hides it again.
        grid->Sheet().OnProgress = ShowProgressOn(m_progress);
        // The grid's popup menu: 去除 at the top, the two additions at the end.
        TqmPopupMenu* popup = grid->PopupMenuQm();
        popup->InsertSeparator(0);
        m_popupUnlockedOnly << popup->AddMenuItem(QStringLiteral("去除"), true, [this] { RemoveEmployee(); });
        popup->InsertSeparator();
        m_popupUnlockedOnly << popup->AddMenuItem(QStringLiteral("从离职库中添加"), false,
                                                  [this] { AddFromDeparted(); });
        m_popupUnlockedOnly << popup->AddMenuItem(QStringLiteral("从在职库中添加"), false, [this] { AddFromOnJob(); });
    }
    BuildToolBar();
    ConnectGuarded(m_tabs, &QTabWidget::currentChanged, this, [this] { UpdateActions(); });
    const QDate today = QDate::currentDate();
    // Opens today's month on construction. Guarded keeps a failure in loading from escaping the
    // constructor.
    Guarded([this, today] { ShowMonth(today.year(), today.month()); });
    UpdateActions();
}

// Wires every toolbar command to its method. It also records which actions a locked month must
// disable: m_unlockedOnly and, separately, m_remove and m_lock, which ApplyLockState also ties to
// whether the month exists.
void TgzAccountableFrm::BuildToolBar()
{
    QAction* open = AddToolAction(m_toolBar, QStringLiteral("打开"), "OpenAction1");
    QAction* create = AddToolAction(m_toolBar, QStringLiteral("新建"), "NewAction1");
    QAction* remove = AddToolAction(m_toolBar, QStringLiteral("删除"), "DeleteAction1");
    m_remove = remove;
    m_lock = AddToolAction(m_toolBar, QStringLiteral("锁定"), "tbLock1");
    m_toolBar->addSeparator();
    m_save = AddToolAction(m_toolBar, QStringLiteral("保存"), "SaveAction1");
    m_cancel = AddToolAction(m_toolBar, QStringLiteral("取消"), "CancelAction1");
    m_toolBar->addSeparator();
    QAction* previous = AddToolAction(m_toolBar, QStringLiteral("上月"), "PrevAction1");
    QAction* next = AddToolAction(m_toolBar, QStringLiteral("下月"), "NextAction1");
    QAction* refresh = AddToolAction(m_toolBar, QStringLiteral("刷新"), "RefreshAction1");
    m_toolBar->addSeparator();
    QAction* people = AddToolAction(m_toolBar, QStringLiteral("人员"), "EmployeeAction1");
    QAction* exportAction = AddToolAction(m_toolBar, QStringLiteral("导出"), "ExportAction1");
    QAction* settings = AddToolAction(m_toolBar, QStringLiteral("设置"), "SettingsAction1");
    QAction* print = AddToolAction(m_toolBar, QStringLiteral("打印"), "PrintAction1");
    QAction* slips = AddToolAction(m_toolBar, QStringLiteral("工资条"), "PaySlipAction1");
    m_toolBar->addSeparator();
    QAction* close = AddToolAction(m_toolBar, QStringLiteral(" 退出 "), "CloseAction1");

    auto* peopleMenu = new QMenu(this);
    QAction* removeEmployee = peopleMenu->addAction(QStringLiteral("去除"));
    removeEmployee->setObjectName(QStringLiteral("RemoveEmployeeAction1"));
    peopleMenu->addSeparator();
    QAction* fromDeparted = peopleMenu->addAction(QStringLiteral("从离职库中添加"));
    fromDeparted->setObjectName(QStringLiteral("AddEmployeeFromDislistAction1"));
    QAction* fromOnJob = peopleMenu->addAction(QStringLiteral("从在职库中添加"));
    fromOnJob->setObjectName(QStringLiteral("AddEmployeeFromOnlistAction1"));
    people->setMenu(peopleMenu);
    // The grid export and settings menus always act on whichever tab is current when used, not the
    // one current now.
    AttachGridMenus(m_toolBar, exportAction, settings, this, [this] { return CurrentSheet(); });
    // The bank's list of the month's net pay, beside the grid's own exports.
    QAction* bankList = new QAction(QStringLiteral("代发工资清单..."), this);
    bankList->setObjectName(QStringLiteral("BankListAction1"));
    // The bank list is added only when AttachGridMenus gave the export action a menu. Otherwise it
    // has no entry.
    if (QMenu* exportMenu = exportAction->menu()) {
        exportMenu->addSeparator();
        exportMenu->addAction(bankList);
    }
    ConnectGuarded(bankList, &QAction::triggered, this, [this] { ExportBankList(); });
    // Pay slips: strips to cut, a slip a page, or a PDF for each employee.
    auto* slipMenu = new QMenu(this);
    auto slipItem = [&](const QString& text, const char* name, std::function<void()> run) {
        QAction* a = slipMenu->addAction(text);
        a->setObjectName(QLatin1String(name));
        ConnectGuarded(a, &QAction::triggered, this, std::move(run));
    };
    slipItem(QStringLiteral("打印工资条 (裁条, 每页多张)..."), "SlipStripsAction1",
             [this] { PrintPaySlips(TgzPaySlips::kStripGroup); });
    slipItem(QStringLiteral("打印工资条 (每页一张)..."), "SlipPagesAction1",
             [this] { PrintPaySlips(TgzPaySlips::kPageGroup); });
    slipMenu->addSeparator();
    slipItem(QStringLiteral("工资条存为 PDF (每人一个文件)..."), "SlipPdfsAction1", [this] { SavePaySlipPdfs(); });
    slips->setMenu(slipMenu);
    // InstantPopup makes a click on these buttons open their menu at once, since 人员 and 工资条 have
    // no action of their own.
    if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(slips)))
        button->setPopupMode(QToolButton::InstantPopup);
    if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(people)))
        button->setPopupMode(QToolButton::InstantPopup);

    ConnectGuarded(open, &QAction::triggered, this, [this] { OpenMonth(); });
    ConnectGuarded(create, &QAction::triggered, this, [this] { NewMonth(); });
    ConnectGuarded(remove, &QAction::triggered, this, [this] { DeleteMonth(); });
    // Toggles, so the same button locks an unlocked month and unlocks a locked one, its text being
    // set by ApplyLockState.
    ConnectGuarded(m_lock, &QAction::triggered, this, [this] { SetLocked(!m_locked); });
    ConnectGuarded(m_save, &QAction::triggered, this, [this] { Save(); });
    ConnectGuarded(m_cancel, &QAction::triggered, this, [this] { CancelChanges(); });
    ConnectGuarded(previous, &QAction::triggered, this, [this] { StepMonth(-1); });
    ConnectGuarded(next, &QAction::triggered, this, [this] { StepMonth(1); });
    ConnectGuarded(refresh, &QAction::triggered, this, [this] { Refresh(); });
    ConnectGuarded(removeEmployee, &QAction::triggered, this, [this] { RemoveEmployee(); });
    ConnectGuarded(fromDeparted, &QAction::triggered, this, [this] { AddFromDeparted(); });
    ConnectGuarded(fromOnJob, &QAction::triggered, this, [this] { AddFromOnJob(); });
    ConnectGuarded(print, &QAction::triggered, this, [this] { Print(); });
    connect(close, &QAction::triggered, this, &TaFrm::CloseWindow);
    m_unlockedOnly = {remove, removeEmployee, fromDeparted, fromOnJob};
}

// Shared by both pay slip commands. It returns null after telling the user when no tab exists, the
// month is not stored, or the current set has no people that month. Unsaved edits only draw a
// notice, because the slips are read from the stored data.
std::unique_ptr<TgzPaySlips> TgzAccountableFrm::OpenPaySlips()
{
    TgzSheetGrid* grid = CurrentSheet();
    if (!grid || !TgzMonthSet::MonthExists(m_year, m_month)) {
        ShowInfo(QStringLiteral("没有打开的工资月份"));
        return {};
    }
    if (grid->Modified())
        ShowInfo(QStringLiteral("工资表有未保存的修改, 工资条按已保存的数据生成."));
    auto slips = std::make_unique<TgzPaySlips>();
    if (slips->Open(grid->Account(), m_year, m_month) == 0) {
        ShowInfo(QStringLiteral("该月的\"%1\"工资表中没有人员").arg(grid->Account().AcountName));
        return {};
    }
    return slips;
}

// Does nothing without a print hook. The group picks the layout (strips or a slip a page), and no
// column list is passed.
void TgzAccountableFrm::PrintPaySlips(int group)
{
    if (!PrintHook())
        return;
    if (const auto slips = OpenPaySlips())
        PrintHook()(group, {&slips->Slips().DataSet()}, {});
}

void TgzAccountableFrm::SavePaySlipPdfs()
{
    const auto slips = OpenPaySlips();
    if (!slips)
        return;
    // An empty folder means the picker was cancelled. The message then reports how many PDF files
    // WritePdfs wrote.
    const QString folder = TDirPickerFrm::PickDirectory(QString(), this);
    if (folder.isEmpty())
        return;
    const int written = slips->WritePdfs(TgzPaySlips::PageTemplate(), folder);
    ShowInfo(QStringLiteral("已保存 %1 个工资条 PDF 文件到 %2").arg(written).arg(QDir::toNativeSeparators(folder)));
}

// Builds the bank list from the stored net pay of the current set's month. It refuses without a
// stored month or without people.
void TgzAccountableFrm::ExportBankList()
{
    TgzSheetGrid* grid = CurrentSheet();
    if (!grid || !TgzMonthSet::MonthExists(m_year, m_month)) {
        ShowInfo(QStringLiteral("没有打开的工资月份"));
        return;
    }
    if (grid->Modified())
        ShowInfo(QStringLiteral("工资表有未保存的修改, 清单按已保存的实发金额生成."));
    TgzBankList list;
    list.Open(grid->Account().Id, m_year, m_month);
    if (list.Count() == 0) {
        ShowInfo(QStringLiteral("该月的\"%1\"工资表中没有人员").arg(grid->Account().AcountName));
        return;
    }
    // The suggested file name carries the set name, year and month. For set 甲 in month 3 it ends
    // in "-甲-…年3月".
    const QString file = ChooseSaveFile(
        this, QStringLiteral("Excel 工作簿(*.xlsx);;CSV 文件(*.csv)"), QStringLiteral("xlsx"),
        QStringLiteral("代发工资清单-%1-%2年%3月").arg(grid->Account().AcountName).arg(m_year).arg(m_month));
    if (file.isEmpty())
        return;
    // Only a name ending in .csv, in any case, is written as CSV. Every other name is written as
    // an xlsx workbook.
    if (file.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        list.WriteCsv(file);
    else
        list.WriteXlsx(file);
    const QString result = QStringLiteral("代发工资清单已导出: %1 人, 实发合计 %2 元.")
                               .arg(list.Count())
                               .arg(TField::AmountText(list.Total(), 2));
    // When some employees have no bank account, the summary becomes a warning, with their names,
    // one per line, in the details.
    if (const QStringList missing = list.WithoutAccount(); !missing.isEmpty())
        MessageHandler()->InformDetails(
            TMessageHandler::Kind::Warning,
            result +
                QStringLiteral("\r\n其中 %1 人没有工资帐号 (名单见详细信息), 请补填后再交银行.").arg(missing.size()),
            missing.join(QLatin1Char('\n')));
    else
        ShowInfo(result);
}

QList<TgzSheetGrid*> TgzAccountableFrm::Sheets() const
{
    return TabPages<TgzSheetGrid>(m_tabs);
}

// The cast holds because the constructor adds only TgzSheetGrid pages. With no tabs, currentWidget
// gives null and so does this.
TgzSheetGrid* TgzAccountableFrm::CurrentSheet() const
{
    return static_cast<TgzSheetGrid*>(m_tabs->currentWidget());
}

// Returns true at once when no tab is modified. 否 returns true without saving, which leaves the
// grids flagged as modified. On 是 the edit right is checked, then the modified grids are saved in
// tab order. The first failed save stops the loop and returns false, and the sheets saved before
// it stay saved.
bool TgzAccountableFrm::MayDropEdits()
{
    // As the editors ask: 是 saves, 否 gives the edits up, 取消 stays.
    QList<TgzSheetGrid*> modified;
    for (TgzSheetGrid* grid : Sheets())
        if (grid->Modified())
            modified << grid;
    if (modified.isEmpty())
        return true;
    const auto answer = MessageHandler()->AskYesNoCancel(TMessageHandler::Kind::Question,
                                                         QStringLiteral("\r\n工资表已修改, 是否保存?"));
    if (answer == TMessageHandler::Answer::Cancel)
        return false;
    if (answer == TMessageHandler::Answer::No)
        return true;
    CurrentOperator().CheckRight(kEditRight);
    for (TgzSheetGrid* grid : modified) {
        if (!SaveSheetOf(grid))
            return false;
        grid->SetModified(false);
    }
    return true;
}

// The lock flag is read from storage before the grids load, so each grid is told whether to show
// the month as locked.
bool TgzAccountableFrm::ShowMonth(int year, int month)
{
    if (!MayDropEdits())
        return false;
    m_year = year;
    m_month = month;
    m_locked = TgzMonthSet::IsMonthLocked(year, month);
    for (TgzSheetGrid* grid : Sheets())
        grid->ShowMonth(year, month, m_locked);
    ApplyLockState();
    return true;
}

// For month 3 of a locked year Y the caption reads "Y年3月工资表(锁定)". The same text goes to the window
// title, the label and the navigation entry.
void TgzAccountableFrm::ApplyLockState()
{
    QString caption = QStringLiteral("%1年%2月工资表").arg(m_year).arg(m_month);
    if (m_locked)
        caption += QStringLiteral("(锁定)");
    setWindowTitle(caption);
    m_title->setText(caption);
    RenameNavEntry(caption);
    m_lock->setText(m_locked ? QStringLiteral("解锁") : QStringLiteral("锁定"));
    for (TgzSheetGrid* grid : Sheets())
        grid->SetEditing(!m_locked);
    for (QAction* a : m_unlockedOnly)
        a->setEnabled(!m_locked);
    for (QAction* a : m_popupUnlockedOnly)
        a->setEnabled(!m_locked);
    // Deleting or locking needs a month to act on.
    const bool exists = TgzMonthSet::MonthExists(m_year, m_month);
    m_remove->setEnabled(exists && !m_locked);
    m_lock->setEnabled(exists);
    UpdateActions();
}

// Depends on the current tab only, and is re-run on tab changes and grid signals.
void TgzAccountableFrm::UpdateActions()
{
    TgzSheetGrid* grid = CurrentSheet();
    const bool modified = grid && grid->Modified();
    // Values computed anew (a formula changed since the month was saved) can be stored too.
    const int anew = grid && !m_locked ? grid->Sheet().RowsComputedAnew() : 0;
    m_save->setEnabled(modified || anew > 0);
    m_cancel->setEnabled(modified);
    QString hint = QStringLiteral(" 提示: 回车跳格,上下键换行,计算项目不允许修改.");
    // The recompute notice replaces the key hint only when there are no edits. The zero-division
    // notice is appended in either case.
    if (anew > 0 && !modified)
        hint =
            QStringLiteral(" 有 %1 人的计算结果与保存的不同 (公式或项目已修改): 按\"保存\"重新计算并保存.").arg(anew);
    if (const QString zero = grid ? grid->Sheet().ZeroDivisionNotice() : QString(); !zero.isEmpty())
        hint += QStringLiteral(" ") + zero;
    m_hint->setText(hint);
}

// Starts the chooser on the shown month. Nothing changes when the user cancels it.
void TgzAccountableFrm::OpenMonth()
{
    int year = m_year;
    int month = m_month;
    if (ChoosePayMonth(year, month, this))
        ShowMonth(year, month);
}

// The dialog starts on today's month. Its callback refuses a month that already exists or whose
// switch the user declines, and returns false in those cases.
void TgzAccountableFrm::NewMonth()
{
    CurrentOperator().CheckRight(kEditRight);
    const QDate today = QDate::currentDate();
    QPointer<TgzMonthNewFrm> dialog = new TgzMonthNewFrm(
        today.year(), today.month(),
        [this](int year, int month, bool copy) {
            if (TgzMonthSet::MonthExists(year, month)) {
                ShowInfo(QStringLiteral("\r\n该月份工资表已经存在,不能重复创建"));
                return false;
            }
            if (!MayDropEdits())
                return false;
            // Clears the flags after MayDropEdits so the ShowMonth below does not ask again. After
            // a 否 answer, the grids would otherwise still be flagged.
            for (TgzSheetGrid* grid : Sheets())
                grid->SetModified(false); // given up above
            // CreateMonth returns the names of employees left out for having no set. They are
            // listed after the new month is shown.
            const QStringList withoutSet = TgzMonthSet::CreateMonth(year, month, copy);
            ShowMonth(year, month);
            if (!withoutSet.isEmpty())
                MessageHandler()->InformDetails(
                    TMessageHandler::Kind::Information,
                    QStringLiteral("以下%1名员工没有设置工资账套, 不在%2年%3月的工资表中 (名单见详细信息); "
                                   "设置账套后可从在职库中添加.")
                        .arg(withoutSet.size())
                        .arg(year)
                        .arg(month),
                    withoutSet.join(QLatin1Char('\n')));
            return true;
        },
        this);
    // The QPointer becomes null if the dialog is destroyed during exec, and deleting a null
    // pointer does nothing.
    dialog->exec();
    delete dialog.data();
}

// Checks the stored lock flag rather than m_locked. After deletion, the same month is shown again,
// and ApplyLockState then disables 删除 and 锁定 because the month no longer exists.
void TgzAccountableFrm::DeleteMonth()
{
    CurrentOperator().CheckRight(kDeleteRight);
    if (TgzMonthSet::IsMonthLocked(m_year, m_month)) {
        MessageHandler()->Inform(TMessageHandler::Kind::Warning,
                                 QStringLiteral("\r\n对不起, %1年%2月工资数据已锁定.\t\t").arg(m_year).arg(m_month));
        return;
    }
    if (!MessageHandler()->Confirm(TMessageHandler::Kind::Warning,
                                   QStringLiteral("\r\n确定要删除%1年%2月工资数据吗?\t\t").arg(m_year).arg(m_month)))
        return;
    TgzMonthSet::DeleteMonth(m_year, m_month);
    for (TgzSheetGrid* grid : Sheets())
        grid->SetModified(false);
    ShowMonth(m_year, m_month);
}

void TgzAccountableFrm::SetLocked(bool locked)
{
    CurrentOperator().CheckRight(kLockRight);
    // Only locking asks for confirmation. Unlocking goes straight to the edit check.
    if (locked && !MessageHandler()->Confirm(
                      TMessageHandler::Kind::Question,
                      QStringLiteral("\r\n锁定后不能再修改, 确定锁定%1年%2月工资表吗?").arg(m_year).arg(m_month)))
        return;
    // Edits of the month are saved or given up before it is frozen or thawed.
    for (TgzSheetGrid* grid : Sheets()) {
        if (!grid->Modified())
            continue;
        const auto answer = MessageHandler()->AskYesNoCancel(
            TMessageHandler::Kind::Question,
            QStringLiteral("\r\n\"%1\"的工资表已修改, 是否先保存?").arg(grid->Account().AcountName));
        if (answer == TMessageHandler::Answer::Cancel)
            return;
        if (answer == TMessageHandler::Answer::Yes) {
            CurrentOperator().CheckRight(kEditRight);
            if (!SaveSheetOf(grid))
                return;
        }
        grid->SetModified(false);
    }
    // When the store refuses the change, the month is not redisplayed and no message is shown.
    if (!TgzMonthSet::SetMonthLocked(m_year, m_month, locked))
        return;
    ShowMonth(m_year, m_month); // a locked month shows exactly what is stored
    if (locked)
        ShowInfo(QStringLiteral("\r\n%1年%2月工资表已锁定,数据将不允许再修改.\t").arg(m_year).arg(m_month));
    else
        MessageHandler()->Inform(
            TMessageHandler::Kind::Warning,
            QStringLiteral("\r\n警告: %1年%2月工资表已解锁,数据以当前公式计算.\t").arg(m_year).arg(m_month));
}

// Saves the current tab only. Its flag is cleared only on success, and the actions are refreshed
// either way.
void TgzAccountableFrm::Save()
{
    CurrentOperator().CheckRight(kEditRight);
    TgzSheetGrid* grid = CurrentSheet();
    if (!grid)
        return;
    if (SaveSheetOf(grid))
        grid->SetModified(false);
    UpdateActions();
}

// The scope guard hides the progress bar on every exit, including any other exception passing
// through. Only a record conflict is caught here.
bool TgzAccountableFrm::SaveSheetOf(TgzSheetGrid* grid)
{
    const auto hideProgress = qScopeGuard([this] { m_progress->hide(); });
    try {
        grid->Sheet().SaveSheet();
    } catch (const TRecordConflict& conflict) {
        // The sheet shows the stored values beside the cells typed here; the user may look
        // at the differences and save again.
        m_progress->hide();
        TStoredValuesDlg::ShowConflict(conflict, this);
        return false;
    }
    return true;
}

// Reload throws the current tab's edits away only after the user confirms.
void TgzAccountableFrm::CancelChanges()
{
    TgzSheetGrid* grid = CurrentSheet();
    if (!grid ||
        !MessageHandler()->Confirm(TMessageHandler::Kind::Question, QStringLiteral("\r\n确定要取消所做的修改吗?\t\t")))
        return;
    grid->Reload();
}

// Reloads the current tab without asking about its edits.
void TgzAccountableFrm::Refresh()
{
    if (TgzSheetGrid* grid = CurrentSheet())
        grid->Reload();
}

// PreviousMonth and NextMonth change year and month in place. A target month that is not stored
// leaves the window where it is.
void TgzAccountableFrm::StepMonth(int step)
{
    int year = m_year;
    int month = m_month;
    if (step < 0)
        TgzMonthSet::PreviousMonth(year, month);
    else
        TgzMonthSet::NextMonth(year, month);
    if (TgzMonthSet::MonthExists(year, month))
        ShowMonth(year, month);
}

// Does nothing on a locked month, an inactive sheet or an empty one. The name in the question and
// the Id that is removed both come from the sheet's current row.
void TgzAccountableFrm::RemoveEmployee()
{
    CurrentOperator().CheckRight(kEditRight);
    TgzSheetGrid* grid = CurrentSheet();
    if (!grid || m_locked || !grid->Sheet().Active() || grid->Sheet().DataSet().IsEmpty())
        return;
    TgzAccountableSet& sheet = grid->Sheet();
    const QString name = sheet.FieldByName(QStringLiteral("EmpName"))->AsString();
    if (!MessageHandler()->Confirm(TMessageHandler::Kind::Warning,
                                   QStringLiteral("\r\n您确定要将%1在%2年%3月%4中的记录移除吗?\t\t")
                                       .arg(name)
                                       .arg(m_year)
                                       .arg(m_month)
                                       .arg(grid->Account().AcountName)))
        return;
    sheet.RemoveRow(sheet.FieldByName(QStringLiteral("Id"))->AsInteger());
}

// The callback captures the grid current at the start, so the employee joins that set's sheet for
// the shown month.
void TgzAccountableFrm::AddFromOnJob()
{
    CurrentOperator().CheckRight(kEditRight);
    TgzSheetGrid* grid = CurrentSheet();
    if (!grid || m_locked)
        return;
    PickEmployee(
        [this, grid](const REmployee& employee, const REmpjoin& employment) {
            grid->Sheet().AddEmployee(m_year, m_month, employee, employment);
            return int(QDialog::Accepted);
        },
        this);
}

// Same as AddFromOnJob, and the departure record the picker supplies is ignored.
void TgzAccountableFrm::AddFromDeparted()
{
    CurrentOperator().CheckRight(kEditRight);
    TgzSheetGrid* grid = CurrentSheet();
    if (!grid || m_locked)
        return;
    PickDepartedEmployee(
        [this, grid](const REmployee& employee, const REmpjoin& employment, const REmpjout&) {
            grid->Sheet().AddEmployee(m_year, m_month, employee, employment);
            return int(QDialog::Accepted);
        },
        this);
}

// The report number is the set's Id plus 20000, so set 3 prints with number 20003. The set name is
// passed as a 账套 heading, with the grid's columns.
void TgzAccountableFrm::Print()
{
    if (TgzSheetGrid* grid = CurrentSheet())
        TgzReportTemplates::PrintUnderHeading(20000 + grid->Account().Id, grid->Sheet().DataSet(), windowTitle(), false,
                                              {{QStringLiteral("账套"), grid->Account().AcountName}}, grid->Columns());
}

// Refuses the close when the user chooses 取消 or a save fails.
void TgzAccountableFrm::closeEvent(QCloseEvent* event)
{
    if (!MayDropEdits()) {
        event->ignore();
        return;
    }
    TBasicFrm::closeEvent(event);
}
