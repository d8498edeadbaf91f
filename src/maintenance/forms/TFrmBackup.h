#pragma once

#include "ui/forms/TADlgFrm.h"

#include <functional>

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QSpinBox;

// "备份设置与恢复": the backup plan, directory and how many automatic backups are kept (saved
// on OK), a backup now, a restore from a chosen file or from one of the backups that data
// clearings made. After a restore the program restarts.
class TFrmBackup : public TADlgFrm
{
    Q_OBJECT
public:
    explicit TFrmBackup(QWidget* parent = nullptr);

    // Runs before the database is replaced; false (a window stayed open) stops the restore.
    // The main window closes its child windows here, so none saves stale records.
    void SetBeforeReplace(std::function<bool()> beforeReplace) { m_beforeReplace = std::move(beforeReplace); }

    static const QString& FileFilter();

protected:
    bool CanClose() override;

private:
    void Backup();
    void Restore();
    void RestoreSafetyBackup();
    void RestoreFile(const QString& file);
    void ListSafetyBackups();
    QString Directory() const;

    QButtonGroup* m_plan;
    QLineEdit* m_dir;
    QSpinBox* m_keep;
    QListWidget* m_safety;
    std::function<bool()> m_beforeReplace;
};
