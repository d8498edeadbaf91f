#pragma once

#include "ui/forms/TBasicFrm.h"

#include <memory>

class QAction;
class QChart;
class QChartView;
class QListWidget;
class QMenu;
class QPieSeries;
class QPrinter;
class QTabWidget;
class QToolBar;
class TEmployeeCount;
class TEmponSet;
class TqmDBGrid;

// "统计": counts the employees of an on-job list by one item at a time (sex, department,
// age brackets...) and shows the groups as a pie chart and as a grid of counts and shares
// (layout 14). The chart prints and saves as a picture; 设置 edits the age brackets.
class TStatisticianFrm : public TBasicFrm
{
    Q_OBJECT
public:
    explicit TStatisticianFrm(QWidget* parent = nullptr);
    ~TStatisticianFrm() override;

    // Counts the rows of the set (which must outlive the window or close it first).
    void BindSource(TEmponSet* source);
    // Closes this window when the owner (the list window whose set it counts) goes.
    void FollowOwner(QObject* owner);
    // Counts the item of the label (as a click on it in the item list).
    void CountItem(const QString& label);

    TEmployeeCount& Counter() const { return *m_count; }
    QListWidget* ItemList() const { return m_items; }
    TqmDBGrid* Grid() const { return m_grid; }
    QChart* Chart() const { return m_chart; }
    QPieSeries* Series() const { return m_series; }
    QList<QMenu*> WindowMenus() const override;

    // Paints the chart on the printer's page; false when the printer cannot be started.
    bool PrintChart(QPrinter& printer);
    // Saves the chart as a picture (the format from the suffix); false on failure.
    bool SaveChartPicture(const QString& fileName);

private:
    void BuildToolBar();
    void ItemClick();
    void PrintClick();
    void ExportClick();

    std::unique_ptr<TEmployeeCount> m_count;
    QToolBar* m_bar;
    QMenu* m_viewMenu = nullptr;
    QListWidget* m_items;
    QTabWidget* m_resultTabs;
    QChart* m_chart;
    QChartView* m_chartView;
    QPieSeries* m_series;
    TqmDBGrid* m_grid;
};
