#include "ui/forms/TqmDateTimePicker.h"

#include "data/TField.h"
#include "data/TMessages.h"
#include "data/ValueText.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TFocusColour.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>

namespace {

bool IsDateDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// What may stand between year, month and day when a date is typed.
bool IsDateSeparator(QChar c)
{
    return QStringLiteral("-/.年月 ").contains(c);
}

} // namespace

TqmDateTimePicker::TqmDateTimePicker(QWidget* parent)
    : QDateTimeEdit(QDateTime::currentDateTime(), parent), m_focusColour(new TFocusColour(this))
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(true);
    BuildCalendar();
}

void TqmDateTimePicker::BuildCalendar()
{
    // Year and month are chosen in boxes above the days, in place of the navigation bar
    // whose arrows step a month at a time.
    auto* calendar = new QCalendarWidget(this);
    calendar->setObjectName(QStringLiteral("Calendar1"));
    calendar->setLocale(locale());
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setNavigationBarVisible(false);
    auto* header = new QWidget(calendar);
    header->setObjectName(QStringLiteral("CalendarHeader1"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(4, 4, 4, 4);
    auto* previous = new QToolButton(header);
    previous->setObjectName(QStringLiteral("CalendarPrevious1"));
    previous->setArrowType(Qt::LeftArrow);
    previous->setAutoRaise(true);
    auto* year = new QSpinBox(header);
    year->setObjectName(QStringLiteral("CalendarYear1"));
    year->setRange(minimumDate().year(), maximumDate().year());
    year->setSuffix(QStringLiteral(" 年"));
    year->setGroupSeparatorShown(false);
    auto* month = new QComboBox(header);
    month->setObjectName(QStringLiteral("CalendarMonth1"));
    for (int m = 1; m <= 12; ++m)
        month->addItem(QStringLiteral("%1 月").arg(m), m);
    auto* next = new QToolButton(header);
    next->setObjectName(QStringLiteral("CalendarNext1"));
    next->setArrowType(Qt::RightArrow);
    next->setAutoRaise(true);
    row->addWidget(previous);
    row->addStretch(1);
    row->addWidget(year);
    row->addWidget(month);
    row->addStretch(1);
    row->addWidget(next);
    if (auto* column = qobject_cast<QBoxLayout*>(calendar->layout()))
        column->insertWidget(0, header);

    auto showPage = [year, month](int y, int m) {
        const QSignalBlocker yearQuiet(year);
        const QSignalBlocker monthQuiet(month);
        year->setValue(y);
        month->setCurrentIndex(m - 1);
    };
    ConnectGuarded(calendar, &QCalendarWidget::currentPageChanged, header, showPage);
    auto turnTo = [calendar, year, month] { calendar->setCurrentPage(year->value(), month->currentIndex() + 1); };
    ConnectGuarded(year, &QSpinBox::valueChanged, header, turnTo);
    ConnectGuarded(month, &QComboBox::currentIndexChanged, header, turnTo);
    ConnectGuarded(previous, &QToolButton::clicked, header, [calendar] { calendar->showPreviousMonth(); });
    ConnectGuarded(next, &QToolButton::clicked, header, [calendar] { calendar->showNextMonth(); });
    showPage(calendar->yearShown(), calendar->monthShown());
    // The calendar's own size leaves out the boxes above the days (it counts the hidden
    // navigation bar only); the pop-up is sized from it.
    const QSize days = calendar->minimumSizeHint();
    const QSize boxes = header->sizeHint();
    calendar->setMinimumSize(qMax(days.width(), boxes.width()), days.height() + boxes.height());
    setCalendarWidget(calendar);
}

void TqmDateTimePicker::SetAsDateTime(const QVariant& value)
{
    m_typed.clear();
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

void TqmDateTimePicker::ShowText(const QString& text)
{
    // The spin box would read a partly typed date as an invalid one and put the old value
    // back; it does not hear of this text.
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(text);
    lineEdit()->setCursorPosition(int(text.size()));
}

void TqmDateTimePicker::ShowValue()
{
    // The spin box writes its own text and section state only when its value changes: it
    // is moved off the value and back, unheard.
    const QSignalBlocker quiet(this);
    const QDateTime value = dateTime();
    setDateTime(value.addDays(value.date() < maximumDate() ? 1 : -1));
    setDateTime(value);
}

void TqmDateTimePicker::StartTyping()
{
    m_before = date();
    const QString shown = m_before.toString(QStringLiteral("yyyy-MM-dd"));
    const bool whole = lineEdit()->selectedText() == lineEdit()->text() && lineEdit()->hasSelectedText();
    const Section section = whole ? YearSection : currentSection();
    if (section == DaySection)
        m_typed = shown.left(8);
    else if (section == MonthSection)
        m_typed = shown.left(5);
    else
        m_typed = QString();
}

void TqmDateTimePicker::TypeCharacter(QChar c)
{
    const qsizetype index = m_typed.count(QLatin1Char('-'));
    const QString current = m_typed.mid(m_typed.lastIndexOf(QLatin1Char('-')) + 1);
    if (IsDateSeparator(c)) {
        // Ends the section being typed; a separator written already is not doubled.
        if (!current.isEmpty() && index < 2)
            m_typed += QLatin1Char('-');
        ShowText(m_typed);
        return;
    }
    if (index == 2 && current.size() >= 2)
        return;
    m_typed += c;
    const QString section = current + c;
    bool complete = false;
    if (index == 0)
        complete = section.size() == 4;
    else if (index == 1)
        complete = section.size() == 2 || section.toInt() > 1;
    else
        complete = section.size() == 2 || section.toInt() > 3;
    ShowText(m_typed);
    if (complete && index < 2) {
        m_typed += QLatin1Char('-');
        ShowText(m_typed);
    } else if (complete) {
        CommitTyped();
    }
}

bool TqmDateTimePicker::CommitTyped()
{
    if (m_typed.isEmpty())
        return true;
    QString typed = m_typed;
    m_typed.clear();
    if (typed.endsWith(QLatin1Char('-')))
        typed.chop(1);
    const QStringList parts = typed.split(QLatin1Char('-'));
    const QString yearText = parts.value(0);
    const QString monthText = parts.value(1);
    const QString dayText = parts.value(2);
    int year = m_before.year();
    int month = m_before.month();
    int day = m_before.day();
    bool readable = true;
    if (!yearText.isEmpty()) {
        year = yearText.toInt();
        readable = yearText.size() == 4;
    }
    if (!monthText.isEmpty())
        month = monthText.toInt();
    if (!dayText.isEmpty()) {
        day = dayText.toInt();
    } else if (month >= 1 && month <= 12) {
        // A day kept from the old date ends with the new month (2024-01-31 to 2月: 02-29).
        day = qMin(day, QDate(year, month, 1).daysInMonth());
    }
    const QDate typedDate = readable ? QDate(year, month, day) : QDate();
    if (!typedDate.isValid() || typedDate < minimumDate() || typedDate > maximumDate()) {
        ShowValue();
        lineEdit()->selectAll();
        const QString shown = QStringLiteral("%1-%2-%3")
                                  .arg(yearText.isEmpty() ? QString::number(year) : yearText,
                                       monthText.isEmpty() ? QString::number(month) : monthText,
                                       dayText.isEmpty() ? QString::number(day) : dayText);
        ShowInfo(QStringLiteral("\"%1\" 不是有效的日期.").arg(shown));
        return false;
    }
    setDateTime(QDateTime(typedDate, time()));
    ShowValue();
    emit DateTyped();
    return true;
}

void TqmDateTimePicker::keyPressEvent(QKeyEvent* event)
{
    // A pasted date is taken as if it had been typed over the whole box.
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        const QString pasted = QGuiApplication::clipboard()->text().trimmed();
        if (!pasted.isEmpty() && std::all_of(pasted.begin(), pasted.end(), [](QChar c) {
                return IsDateDigit(c) || IsDateSeparator(c) || c == QChar(u'日');
            })) {
            m_before = date();
            m_typed.clear();
            for (const QChar c : pasted) {
                if (c == QChar(u'日'))
                    continue;
                TypeCharacter(c);
                if (m_typed.isEmpty())
                    break; // the day was complete: the date is taken or refused
            }
            CommitTyped();
            event->accept();
            return;
        }
    }
    const QString text = event->text();
    const QChar c = text.size() == 1 ? text.at(0) : QChar();
    if (!isReadOnly() && IsDateDigit(c) && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (m_typed.isEmpty() && lineEdit()->text() != QString())
            StartTyping();
        TypeCharacter(c);
        event->accept();
        return;
    }
    if (!m_typed.isEmpty()) {
        if (IsDateSeparator(c)) {
            TypeCharacter(c);
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Backspace) {
            m_typed.chop(1);
            ShowText(m_typed);
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            m_typed.clear();
            ShowValue();
            event->accept();
            return;
        }
        // Any other key takes the typed date first; a refused one keeps the focus here.
        if (!CommitTyped()) {
            event->accept();
            return;
        }
    }
    QDateTimeEdit::keyPressEvent(event);
}

void TqmDateTimePicker::focusOutEvent(QFocusEvent* event)
{
    CommitTyped();
    QDateTimeEdit::focusOutEvent(event);
}

void TqmDateTimePicker::mousePressEvent(QMouseEvent* event)
{
    if (!CommitTyped()) {
        event->accept();
        return;
    }
    QDateTimeEdit::mousePressEvent(event);
}

void TqmDateTimePicker::wheelEvent(QWheelEvent* event)
{
    if (!CommitTyped()) {
        event->accept();
        return;
    }
    QDateTimeEdit::wheelEvent(event);
}
