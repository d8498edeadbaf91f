#pragma once

#include "payroll/RgzAccount.h"
#include "ui/forms/TaFrm.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

// "账套": the name, notes and use of one salary account set. 确定 needs a name; the save
// callback's answer decides whether the dialog closes.
class TgzAccountEditFrm : public TaFrm
{
    Q_OBJECT
public:
    using SaveCallback = std::function<bool(RgzAccount&)>;

    TgzAccountEditFrm(const RgzAccount& record, SaveCallback onSave, QWidget* parent = nullptr);
    const RgzAccount& Record() const { return m_record; }
    void Confirm();

private:
    RgzAccount m_record;
    SaveCallback m_onSave;
    QLineEdit* m_name;
    QPlainTextEdit* m_notes;
    QCheckBox* m_active;
};
