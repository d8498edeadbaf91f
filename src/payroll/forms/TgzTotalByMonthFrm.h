#pragma once

#include "ui/forms/TBasicFrm.h"

#include <QList>
#include <QPair>
#include <QString>

class QLabel;
class QMenu;
class QProgressBar;
class TgzMonthTotalGrid;
class TgzTotalByMonthSet;
class TqmEdit;

// "月工资统计表": the gross pay of each calendar month and of the period, per department (with
// the departments below it), per employee or per salary account set, over a range of years.
class TgzTotalByMonthFrm : public TBasicFrm
{
    Q_OBJECT
public:
    explicit TgzTotalByMonthFrm(QWidget* parent = nullptr);

    TgzMonthTotalGrid* Grid() const { return m_grid; }
    // 部门, 职员 and 账套 with the years of the two boxes (empty: no bound). A box holding
    // anything but a whole number is refused with its message and nothing is computed.
    void SumByDepartment();
    void SumByEmployee();
    void SumByAccount();
    void Print();

protected:
    // A click on the title drops the menu of the three summaries.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Compute(const QString& subject, void (TgzTotalByMonthSet::*sum)(int, int));

    TqmEdit* m_firstYear;
    TqmEdit* m_lastYear;
    QLabel* m_subject;
    QMenu* m_subjects;
    TgzMonthTotalGrid* m_grid;
    QProgressBar* m_progress;
    QList<QPair<QString, QString>> m_printLines; // the bounds of the last sums, for a print
};
