#include "support/forms/TModalAnswer.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace {

// Polls every 5 ms, `tries` times at the most, for a visible modal window that `wanted`
// accepts, and acts on the first one once.
void ActOnModal(int tries, std::function<bool(QWidget*)> wanted, std::function<void(QWidget* modal)> action)
{
    auto timer = new QTimer;
    auto remaining = std::make_shared<int>(std::max(tries, 1));
    QObject::connect(timer, &QTimer::timeout,
                     [timer, remaining, wanted = std::move(wanted), action = std::move(action)] {
                         QWidget* modal = QApplication::activeModalWidget();
                         if (modal && modal->isVisible() && wanted(modal)) {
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

} // namespace

void AnswerNextModal(std::function<void(QWidget* modal)> action)
{
    // At most about ten seconds.
    ActOnModal(
        2000, [](QWidget*) { return true; }, std::move(action));
}

void AnswerModalNamed(const QString& objectName, std::function<void(QWidget* modal)> action, int waitMs)
{
    ActOnModal(
        waitMs / 5, [objectName](QWidget* modal) { return modal->objectName() == objectName; }, std::move(action));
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
