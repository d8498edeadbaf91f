#include "ui/forms/TButtonRow.h"

#include <QBoxLayout>
#include <QPushButton>

QList<QPushButton*> AddButtonRow(QBoxLayout* layout, QWidget* parent, const QList<QPair<QString, QString>>& buttons)
{
    QList<QPushButton*> created;
    layout->addStretch(1);
    for (const auto& [caption, name] : buttons) {
        auto* button = new QPushButton(caption, parent);
        button->setObjectName(name);
        button->setAutoDefault(false);
        button->setMinimumWidth(75);
        layout->addWidget(button);
        created << button;
    }
    return created;
}
