/*
 * Builds the backup dialog and fills it from the stored plan. From it the user can back up to a
 * chosen file, restore from a chosen file, or restore from one of the safety backups that
 * TDataClearer lists. Both restore paths go through RestoreFile. RestoreFile confirms, warning
 * about other sessions, checks the file's schema version, asks again when the file is newer, runs
 * beforeReplace, restores, then rejects the dialog and requests a restart. CanClose saves the plan
 * type, directory and keep count, and keeps the dialog open if that save throws.
 */
#include "maintenance/forms/TFrmBackup.h"

#include "data/TDatabase.h"
#include "data/TMessageHandler.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "maintenance/TDataClearer.h"
#include "maintenance/TDatabaseBackup.h"
#include "maintenance/TProgramRestart.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TDirPickerFrm.h"
#include "ui/forms/TExportActions.h"
#include "ui/forms/TWaitProgressDlg.h"

#include <QButtonGroup>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFrmBackup::TFrmBackup(QWidget* parent) : TADlgFrm(parent)
{
    setObjectName(QStringLiteral("BackupFrm"));
    setWindowTitle(QStringLiteral("备份设置与恢复"));
    auto* layout = new QVBoxLayout(ClientArea());

    auto* planBox = new QGroupBox(QStringLiteral("备份计划"), ClientArea());
    planBox->setObjectName(QStringLiteral("RadioGroup1"));
    auto* planLayout = new QVBoxLayout(planBox);
    // Each radio button's id equals its position 0 to 3, so the stored plan type selects a button
    // directly.
    m_plan = new QButtonGroup(this);
    const QStringList plans{QStringLiteral("不备份"), QStringLiteral("每次系统退出时备份"),
                            QStringLiteral("每周星期一备份"), QStringLiteral("每月一号备份")};
    for (int i = 0; i < plans.size(); ++i) {
        auto* radio = new QRadioButton(plans[i], planBox);
        radio->setObjectName(QStringLiteral("rbPlan%1").arg(i));
        m_plan->addButton(radio, i);
        planLayout->addWidget(radio);
    }
    layout->addWidget(planBox);

    layout->addWidget(new QLabel(QStringLiteral("备份目录"), ClientArea()));
    auto* dirRow = new QHBoxLayout;
    m_dir = new QLineEdit(ClientArea());
    m_dir->setObjectName(QStringLiteral("edtBackDir1"));
    auto* pick = new QPushButton(QStringLiteral("..."), ClientArea());
    pick->setObjectName(QStringLiteral("btnDir1"));
    pick->setFixedWidth(30);
    dirRow->addWidget(m_dir, 1);
    dirRow->addWidget(pick);
    layout->addLayout(dirRow);
    auto* note = new QLabel(QStringLiteral("注意：这里指的是数据库所在机器的目录."), ClientArea());
    note->setStyleSheet(QStringLiteral("color: grey;"));
    layout->addWidget(note);
    auto* keepRow = new QHBoxLayout;
    keepRow->addWidget(new QLabel(QStringLiteral("自动备份保留最近的"), ClientArea()));
    m_keep = new QSpinBox(ClientArea());
    m_keep->setObjectName(QStringLiteral("spnKeep1"));
    // QSpinBox clamps the stored KeepCount into 1..kMaxKeepCount when it is set below.
    m_keep->setRange(1, TDatabaseBackup::kMaxKeepCount);
    keepRow->addWidget(m_keep);
    keepRow->addWidget(new QLabel(QStringLiteral("份 (更早的自动备份文件会被删除)"), ClientArea()));
    keepRow->addStretch(1);
    layout->addLayout(keepRow);

    auto* actions = new QHBoxLayout;
    auto* backup = new QPushButton(QStringLiteral("备份"), ClientArea());
    backup->setObjectName(QStringLiteral("btnBackup1"));
    auto* restore = new QPushButton(QStringLiteral("恢复"), ClientArea());
    restore->setObjectName(QStringLiteral("btnRestore1"));
    actions->addWidget(backup);
    actions->addWidget(restore);
    actions->addStretch(1);
    layout->addLayout(actions);

    auto* safetyBox = new QGroupBox(QStringLiteral("数据清理前自动做的备份"), ClientArea());
    safetyBox->setObjectName(QStringLiteral("GroupBox2"));
    auto* safetyLayout = new QVBoxLayout(safetyBox);
    m_safety = new QListWidget(safetyBox);
    m_safety->setObjectName(QStringLiteral("lstSafety1"));
    safetyLayout->addWidget(m_safety);
    auto* restoreSafety = new QPushButton(QStringLiteral("恢复所选备份"), safetyBox);
    restoreSafety->setObjectName(QStringLiteral("btnRestoreSafety1"));
    safetyLayout->addWidget(restoreSafety, 0, Qt::AlignLeft);
    layout->addWidget(safetyBox, 1);

    ConnectGuarded(restoreSafety, &QPushButton::clicked, this, &TFrmBackup::RestoreSafetyBackup);
    ConnectGuarded(pick, &QPushButton::clicked, this,
                   [this] { m_dir->setText(TDirPickerFrm::PickDirectory(m_dir->text(), this)); });
    ConnectGuarded(backup, &QPushButton::clicked, this, &TFrmBackup::Backup);
    ConnectGuarded(restore, &QPushButton::clicked, this, &TFrmBackup::Restore);

    const TBackupPlan plan = TDatabaseBackup::LoadPlan(AppDatabase());
    // button() returns null for an id with no button, and then no plan is checked; CanClose would
    // save such a state as 0.
    if (QAbstractButton* chosen = m_plan->button(plan.TypeId))
        chosen->setChecked(true);
    m_dir->setText(plan.BackDir);
    m_keep->setValue(plan.KeepCount);
    ListSafetyBackups();
    resize(460, 480);
}

void TFrmBackup::ListSafetyBackups()
{
    m_safety->clear();
    for (const QString& file : TDataClearer::SafetyBackups(AppDatabase())) {
        auto* item = new QListWidgetItem(QDir::toNativeSeparators(file), m_safety);
        // The item shows native separators but keeps the original path in UserRole;
        // RestoreSafetyBackup restores from that original path.
        item->setData(Qt::UserRole, file);
    }
    // The first backup is preselected so the restore button works without a click; an empty list
    // leaves no current item, and the user gets a message.
    if (m_safety->count() > 0)
        m_safety->setCurrentRow(0);
}

void TFrmBackup::RestoreSafetyBackup()
{
    const QListWidgetItem* item = m_safety->currentItem();
    if (!item) {
        ShowInfo(QStringLiteral("请先在列表中选择要恢复的备份."));
        return;
    }
    RestoreFile(item->data(Qt::UserRole).toString());
}

const QString& TFrmBackup::FileFilter()
{
    static const QString filter = QStringLiteral("备份文件(*.bak);;所有文件(*.*)");
    return filter;
}

QString TFrmBackup::Directory() const
{
    // Used as the starting folder of the file choosers; the text is trimmed, and a trailing
    // separator is added by WithTrailingSeparator.
    return TDatabaseBackup::WithTrailingSeparator(m_dir->text().trimmed());
}

void TFrmBackup::Backup()
{
    // An empty name means the file choice was cancelled.
    const QString file = ChooseSaveFile(this, FileFilter(), QStringLiteral("bak"), Directory());
    if (file.isEmpty())
        return;
    // The timer covers only BackupTo, not the file dialog before it.
    QElapsedTimer took;
    took.start();
    try {
        TDatabaseBackup::BackupTo(AppDatabase(), file);
    } catch (const TQmError& e) {
        ShowError(e);
        return;
    }
    ShowInfo(QStringLiteral("备份操作执行成功! (用时 %1)").arg(TWaitProgressDlg::DurationText(took.elapsed())));
}

void TFrmBackup::Restore()
{
    const QString file = ChooseOpenFile(this, FileFilter(), Directory());
    if (!file.isEmpty())
        RestoreFile(file);
}

void TFrmBackup::RestoreFile(const QString& file)
{
    QElapsedTimer took;
    QString question = QStringLiteral("\r\n您确定要进行数据恢复操作吗? 恢复完成后程序将重新启动.\t");
    // The count is taken once; with none, the plain question is asked, otherwise the warning is
    // put in front of it.
    if (const int others = AppDatabase().OtherSessions(); others > 0)
        question = QStringLiteral("\r\n还有 %1 个其他连接正在使用该数据库 (其他工作站或程序). 恢复后, 它们未保存的修改"
                                  "将不能再保存, 须重新登陆.\r\n")
                       .arg(others) +
                   question;
    if (!MessageHandler()->Confirm(TMessageHandler::Kind::Warning, question))
        return;
    try {
        // A file that cannot be restored leaves every window as it is.
        const int version = TDatabaseBackup::CheckBackupFile(AppDatabase(), file);
        // For example, a backup with schema version 12 read by a program at 11 is newer. It needs
        // a second confirmation, and true is passed on to RestoreFrom.
        const bool newer = version > TDatabaseBackup::SchemaVersion();
        if (newer && !MessageHandler()->Confirm(
                         TMessageHandler::Kind::Warning,
                         QStringLiteral("该备份是较新版本的程序做的 (数据结构版本 %1, 本程序为 %2).\r\n"
                                        "本程序可能不认识其中新增的内容, 恢复后请尽快换用新版本的程序.\r\n仍要恢复吗?")
                             .arg(version)
                             .arg(TDatabaseBackup::SchemaVersion())))
            return;
        if (m_beforeReplace && !m_beforeReplace())
            return;
        // Started after both confirmations and beforeReplace, so the reported time is the restore
        // alone.
        took.start();
        TDatabaseBackup::RestoreFrom(AppDatabase(), file, newer);
    } catch (const TQmError& e) {
        ShowError(e);
        return;
    }
    ShowInfo(QStringLiteral("恢复操作执行成功! (用时 %1)\r\n程序现在重新启动.")
                 .arg(TWaitProgressDlg::DurationText(took.elapsed())));
    // Everything loaded before (settings, departments, open windows) is of the old data.
    reject();
    // The restart is requested only after the dialog has been rejected, and only when the restore
    // succeeded.
    TProgramRestart::Request(TProgramRestart::Reason::Restore);
}

bool TFrmBackup::CanClose()
{
    try {
        // checkedId() is -1 when no plan button is checked, and that is saved as plan 0.
        TDatabaseBackup::SavePlan(AppDatabase(), m_plan->checkedId() < 0 ? 0 : m_plan->checkedId(), m_dir->text(),
                                  m_keep->value());
    } catch (const TQmError& e) {
        ShowError(e);
        m_dir->setFocus();
        return false;
    }
    return true;
}
