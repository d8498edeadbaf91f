#include "ui/forms/WindowLayout.h"

#include <QToolBar>
#include <QVBoxLayout>

QVBoxLayout* NewPlainColumn(QWidget* owner)
{
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

QToolBar* NewToolBar(QWidget* owner, Qt::ToolButtonStyle style)
{
    auto* bar = new QToolBar(owner);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(style);
    return bar;
}
