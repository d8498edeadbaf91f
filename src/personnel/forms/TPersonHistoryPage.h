#pragma once

#include "personnel/forms/TPersonPage.h"

#include <functional>

class QTreeWidget;

// The profile editor's page 履历: the person's history read-only and by date (joining,
// post moves, vacations, dimissions, reinstatements, rewards, appraisals, training,
// contracts, certificates), the pay history one click away. A double click opens the
// record in its own window through the opener the main window installed for its kind
// (most of those windows live in subsystems above personnel).
class TPersonHistoryPage : public TPersonPage
{
    Q_OBJECT
public:
    using RecordOpener = std::function<void(int key, QWidget* parent)>;
    static void SetOpener(const QString& kind, RecordOpener opener);
    using PayHistoryOpener = std::function<void(int empId, const QString& name)>;

    TPersonHistoryPage(PayHistoryOpener payHistory, QWidget* parent);

    void LoadForEmployee(const REmployee& employee, const REmpjoin& employment) override;
    QTreeWidget* View() const { return m_view; }
    // Opens the record of a row (what a double click does).
    void OpenRow(int row);

private:
    void Reload();

    QTreeWidget* m_view;
    PayHistoryOpener m_payHistory;
    int m_empId = 0;
    QString m_name;
};
