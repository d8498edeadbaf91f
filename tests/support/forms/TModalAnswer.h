#pragma once

#include <QString>
#include <functional>

class QWidget;

// Acts on the next modal window as soon as it is shown (a dialog opened by exec() blocks the
// test until it closes): finds it and hands it to the action, which fills fields and presses
// a button. The action runs once.
void AnswerNextModal(std::function<void(QWidget* modal)> action);
// Acts on the modal window of that objectName if one comes up within about waitMs
// milliseconds; other modal windows are left alone, and nothing happens when none comes.
void AnswerModalNamed(const QString& objectName, std::function<void(QWidget* modal)> action, int waitMs = 1000);
// Puts off the administrator's password question of a login with the delivered empty
// password ("以后再说"), when it comes.
void PutOffAdminPassword();
// Answers the next picker window: 查找 (btnFind1), then 确定 (btnOk1) on the first row found.
void AnswerPickerWithFirstFound();
