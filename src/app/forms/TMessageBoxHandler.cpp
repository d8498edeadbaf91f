#include "app/forms/TMessageBoxHandler.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::Icon IconOf(TMessageHandler::Kind kind)
{
    switch (kind) {
    case TMessageHandler::Kind::Information:
        return QMessageBox::Information;
    case TMessageHandler::Kind::Warning:
        return QMessageBox::Warning;
    case TMessageHandler::Kind::Question:
        return QMessageBox::Question;
    case TMessageHandler::Kind::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::Information;
}

} // namespace

void TMessageBoxHandler::Inform(Kind kind, const QString& text)
{
    QMessageBox box(IconOf(kind), QApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setButtonText(QMessageBox::Ok, QStringLiteral("确定"));
    box.exec();
}

bool TMessageBoxHandler::Confirm(Kind kind, const QString& text)
{
    QMessageBox box(IconOf(kind), QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
    box.setButtonText(QMessageBox::Ok, QStringLiteral("确定"));
    box.setButtonText(QMessageBox::Cancel, QStringLiteral("取消"));
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

TMessageHandler::Answer TMessageBoxHandler::AskYesNoCancel(Kind kind, const QString& text)
{
    QMessageBox box(IconOf(kind), QApplication::applicationDisplayName(), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QApplication::activeWindow());
    box.setButtonText(QMessageBox::Yes, QStringLiteral("是"));
    box.setButtonText(QMessageBox::No, QStringLiteral("否"));
    box.setButtonText(QMessageBox::Cancel, QStringLiteral("取消"));
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}
