#include "ui/forms/TRequiredFields.h"

#include "data/TMessages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVariant>

namespace {

bool IsEmptyRequiredField(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text().trimmed().isEmpty();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText().trimmed().isEmpty();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        return m->toPlainText().trimmed().isEmpty();
    const QVariant value = w->property("value"); // composite controls expose their value
    return value.isValid() && (value.isNull() || value.toString().trimmed().isEmpty());
}

} // namespace

void TRequiredFields::Add(QWidget* field, const QString& message)
{
    m_fields.append({field, message});
}

bool TRequiredFields::Check() const
{
    for (const auto& [field, message] : m_fields) {
        if (IsEmptyRequiredField(field)) {
            ShowInfo(message);
            field->setFocus();
            return false;
        }
    }
    return true;
}
