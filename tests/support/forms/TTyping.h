#pragma once

#include <QString>

class QWidget;

// Types a text into a widget key by key as a user would, Chinese included (QTest::keyClicks
// takes Latin letters only).
void TypeText(QWidget* widget, const QString& text);
