#pragma once

#include <QString>

class QWidget;

// Asks for one line of text in the box "InputBox1" (确定 / 取消), offering the text given and
// taking at most maxLength characters. True with the text as typed when 确定 was pressed.
bool AskLine(QWidget* parent, const QString& caption, const QString& prompt, int maxLength, QString& text);
