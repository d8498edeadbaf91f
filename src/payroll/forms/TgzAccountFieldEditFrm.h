#pragma once

#include "payroll/RgzAccountfield.h"
#include "ui/forms/TRecordEditDlg.h"

class QComboBox;
class QPushButton;
class QWidget;

// "项目": one salary item of a set: name, type (fixed once stored), formula, note and the
// total mark, with help lines that 帮助 shows and hides. The save callback checks and stores
// the item (the formula is tried on the database there); the dialog closes when it succeeds.
class TgzAccountFieldEditFrm : public TRecordEditDlg<RgzAccountfield>
{
    Q_OBJECT
public:
    TgzAccountFieldEditFrm(const RgzAccountfield& record, SaveCallback onSave, QWidget* parent = nullptr);
    // 帮助: shows or hides the help lines.
    void ToggleHelp();
    bool HelpShown() const;

private:
    void ControlsToRecord(RgzAccountfield& record) override;

    QComboBox* m_type;
    QPushButton* m_helpButton;
    QWidget* m_help;
};
