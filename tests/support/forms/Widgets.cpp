#include "support/forms/Widgets.h"

#include <QPushButton>
#include <QTest>

void ClickButton(QWidget* window, const char* name)
{
    auto* button = window->findChild<QPushButton*>(QLatin1String(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}
