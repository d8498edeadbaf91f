#pragma once

#include "ui/forms/TBasicFrm.h"
#include "ui/forms/TRequiredFields.h"

#include <QList>
#include <QPair>

class QAction;
class QPushButton;
class QToolBar;
class QVBoxLayout;

// The edit window of a module, written once: one record in the module's controls, the tool
// bar (new, delete, save, discard, find, previous, next, refresh, print, close) with the
// button states of a changed or unchanged record, required fields checked in order, and the
// change tracking of every control in the field area. The record-specific steps are the
// virtual functions below (see TEntityEditFrm for the ones every entity shares).
class TEditFrm : public TBasicFrm
{
    Q_OBJECT
public:
    struct Description
    {
        QString objectName;   // "RewardEditFrm"
        int saveRight = -1;   // -1: saving needs no right
        int deleteRight = -1; // -1: the save right guards deleting too
    };

    explicit TEditFrm(const Description& description, QWidget* parent = nullptr);

    // The area the module puts its controls into.
    QWidget* FieldArea() const { return m_fields; }
    bool Modified() const { return m_modified; }
    QToolBar* ToolBar() const { return m_toolBar; }
    // The tool bar's action of that objectName ("SaveAction1", ...).
    QAction* ToolAction(const QString& objectName) const;

    // The tool bar's operations.
    void NewRecord();
    bool SaveRecord();
    void DiscardChanges();
    void ShowPrior();
    void ShowNext();
    void RefreshRecord();
    void DeleteRecord();

    bool SettleBeforeClose() override;
    void ForgetSettlement() override { m_closeAnswered = false; }

    // Shows the current record in the controls without marking them changed.
    void ShowRecord();
    // Shows a new record prepared by the caller (an employee picked by a list) ready to be
    // typed and saved: changed until saved or given up.
    void ShowNewRecord();

protected:
    // Call at the end of the subclass constructor, after the controls exist.
    void Start();
    // A required field and the message shown when it is empty, checked in the order added.
    void AddRequired(QWidget* field, const QString& message);

    virtual int RecordId() const = 0;
    virtual void RecordToControls() = 0;
    virtual void ControlsToRecord() = 0;
    virtual QString RecordCaption() const = 0;
    // A new blank record; false when the user gave up (a cancelled picker).
    virtual bool PrepareNewRecord() = 0;
    virtual bool StoreRecord() = 0;                // true when saved
    virtual bool LoadNeighbour(int direction) = 0; // 0 the record again, 1 next, 2 previous
    virtual bool RemoveRecord() = 0;
    virtual QString SavedMessage(bool wasNew) const = 0;
    virtual void OpenList() = 0;
    virtual void PrintRecord() = 0;
    // Called after a successful delete when no other record could be shown.
    virtual void ClearRecord() = 0;
    // The question asked before deleting the record (warning icon, OK and Cancel).
    virtual QString DeleteQuestion() const { return QStringLiteral("\r\n确定要撤消该记录吗?\t"); }
    // Checked before the question; a record that must stay says why and answers false.
    virtual bool CanRemoveRecord() { return true; }
    // Shown when removing the record failed.
    virtual QString RemoveFailedMessage() const { return QStringLiteral("没有成功撤消该记录"); }
    // Marks the record changed (controls the change tracking does not see: pictures).
    void MarkModified() { SetModified(true); }
    // Called after the buttons followed a change of the modified flag or of the record.
    virtual void ButtonsUpdated() {}
    // The question asked, once per close, when the window closes with unsaved changes
    // (Yes saves and closes only when the save succeeded, No closes, Cancel keeps the
    // window), whichever way it closes.
    virtual QString CloseQuestion() const { return QStringLiteral("\r信息已修改, 是否保存?\t\t"); }
    // Asks about a record that can be saved but may not be meant so (a vacation meeting
    // another); false leaves the window as it is, nothing saved.
    virtual bool ConfirmSave() { return true; }
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildToolBar();
    void WatchControls();
    void SetModified(bool modified);
    void UpdateButtons();
    void SetFieldsEnabled(bool enabled);
    // Reads the shown record again by key from the database (a step through a list lands on
    // the list's copy); false, after saying so and clearing the window, when it is gone.
    bool ReadStored();

    Description m_description;
    QToolBar* m_toolBar;
    QWidget* m_fields;
    QPushButton* m_saveButton;
    QPushButton* m_discardButton;
    TRequiredFields m_required;
    bool m_loading = false;
    bool m_modified = false;
    bool m_isNew = false;
    bool m_closeAnswered = false;
    QAction* m_new;
    QAction* m_delete;
    QAction* m_save;
    QAction* m_discard;
    QAction* m_find;
    QAction* m_prior;
    QAction* m_next;
    QAction* m_refresh;
    QAction* m_print;
    QAction* m_close;
};
