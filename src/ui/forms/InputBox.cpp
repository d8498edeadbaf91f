#include "ui/forms/InputBox.h"

#include <QInputDialog>
#include <QLineEdit>

bool AskLine(QWidget* parent, const QString& caption, const QString& prompt, int maxLength, QString& text)
{
    QInputDialog box(parent);
    box.setObjectName(QStringLiteral("InputBox1"));
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setTextValue(text);
    box.setOkButtonText(QStringLiteral("确定"));
    box.setCancelButtonText(QStringLiteral("取消"));
    if (auto* edit = box.findChild<QLineEdit*>())
        edit->setMaxLength(maxLength);
    box.setMinimumWidth(320);
    if (box.exec() != QDialog::Accepted)
        return false;
    text = box.textValue();
    return true;
}
