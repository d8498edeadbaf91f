/*
 * Builds the set dialog's form: a name line bound with trimming, a notes memo and an active check
 * box, each bound to a field of the record, with the name required before saving.
 */
#include "payroll/forms/TgzAccountEditFrm.h"

#include "ui/forms/TFormGrid.h"

#include <QCheckBox>

TgzAccountEditFrm::TgzAccountEditFrm(const RgzAccount& record, SaveCallback onSave, QWidget* parent)
    : TRecordEditDlg(QStringLiteral("gzAccountEditFrm"), QStringLiteral("账套"), record, std::move(onSave), parent)
{
    TFormGrid grid(Fields(), 1);
    TqmEdit* name = grid.Line("edtAcountName1", 50);
    m_binding.BindTrimmed(name, &RgzAccount::AcountName);
    TqmMemo* notes = grid.Memo("edtAcountNotes1");
    m_binding.Bind(notes, &RgzAccount::AcountNotes);
    auto* active = new QCheckBox(QStringLiteral("当前有效"), Fields());
    active->setObjectName(QStringLiteral("edtActive1"));
    m_binding.Bind(active, &RgzAccount::Active);
    // Loading the record waits until all three controls are bound, so that each one shows its
    // stored value.
    m_binding.ToControls(m_record);
    grid.Add(QStringLiteral("账套名称"), name);
    grid.Add(QStringLiteral("账套说明"), notes, true);
    grid.Add(QString(), active);
    AddRequired(name, QStringLiteral("账套名称必须填写"));
    AddButtons(400, 280);
}
