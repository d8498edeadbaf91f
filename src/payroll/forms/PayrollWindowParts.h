#pragma once

#include "data/TQmClientDataSet.h"

#include <QList>
#include <QTabWidget>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QString;
class QVBoxLayout;
class QWidget;
class TqmEdit;

// Pieces the payroll windows build alike.

// The bold caption above a sheet or a summary, shown as plain text (it carries stored names).
QLabel* NewSubjectLabel(QWidget* parent, const QString& text, const QString& objectName);
// The head row of a payroll window or panel, added to its column (under the tool bar).
QHBoxLayout* AddHeadRow(QVBoxLayout* column);
// The tab widget "TabControl1" that holds one page per account set, taking the column's free height.
QTabWidget* AddSetTabs(QVBoxLayout* column, QWidget* parent);
// An integer box for a year or a month in a summary's head row.
TqmEdit* AddPeriodBox(QHBoxLayout* head, QWidget* parent, const QString& objectName, int maximumWidth);
// A hidden progress bar "ProgressBar1".
QProgressBar* NewProgressBar(QWidget* parent);
// A row at the foot of the layout: the hint filling it and a hidden progress bar of at most
// 200 pixels at its end.
QProgressBar* AddHintAndProgressRow(QVBoxLayout* layout, QLabel* hint);
// Progress of a long run shown on the bar, which hides itself once the last row is done.
TCalcProgressEvent ShowProgressOn(QProgressBar* bar);

// The pages of a tab widget that holds one grid per account set.
template <class Grid> QList<Grid*> TabPages(const QTabWidget* tabs)
{
    QList<Grid*> pages;
    for (int i = 0; i < tabs->count(); ++i)
        pages << static_cast<Grid*>(tabs->widget(i));
    return pages;
}
