#include "ui/forms/TqmDateTimePicker.h"

#include "data/TField.h"
#include "data/ValueText.h"
#include "ui/forms/TFocusColour.h"

#include <QApplication>
#include <QLineEdit>

TqmDateTimePicker::TqmDateTimePicker(QWidget* parent)
    : QDateTimeEdit(QDateTime::currentDateTime(), parent), m_focusColour(new TFocusColour(this))
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(true);
}

void TqmDateTimePicker::SetAsDateTime(const QVariant& value)
{
    if (value.isNull()) {
        setDateTime(QDateTime::currentDateTime());
        return;
    }
    const QVariant dateTime = TField::Coerce(TFieldKind::DateTime, value);
    setDateTime(dateTime.isValid() ? dateTime.toDateTime() : ParseDate(value.toString()).startOfDay());
}

void TqmDateTimePicker::SetTextShown(bool shown)
{
    QPalette palette = lineEdit()->palette();
    const QColor text = QApplication::palette(lineEdit()).color(QPalette::Text);
    palette.setColor(QPalette::Text, shown ? text : QColor(Qt::transparent));
    lineEdit()->setPalette(palette);
}
