#include "ui/forms/TqmNullableDateEdit.h"

#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TFocusColour.h"
#include "ui/forms/TqmDateTimePicker.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QScopedValueRollback>

TqmNullableDateEdit::TqmNullableDateEdit(QWidget* parent)
    : QWidget(parent), m_check(new QCheckBox(this)), m_picker(new TqmDateTimePicker(this))
{
    m_check->setObjectName(QStringLiteral("CheckBox"));
    m_picker->setObjectName(QStringLiteral("Picker"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_check);
    layout->addWidget(m_picker, 1);
    setFocusProxy(m_picker);
    setSizePolicy(m_picker->sizePolicy());
    ConnectGuarded(m_check, &QCheckBox::toggled, this, &TqmNullableDateEdit::CheckChanged);
    ConnectGuarded(m_picker, &QDateTimeEdit::dateTimeChanged, this, &TqmNullableDateEdit::DateChanged);
    // A typed date is a value even when it is the date the cleared box held.
    ConnectGuarded(m_picker, &TqmDateTimePicker::DateTyped, this, [this] {
        if (!m_check->isChecked())
            m_check->setChecked(true);
    });
    m_picker->installEventFilter(this);
    const QScopedValueRollback<bool> loading(m_loading, true);
    CheckChanged(false);
}

bool TqmNullableDateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_picker && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        ShowDateText();
    return QWidget::eventFilter(watched, event);
}

void TqmNullableDateEdit::ShowDateText()
{
    m_picker->SetTextShown(m_check->isChecked() || m_picker->hasFocus());
}

QVariant TqmNullableDateEdit::AsDate() const
{
    return m_check->isChecked() ? m_picker->AsDate() : QVariant();
}

QVariant TqmNullableDateEdit::AsDateTime() const
{
    return m_check->isChecked() ? m_picker->AsDateTime() : QVariant();
}

QVariant TqmNullableDateEdit::AsTime() const
{
    return m_check->isChecked() ? m_picker->AsTime() : QVariant();
}

void TqmNullableDateEdit::SetAsDate(const QVariant& value)
{
    const QScopedValueRollback<bool> loading(m_loading, true);
    if (!value.isNull())
        m_picker->SetAsDateTime(value);
    m_check->setChecked(!value.isNull());
}

void TqmNullableDateEdit::CheckChanged(bool checked)
{
    const QPalette system = QApplication::palette(m_picker);
    m_picker->FocusColour()->SetRestColour(system.color(checked ? QPalette::Base : QPalette::Button));
    ShowDateText();
    if (!m_loading)
        emit ValueChanged();
}

void TqmNullableDateEdit::DateChanged()
{
    if (m_loading)
        return;
    if (m_check->isChecked())
        emit ValueChanged();
    else
        m_check->setChecked(true);
}
