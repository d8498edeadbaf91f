#pragma once

#include "ui/forms/TADlgFrm.h"

#include <functional>

class QButtonGroup;
class QLineEdit;

// "备份设置与恢复": the backup plan and directory (saved on OK), a backup now and a restore
// from a chosen file. After a restore the program restarts.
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
    QString Directory() const;

    QButtonGroup* m_plan;
    QLineEdit* m_dir;
    std::function<bool()> m_beforeReplace;
};
