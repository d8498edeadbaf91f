#include "support/forms/TModalAnswer.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>

void AnswerNextModal(std::function<void(QWidget* modal)> action)
{
    // Polls until a modal window is up (at most about ten seconds), then acts on it.
    auto timer = new QTimer;
    auto remaining = std::make_shared<int>(2000);
    QObject::connect(timer, &QTimer::timeout, [timer, remaining, action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
            return;
        }
        if (--*remaining <= 0) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(5);
}

void AnswerModalNamed(const QString& objectName, std::function<void(QWidget* modal)> action, int waitMs)
{
    auto timer = new QTimer;
    auto remaining = std::make_shared<int>(std::max(waitMs / 5, 1));
    QObject::connect(timer, &QTimer::timeout, [timer, remaining, objectName, action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && modal->objectName() == objectName) {
            timer->stop();
            timer->deleteLater();
            action(modal);
            return;
        }
        if (--*remaining <= 0) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(5);
}

void PutOffAdminPassword()
{
    AnswerModalNamed(QStringLiteral("AdminPasswordFrm"),
                     [](QWidget* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("CancelBtn1"))->click(); });
}

void AnswerPickerWithFirstFound()
{
    AnswerNextModal([](QWidget* picker) {
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("btnFind1")), Qt::LeftButton);
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("btnOk1")), Qt::LeftButton);
    });
}
