#include "ui/forms/TButtonRow.h"

#include "ui/forms/ConnectGuarded.h"

#include <QBoxLayout>
#include <QDialog>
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

QList<QPushButton*> AddDialogButtons(QBoxLayout* column, QDialog* dialog, const QList<QPair<QString, QString>>& buttons,
                                     const std::function<void()>& onFirst)
{
    auto* row = new QHBoxLayout;
    const QList<QPushButton*> created = AddButtonRow(row, dialog, buttons);
    column->addLayout(row);
    ConnectGuarded(created[0], &QPushButton::clicked, dialog, onFirst);
    QObject::connect(created[1], &QPushButton::clicked, dialog, &QDialog::reject);
    return created;
}
