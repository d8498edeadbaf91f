#include "ui/forms/TqmEdit.h"

#include "data/ValueText.h"
#include "ui/forms/TFocusColour.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

TqmEdit::TqmEdit(QWidget* parent) : QLineEdit(parent), m_focusColour(new TFocusColour(this)) {}

// The key filter judges typed characters; the validator also keeps pasted and dropped text
// to digits and one point.
void TqmEdit::SetEditType(TEditType type)
{
    m_editType = type;
    if (const QValidator* old = validator(); old && old->parent() == this)
        delete old;
    if (type == etFree)
        setValidator(nullptr);
    else
        setValidator(new QRegularExpressionValidator(
            QRegularExpression(type == etNumber ? QStringLiteral("[0-9]*\\.?[0-9]*") : QStringLiteral("[0-9]*")),
            this));
}

QColor TqmEdit::ColorOnEnter() const
{
    return m_focusColour->EnterColour();
}

void TqmEdit::SetColorOnEnter(const QColor& colour)
{
    m_focusColour->SetEnterColour(colour);
    m_focusColour->SetReadOnlyColour(colour);
}

double TqmEdit::AsDouble() const
{
    return text().isEmpty() ? 0 : ParseNumber(text());
}

void TqmEdit::SetAsDouble(double value)
{
    setText(value == 0 ? QString() : NumberText(value));
}

int TqmEdit::AsInteger() const
{
    return text().isEmpty() ? 0 : ParseInteger(text());
}

int TqmEdit::ReadInteger()
{
    try {
        return AsInteger();
    } catch (...) {
        setFocus();
        throw;
    }
}

void TqmEdit::SetAsInteger(int value)
{
    setText(value == 0 ? QString() : QString::number(value));
}

QVariant TqmEdit::AsDate() const
{
    return text().isEmpty() ? QVariant() : QVariant(ParseDate(text()));
}

void TqmEdit::SetAsDate(const QVariant& value)
{
    if (value.isNull())
        clear();
    else if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        setText(value.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    else
        setText(ParseDate(value.toString()).toString(QStringLiteral("yyyy-MM-dd")));
}

QVariant TqmEdit::AsVariant() const
{
    return text().isEmpty() ? QVariant() : QVariant(ParseNumber(text()));
}

void TqmEdit::SetAsVariant(const QVariant& value)
{
    setText(value.isNull() ? QString() : NumberText(ParseNumber(value.toString())));
}

void TqmEdit::keyPressEvent(QKeyEvent* event)
{
    if (m_tabOnEnter && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    if (!AcceptsKey(*event))
        return;
    QLineEdit::keyPressEvent(event);
}

// Only printable characters are judged: editing keys, cursor keys and shortcuts pass.
// A number takes one point, not first, and no second leading zero; the rules look at the
// text that stays when the typed character replaces the selection.
bool TqmEdit::AcceptsKey(const QKeyEvent& event) const
{
    const QString typed = event.text();
    const bool shortcut = event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (m_editType == etFree || shortcut || typed.size() != 1 || !typed.at(0).isPrint())
        return true;
    const QChar c = typed.at(0);
    if (m_editType == etInteger)
        return c >= u'0' && c <= u'9';
    QString rest = text();
    if (hasSelectedText())
        rest.remove(selectionStart(), selectedText().size());
    if (c == u'.')
        return !rest.isEmpty() && !rest.contains(u'.');
    if (c == u'0')
        return rest.contains(u'.') || !rest.startsWith(u'0');
    return c >= u'1' && c <= u'9';
}
