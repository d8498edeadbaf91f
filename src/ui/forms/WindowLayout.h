#pragma once

#include <Qt>

class QToolBar;
class QVBoxLayout;
class QWidget;

// A column filling the window, without margins and without spacing between its rows.
QVBoxLayout* NewPlainColumn(QWidget* owner);
// The window's tool bar "ToolBar1" with its buttons in the given style.
QToolBar* NewToolBar(QWidget* owner, Qt::ToolButtonStyle style);
