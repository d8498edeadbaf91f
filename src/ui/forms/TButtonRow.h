#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QBoxLayout;
class QPushButton;
class QWidget;

// The right-aligned row of dialog buttons every window shares: a stretch, then one button
// per (caption, objectName), none of them pressed by Enter, each at least 75 pixels wide.
QList<QPushButton*> AddButtonRow(QBoxLayout* layout, QWidget* parent, const QList<QPair<QString, QString>>& buttons);
