/*
 * Builds a dialog for choosing whether to clear only detail data or all user data, and does the
 * clearing itself in CanClose when the dialog is accepted. CanClose goes through its steps in a
 * fixed order: a range must be chosen, the deletion confirmed, a safety backup written, the
 * beforeReplace callback agreed, then TDataClearer::Clear run. Any failing step returns false and
 * keeps the dialog open. Only after a successful clearing does it show where the backup went and
 * request a restart with reason Clearing.
 */
#include "maintenance/forms/TClearDataFrm.h"

#include "data/TDatabase.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "maintenance/TDataClearer.h"
#include "maintenance/TProgramRestart.h"

#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TClearDataFrm::TClearDataFrm(QWidget* parent) : TADlgFrm(parent)
{
    setObjectName(QStringLiteral("ClearDataFrm"));
    setWindowTitle(QStringLiteral("数据清理"));
    auto* layout = new QVBoxLayout(ClientArea());
    auto* warning = new QLabel(QStringLiteral("警告："), ClientArea());
    warning->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    layout->addWidget(warning);
    layout->addWidget(new QLabel(QStringLiteral("数据清除之后将不可恢复！"), ClientArea()));
    layout->addWidget(new QLabel(QStringLiteral("请选择清除范围:"), ClientArea()));
    // Neither radio button starts checked, so CanClose can tell that the user has made no choice.
    m_details = new QRadioButton(QStringLiteral("仅明细数据，包括："), ClientArea());
    m_details->setObjectName(QStringLiteral("RadioButton1"));
    layout->addWidget(m_details);
    auto* detailsNote = new QLabel(QStringLiteral("调职记录、休假记录等"), ClientArea());
    detailsNote->setIndent(20);
    layout->addWidget(detailsNote);
    m_all = new QRadioButton(QStringLiteral("所有数据，包括职员记录部份"), ClientArea());
    m_all->setObjectName(QStringLiteral("RadioButton2"));
    layout->addWidget(m_all);
    auto* allNote =
        new QLabel(QStringLiteral("除以上的各类明细数据外，还包括清除职员记录，部门设置等所有用户数据"), ClientArea());
    allNote->setIndent(20);
    allNote->setWordWrap(true);
    layout->addWidget(allNote);
    layout->addStretch(1);
    resize(400, 260);
}

bool TClearDataFrm::CanClose()
{
    // With neither button checked, the dialog stays open with a message and nothing is touched.
    if (!m_details->isChecked() && !m_all->isChecked()) {
        ShowInfo(QStringLiteral("必须选择要清除的数据范围!"));
        return false;
    }
    if (!ConfirmDelete(QStringLiteral("所选中的数据")))
        return false;
    TDatabase& db = AppDatabase();
    // A copy of the data first, under a name of its own, so that a clearing can be undone;
    // the windows close only once that copy is made (a failed copy leaves them open).
    try {
        // The path is stored here, before the later steps. If beforeReplace or Clear then fails,
        // SafetyBackupFile still names a backup whose data were not cleared.
        m_safetyBackup = TDataClearer::SafetyBackup(db, TDataClearer::SafetyFolder(db, TDataClearer::FallbackFolder()));
    } catch (const TQmError& e) {
        ShowError(e);
        return false;
    }
    // This runs after the backup, so a refusal here leaves a backup file behind while the data
    // stay unchanged.
    if (m_beforeReplace && !m_beforeReplace())
        return false;
    try {
        // Any state other than m_all checked means Details; the check above ensures one of the two
        // is chosen.
        TDataClearer::Clear(db, m_all->isChecked() ? TDataClearer::Range::All : TDataClearer::Range::Details);
    } catch (const TQmError& e) {
        ShowError(e);
        return false;
    }
    ShowInfo(QStringLiteral("操作已完成,软件将需要重新启动!\n清理前的数据已备份到:\n%1\n"
                            "需要时可以在“备份设置与恢复”中恢复它.")
                 .arg(QDir::toNativeSeparators(m_safetyBackup)));
    // Requested only after the clearing succeeded; returning true lets the dialog close.
    TProgramRestart::Request(TProgramRestart::Reason::Clearing);
    return true;
}
