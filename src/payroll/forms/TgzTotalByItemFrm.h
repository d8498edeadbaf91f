#pragma once

#include "ui/forms/TBasicFrm.h"

#include <QList>
#include <QPair>
#include <QString>

class QProgressBar;
class QRadioButton;
class QTabWidget;
class TgzItemTotalGrid;
class TqmEdit;

// "工资项目统计表": per salary account set in use (one tab each), the totals of every number
// item and of the gross pay per department (with the departments below it) or per employee,
// over a range of years and months.
class TgzTotalByItemFrm : public TBasicFrm
{
    Q_OBJECT
public:
    // A new window; without any set, "请先至少设置一个工资账套再打开." and none.
    static TgzTotalByItemFrm* Open();
    explicit TgzTotalByItemFrm(QWidget* parent = nullptr);

    QList<TgzItemTotalGrid*> Grids() const;
    TgzItemTotalGrid* CurrentGrid() const;
    // Every tab, by department or by employee as the radio buttons say, with the bounds of
    // the four boxes (empty: none). A box holding anything but a whole number is refused
    // with its message and nothing is computed.
    void Compute();
    void Print();

private:
    QRadioButton* m_byDept;
    TqmEdit* m_firstYear;
    TqmEdit* m_lastYear;
    TqmEdit* m_firstMonth;
    TqmEdit* m_lastMonth;
    QTabWidget* m_tabs;
    QProgressBar* m_progress;
    QList<QPair<QString, QString>> m_printLines; // the bounds of the last sums, for a print
};
