#pragma once

#include "ui/forms/TADlgFrm.h"

#include <functional>

class QRadioButton;

// "数据清理": empties the details or all user data in one transaction, after a safety
// backup, then restarts the program.
class TClearDataFrm : public TADlgFrm
{
    Q_OBJECT
public:
    explicit TClearDataFrm(QWidget* parent = nullptr);

    // Runs before the data are cleared; false (a window stayed open) stops the clearing.
    void SetBeforeReplace(std::function<bool()> beforeReplace) { m_beforeReplace = std::move(beforeReplace); }
    // The file of the last safety backup.
    QString SafetyBackupFile() const { return m_safetyBackup; }

protected:
    bool CanClose() override;

private:
    QRadioButton* m_details;
    QRadioButton* m_all;
    std::function<bool()> m_beforeReplace;
    QString m_safetyBackup;
};
