/*
 * Implements the message handler with modal QMessageBox dialogs. Each box takes the application
 * display name as its title and the active window, possibly none, as its parent. Each uses
 * plain-text format and Chinese button captions. Confirm and AskYesNoCancel turn the pressed
 * button into their result.
 */
#include "app/forms/TMessageBoxHandler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace {

// Maps each message kind to a box icon. The line after the switch covers values outside the listed
// kinds.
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

// Sets the Chinese caption of a standard button.
void Caption(QMessageBox& box, QMessageBox::StandardButton which, const char* text)
{
    // A button the box does not have is skipped.
    if (QAbstractButton* button = box.button(which))
        button->setText(QString::fromUtf8(text));
}

} // namespace

void TMessageBoxHandler::Inform(Kind kind, const QString& text)
{
    QMessageBox box(IconOf(kind), QApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    Caption(box, QMessageBox::Ok, "确定");
    box.setTextFormat(Qt::PlainText); // texts from outside (a server's reply) never render as markup
    box.exec();
}

void TMessageBoxHandler::InformDetails(Kind kind, const QString& text, const QString& details)
{
    QMessageBox box(IconOf(kind), QApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    Caption(box, QMessageBox::Ok, "确定");
    box.setTextFormat(Qt::PlainText);
    box.setDetailedText(details); // a scrolling text under the message
    box.exec();
}

bool TMessageBoxHandler::Confirm(Kind kind, const QString& text)
{
    QMessageBox box(IconOf(kind), QApplication::applicationDisplayName(), text, QMessageBox::Ok | QMessageBox::Cancel,
                    QApplication::activeWindow());
    Caption(box, QMessageBox::Ok, "确定");
    Caption(box, QMessageBox::Cancel, "取消");
    box.setTextFormat(Qt::PlainText); // a stored name never becomes a link or a picture
    // Cancel is the default, so pressing Enter does not confirm.
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

TMessageHandler::Answer TMessageBoxHandler::AskYesNoCancel(Kind kind, const QString& text)
{
    QMessageBox box(IconOf(kind), QApplication::applicationDisplayName(), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QApplication::activeWindow());
    Caption(box, QMessageBox::Yes, "是");
    Caption(box, QMessageBox::No, "否");
    Caption(box, QMessageBox::Cancel, "取消");
    box.setTextFormat(Qt::PlainText);
    // Yes is the default button here.
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Any other result, such as closing the box without pressing a button, counts as Cancel.
    default:
        return Answer::Cancel;
    }
}
