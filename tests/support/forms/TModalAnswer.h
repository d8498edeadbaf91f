#pragma once

#include <functional>

class QWidget;

// Acts on the next modal window as soon as it is shown (a dialog opened by exec() blocks the
// test until it closes): finds it and hands it to the action, which fills fields and presses
// a button. The action runs once.
void AnswerNextModal(std::function<void(QWidget* modal)> action);
// Answers the next picker window: 查找 (btnFind1), then 确定 (btnOk1) on the first row found.
void AnswerPickerWithFirstFound();
