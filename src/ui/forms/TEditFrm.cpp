/*
 * Base form for editing one record at a time. The toolbar and the 保存/放弃 buttons call record steps
 * that subclasses supply, such as RecordToControls, ControlsToRecord, StoreRecord, LoadNeighbour
 * and ClearRecord. A modified flag decides which buttons work: it is set by any change in the
 * field panel's controls once WatchControls has hooked them, and cleared each time ShowRecord
 * repaints the record. Start hooks only the controls present when it runs, so the subclass must
 * place its controls in the field panel before calling it. Closing a modified record asks whether
 * to save it, and the window stays open if the save does not happen.
 */
#include "ui/forms/TEditFrm.h"

#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TButtonRow.h"
#include "ui/forms/TGridToolMenus.h"
#include "ui/forms/TStoredValuesDlg.h"

#include "data/TMessageHandler.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "security/TOperator.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

TEditFrm::TEditFrm(const Description& description, QWidget* parent) : TBasicFrm(parent), m_description(description)
{
    setObjectName(description.objectName);
    auto* layout = BuildToolBarColumn(m_toolBar);

    m_fields = new QWidget(this);
    m_fields->setObjectName(QStringLiteral("FieldPanel1"));
    layout->addWidget(m_fields, 1);

    auto* strip = new QWidget(this);
    auto* buttons = new QHBoxLayout(strip);
    buttons->setContentsMargins(12, 6, 12, 8);
    const QList<QPushButton*> row = AddButtonRow(
        buttons, strip,
        {{QStringLiteral("保存"), QStringLiteral("btnSave1")}, {QStringLiteral("放弃"), QStringLiteral("btnCancel1")}});
    m_saveButton = row[0];
    m_discardButton = row[1];
    layout->addWidget(strip);
    // BuildToolBar connects m_saveButton and m_discardButton, so it must run after the button row
    // above has created them.
    BuildToolBar();
}

void TEditFrm::BuildToolBar()
{
    m_new = AddToolAction(m_toolBar, QStringLiteral(" 新建 "), "NewAction1");
    m_delete = AddToolAction(m_toolBar, QStringLiteral("删除"), "DeleteAction1");
    m_toolBar->addSeparator();
    m_save = AddToolAction(m_toolBar, QStringLiteral("保存"), "SaveAction1");
    m_discard = AddToolAction(m_toolBar, QStringLiteral("放弃"), "CancelAction1");
    m_toolBar->addSeparator();
    m_find = AddToolAction(m_toolBar, QStringLiteral("查找"), "FindAction1");
    m_prior = AddToolAction(m_toolBar, QStringLiteral("前一个"), "PriorAction1");
    m_next = AddToolAction(m_toolBar, QStringLiteral("后一个"), "NextAction1");
    m_refresh = AddToolAction(m_toolBar, QStringLiteral("刷新"), "RefreshAction1");
    m_toolBar->addSeparator();
    m_print = AddToolAction(m_toolBar, QStringLiteral("打印"), "PrintAction1");
    m_toolBar->addSeparator();
    m_close = AddToolAction(m_toolBar, QStringLiteral("退出"), "CloseAction1");

    ConnectGuarded(m_new, &QAction::triggered, this, [this] { NewRecord(); });
    ConnectGuarded(m_delete, &QAction::triggered, this, [this] { DeleteRecord(); });
    ConnectGuarded(m_save, &QAction::triggered, this, [this] { SaveRecord(); });
    // The button triggers the action instead of calling SaveRecord itself, so both paths share the
    // one guarded handler.
    connect(m_saveButton, &QPushButton::clicked, m_save, &QAction::trigger);
    ConnectGuarded(m_discard, &QAction::triggered, this, [this] { DiscardChanges(); });
    connect(m_discardButton, &QPushButton::clicked, m_discard, &QAction::trigger);
    ConnectGuarded(m_find, &QAction::triggered, this, [this] { OpenList(); });
    ConnectGuarded(m_prior, &QAction::triggered, this, [this] { ShowPrior(); });
    ConnectGuarded(m_next, &QAction::triggered, this, [this] { ShowNext(); });
    ConnectGuarded(m_refresh, &QAction::triggered, this, [this] { RefreshRecord(); });
    ConnectGuarded(m_print, &QAction::triggered, this, [this] { PrintRecord(); });
    connect(m_close, &QAction::triggered, this, &TaFrm::CloseWindow);
}

void TEditFrm::Start()
{
    WatchControls();
    ShowRecord();
}

void TEditFrm::AddRequired(QWidget* field, const QString& message)
{
    m_required.Add(field, message);
}

void TEditFrm::WatchControls()
{
    // m_loading is set while RecordToControls fills the controls, so showing a record does not
    // mark it as modified.
    auto changed = [this] {
        if (!m_loading)
            SetModified(true);
    };
    for (QLineEdit* e : m_fields->findChildren<QLineEdit*>()) {
        // A line edit that belongs to a combo box or spin box is skipped, because the signals of
        // its owner are watched below instead.
        if (!qobject_cast<QComboBox*>(e->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
            ConnectGuarded(e, &QLineEdit::textChanged, this, changed);
    }
    for (QComboBox* c : m_fields->findChildren<QComboBox*>())
        ConnectGuarded(c, &QComboBox::currentTextChanged, this, changed);
    for (QPlainTextEdit* m : m_fields->findChildren<QPlainTextEdit*>())
        ConnectGuarded(m, &QPlainTextEdit::textChanged, this, changed);
    for (QDateTimeEdit* d : m_fields->findChildren<QDateTimeEdit*>())
        ConnectGuarded(d, &QDateTimeEdit::dateTimeChanged, this, changed);
    // A spin box counts as changed only when editing finishes, not on every keystroke; date-time
    // edits are left out here because dateTimeChanged already covers them.
    for (QAbstractSpinBox* s : m_fields->findChildren<QAbstractSpinBox*>())
        if (!qobject_cast<QDateTimeEdit*>(s))
            ConnectGuarded(s, &QAbstractSpinBox::editingFinished, this, changed);
    for (QCheckBox* c : m_fields->findChildren<QCheckBox*>())
        ConnectGuarded(c, &QCheckBox::toggled, this, changed);
}

void TEditFrm::ShowRecord()
{
    m_loading = true;
    RecordToControls();
    m_loading = false;
    setWindowTitle(RecordCaption());
    RenameNavEntry(RecordCaption());
    // An id of zero or less marks a record not yet stored; for example, a cleared record with id 0
    // counts as new.
    m_isNew = RecordId() <= 0;
    SetModified(false);
}

void TEditFrm::SetModified(bool modified)
{
    m_modified = modified;
    UpdateButtons();
}

void TEditFrm::UpdateButtons()
{
    // Example: a modified record with id 5 gets only save and discard. An unmodified record with
    // id 0 gets new, prior, next, find, refresh and close, but not delete or print.
    const bool m = m_modified;
    const int id = RecordId();
    m_save->setEnabled(m);
    m_discard->setEnabled(m);
    m_saveButton->setEnabled(m);
    m_discardButton->setEnabled(m);
    // Stepping goes by the list's order, where any record may have one before it.
    for (QAction* a : {m_new, m_prior, m_next, m_find, m_refresh, m_close})
        a->setEnabled(!m);
    m_delete->setEnabled(!m && id > 0);
    m_print->setEnabled(!m && id > 0);
    ButtonsUpdated();
}

QAction* TEditFrm::ToolAction(const QString& objectName) const
{
    for (QAction* a : m_toolBar->actions())
        if (a->objectName() == objectName)
            return a;
    return nullptr;
}

void TEditFrm::SetFieldsEnabled(bool enabled)
{
    m_fields->setEnabled(enabled);
}

void TEditFrm::NewRecord()
{
    if (!PrepareNewRecord())
        return;
    ShowNewRecord();
}

void TEditFrm::ShowNewRecord()
{
    ShowRecord();
    SetFieldsEnabled(true);
    SetModified(true);
}

bool TEditFrm::SaveRecord()
{
    // A negative saveRight means no right is checked.
    if (m_description.saveRight >= 0)
        CurrentOperator().CheckRight(m_description.saveRight);
    ControlsToRecord();
    // ControlsToRecord runs before the required-field check, so the record holds the typed values
    // even when saving stops here.
    if (!m_required.Check() || !ConfirmSave())
        return false;
    // wasNew is read before StoreRecord, and SavedMessage is told whether the record was new at
    // that point.
    const bool wasNew = RecordId() <= 0;
    bool stored = false;
    try {
        stored = StoreRecord();
    } catch (const TRecordConflict& conflict) {
        // The typed values stay in the controls; the user may look at what is stored now.
        TStoredValuesDlg::ShowConflict(conflict, this);
        return false;
    }
    if (!stored) {
        ShowInfo(QStringLiteral("保存失败, 记录不存在或被删除"));
        return false;
    }
    // ShowRecord reloads the controls from the saved record and clears the modified flag;
    // SettleBeforeClose relies on that to tell whether the save succeeded.
    ShowRecord();
    if (const QString saved = SavedMessage(wasNew); !saved.isEmpty())
        ShowInfo(saved);
    return true;
}

void TEditFrm::DiscardChanges()
{
    if (!MessageHandler()->Confirm(TMessageHandler::Kind::Question, QStringLiteral("\r确定要放弃所做的修改吗?\t")))
        return;
    const bool wasNew = RecordId() <= 0;
    // A new record has nothing stored to return to, and a stored record that LoadNeighbour(0)
    // cannot reload is cleared as well.
    if (wasNew || !LoadNeighbour(0))
        ClearRecord();
    ShowRecord();
    if (RecordId() <= 0)
        SetFieldsEnabled(false);
}

void TEditFrm::ShowPrior()
{
    // As used in this file, LoadNeighbour(0) reloads the current record, 1 moves to the next and 2
    // to the prior; ReadStored then re-reads the record reached and clears the form if it is gone.
    if (LoadNeighbour(2) && ReadStored())
        ShowRecord();
}

void TEditFrm::ShowNext()
{
    if (LoadNeighbour(1) && ReadStored())
        ShowRecord();
}

void TEditFrm::RefreshRecord()
{
    if (RecordId() > 0 && ReadStored())
        ShowRecord();
}

bool TEditFrm::ReadStored()
{
    if (LoadNeighbour(0))
        return true;
    // Deleted elsewhere (another window, another workstation): said so, and the ghost of it
    // that a list still held is not shown.
    ShowInfo(QStringLiteral("该记录已被其他用户删除"));
    ClearRecord();
    ShowRecord();
    SetFieldsEnabled(false);
    return false;
}

void TEditFrm::DeleteRecord()
{
    // The delete right falls back to the save right; for example, deleteRight -1 with saveRight 3
    // checks right 3, and both negative checks nothing.
    if (const int right = m_description.deleteRight >= 0 ? m_description.deleteRight : m_description.saveRight;
        right >= 0)
        CurrentOperator().CheckRight(right);
    if (!CanRemoveRecord() || !MessageHandler()->Confirm(TMessageHandler::Kind::Warning, DeleteQuestion()))
        return;
    if (!RemoveRecord()) {
        ShowInfo(RemoveFailedMessage());
        return;
    }
    // After a removal the next record is shown, or else the prior one; with neither left, the form
    // is emptied and its fields are locked.
    if (LoadNeighbour(1) || LoadNeighbour(2)) {
        ShowRecord();
        return;
    }
    ClearRecord();
    ShowRecord();
    SetFieldsEnabled(false);
}

bool TEditFrm::SettleBeforeClose()
{
    const QString question = CloseQuestion();
    // An empty CloseQuestion turns the prompt off, and m_closeAnswered keeps later close events
    // from asking a second time.
    if (!m_modified || m_closeAnswered || question.isEmpty())
        return true;
    const auto answer = MessageHandler()->AskYesNoCancel(TMessageHandler::Kind::Question, question);
    if (answer == TMessageHandler::Answer::Cancel)
        return false;
    if (answer == TMessageHandler::Answer::Yes) {
        // If m_modified is still set after this call, the save did not happen, because only a
        // successful save reaches ShowRecord, so the window stays open.
        Guarded([this] { SaveRecord(); });
        if (m_modified)
            return false;
    }
    m_closeAnswered = true;
    return true;
}

void TEditFrm::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open; only a settled record reaches the base close
    // handling.
    if (!SettleBeforeClose()) {
        event->ignore();
        return;
    }
    TBasicFrm::closeEvent(event);
}
