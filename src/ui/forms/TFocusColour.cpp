#include "ui/forms/TFocusColour.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QWidget>

TFocusColour::TFocusColour(QWidget* target, const QColor& enterColour)
    : QObject(target), m_target(target), m_enterColour(enterColour), m_readOnlyColour(enterColour)
{
    target->installEventFilter(this);
}

void TFocusColour::SetRestColour(const QColor& colour)
{
    if (m_saved) {
        SetBackground(m_target, m_saved->palette, colour);
        m_saved->own = true;
        return;
    }
    QPalette palette = m_target->palette();
    SetBackground(m_target, palette, colour);
    m_target->setPalette(palette);
}

bool TFocusColour::eventFilter(QObject* watched, QEvent* event)
{
    // A drop-down list or calendar taking the focus for a moment does not end the entry.
    if (event->type() == QEvent::FocusIn && !m_saved)
        Enter();
    else if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        Leave();
    return QObject::eventFilter(watched, event);
}

// Edit boxes paint their background with the base colour; a drop-down that cannot be
// typed into is drawn as a button.
void TFocusColour::SetBackground(QWidget* target, QPalette& palette, const QColor& colour)
{
    palette.setColor(QPalette::Base, colour);
    const auto* combo = qobject_cast<const QComboBox*>(target);
    if (combo && !combo->isEditable())
        palette.setColor(QPalette::Button, colour);
}

void TFocusColour::Enter()
{
    const bool readOnly = m_target->property("readOnly").toBool();
    const QColor colour = readOnly ? m_readOnlyColour : m_enterColour;
    if (!colour.isValid())
        return;
    m_saved = TSaved{m_target->palette(), m_target->testAttribute(Qt::WA_SetPalette)};
    QPalette palette = m_target->palette();
    SetBackground(m_target, palette, colour);
    m_target->setPalette(palette);
}

void TFocusColour::Leave()
{
    if (!m_saved)
        return;
    m_target->setPalette(m_saved->own ? m_saved->palette : QPalette());
    m_saved.reset();
}
