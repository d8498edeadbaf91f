/*
 * Builds the widgets and rows that the payroll windows share: subject captions, head rows, the tab
 * widget of account sets, period boxes and a progress bar. Each helper creates its widget under
 * the given parent, or adds a layout to the given column, and returns it so the caller can keep
 * filling it. ShowProgressOn turns a bar into a callback that a long run calls with its row count
 * and current position.
 */
#include "payroll/forms/PayrollWindowParts.h"

#include "ui/forms/TqmEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

QLabel* NewSubjectLabel(QWidget* parent, const QString& text, const QString& objectName)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    QFont f = label->font();
    f.setBold(true);
    f.setPixelSize(16);
    label->setFont(f);
    return label;
}

QHBoxLayout* AddHeadRow(QVBoxLayout* column)
{
    auto* head = new QHBoxLayout;
    head->setContentsMargins(8, 6, 8, 6);
    column->addLayout(head);
    return head;
}

QTabWidget* AddSetTabs(QVBoxLayout* column, QWidget* parent)
{
    auto* tabs = new QTabWidget(parent);
    tabs->setObjectName(QStringLiteral("TabControl1"));
    column->addWidget(tabs, 1);
    return tabs;
}

TqmEdit* AddPeriodBox(QHBoxLayout* head, QWidget* parent, const QString& objectName, int maximumWidth)
{
    auto* box = new TqmEdit(parent);
    box->setObjectName(objectName);
    box->SetEditType(etInteger);
    box->setMaximumWidth(maximumWidth);
    head->addWidget(box);
    return box;
}

QProgressBar* NewProgressBar(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("ProgressBar1"));
    bar->hide();
    return bar;
}

// The hint must already have a parent widget, because the bar is created under that same parent.
QProgressBar* AddHintAndProgressRow(QVBoxLayout* layout, QLabel* hint)
{
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 2, 8, 2);
    bottom->addWidget(hint, 1);
    QProgressBar* bar = NewProgressBar(hint->parentWidget());
    bar->setMaximumWidth(200);
    bottom->addWidget(bar);
    layout->addLayout(bottom);
    return bar;
}

TCalcProgressEvent ShowProgressOn(QProgressBar* bar)
{
    // The lambda keeps only the raw pointer, so the bar must outlive every call to the returned
    // event.
    return [bar](int count, int position) {
        bar->setMaximum(count);
        bar->setValue(position);
        // With count 10, position 3 shows the bar and position 10 hides it; count 0 with position
        // 0 also leaves it hidden.
        bar->setVisible(position < count);
    };
}
