#include "maintenance/forms/TFrmBackup.h"

#include "data/TDatabase.h"
#include "data/TMessageHandler.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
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
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmBackup::TFrmBackup(QWidget* parent) : TADlgFrm(parent)
{
    setObjectName(QStringLiteral("BackupFrm"));
    setWindowTitle(QStringLiteral("备份设置与恢复"));
    auto* layout = new QVBoxLayout(ClientArea());

    auto* planBox = new QGroupBox(QStringLiteral("备份计划"), ClientArea());
    planBox->setObjectName(QStringLiteral("RadioGroup1"));
    auto* planLayout = new QVBoxLayout(planBox);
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

    auto* actions = new QHBoxLayout;
    auto* backup = new QPushButton(QStringLiteral("备份"), ClientArea());
    backup->setObjectName(QStringLiteral("btnBackup1"));
    auto* restore = new QPushButton(QStringLiteral("恢复"), ClientArea());
    restore->setObjectName(QStringLiteral("btnRestore1"));
    actions->addWidget(backup);
    actions->addWidget(restore);
    actions->addStretch(1);
    layout->addLayout(actions);

    ConnectGuarded(pick, &QPushButton::clicked, this,
                   [this] { m_dir->setText(TDirPickerFrm::PickDirectory(m_dir->text(), this)); });
    ConnectGuarded(backup, &QPushButton::clicked, this, &TFrmBackup::Backup);
    ConnectGuarded(restore, &QPushButton::clicked, this, &TFrmBackup::Restore);

    const TBackupPlan plan = TDatabaseBackup::LoadPlan(AppDatabase());
    if (QAbstractButton* chosen = m_plan->button(plan.TypeId))
        chosen->setChecked(true);
    m_dir->setText(plan.BackDir);
    resize(420, 320);
}

const QString& TFrmBackup::FileFilter()
{
    static const QString filter = QStringLiteral("备份文件(*.bak);;所有文件(*.*)");
    return filter;
}

QString TFrmBackup::Directory() const
{
    return TDatabaseBackup::WithTrailingSeparator(m_dir->text().trimmed());
}

void TFrmBackup::Backup()
{
    const QString file = ChooseSaveFile(this, FileFilter(), QStringLiteral("bak"), Directory());
    if (file.isEmpty())
        return;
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
    if (file.isEmpty())
        return;
    QElapsedTimer took;
    QString question = QStringLiteral("\r\n您确定要进行数据恢复操作吗? 恢复完成后程序将重新启动.\t");
    if (const int others = AppDatabase().OtherSessions(); others > 0)
        question = QStringLiteral("\r\n还有 %1 个其他连接正在使用该数据库 (其他工作站或程序). 恢复后, 它们未保存的修改"
                                  "将不能再保存, 须重新登陆.\r\n")
                       .arg(others) +
                   question;
    if (!MessageHandler()->Confirm(TMessageHandler::Kind::Warning, question))
        return;
    try {
        // A file that cannot be restored leaves every window as it is.
        TDatabaseBackup::CheckBackupFile(AppDatabase(), file);
        if (m_beforeReplace && !m_beforeReplace())
            return;
        took.start();
        TDatabaseBackup::RestoreFrom(AppDatabase(), file);
    } catch (const TQmError& e) {
        ShowError(e);
        return;
    }
    ShowInfo(QStringLiteral("恢复操作执行成功! (用时 %1)\r\n程序现在重新启动.")
                 .arg(TWaitProgressDlg::DurationText(took.elapsed())));
    // Everything loaded before (settings, departments, open windows) is of the old data.
    reject();
    TProgramRestart::Request(TProgramRestart::Reason::Restore);
}

bool TFrmBackup::CanClose()
{
    try {
        TDatabaseBackup::SavePlan(AppDatabase(), m_plan->checkedId() < 0 ? 0 : m_plan->checkedId(), m_dir->text());
    } catch (const TQmError& e) {
        ShowError(e);
        m_dir->setFocus();
        return false;
    }
    return true;
}
