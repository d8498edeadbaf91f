#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QBoxLayout;
class QDialog;
class QPushButton;
class QWidget;

// The right-aligned row of dialog buttons every window shares: a stretch, then one button
// per (caption, objectName), none of them pressed by Enter, each at least 75 pixels wide.
QList<QPushButton*> AddButtonRow(QBoxLayout* layout, QWidget* parent, const QList<QPair<QString, QString>>& buttons);
// That row as the last row of a dialog's column: the first button runs onFirst (guarded),
// the second cancels the dialog; further buttons are left to the caller.
QList<QPushButton*> AddDialogButtons(QBoxLayout* column, QDialog* dialog, const QList<QPair<QString, QString>>& buttons,
                                     const std::function<void()>& onFirst);
