#pragma once

#include "payroll/RgzAccountfield.h"
#include "ui/forms/TaFrm.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QWidget;

// "项目": one salary item of a set: name, type (fixed once stored), formula, note and the
// total mark, with help lines that 帮助 shows and hides. The save callback checks and stores
// the item (the formula is tried on the database there); the dialog closes when it succeeds.
class TgzAccountFieldEditFrm : public TaFrm
{
    Q_OBJECT
public:
    using SaveCallback = std::function<bool(RgzAccountfield&)>;

    TgzAccountFieldEditFrm(const RgzAccountfield& record, SaveCallback onSave, QWidget* parent = nullptr);
    const RgzAccountfield& Record() const { return m_record; }
    void Confirm();
    // 帮助: shows or hides the help lines.
    void ToggleHelp();
    bool HelpShown() const;

private:
    RgzAccountfield m_record;
    SaveCallback m_onSave;
    QLineEdit* m_label;
    QComboBox* m_type;
    QPlainTextEdit* m_formula;
    QPlainTextEdit* m_note;
    QSpinBox* m_decimals;
    QCheckBox* m_total;
    QCheckBox* m_net;
    QPushButton* m_helpButton;
    QWidget* m_help;
};
