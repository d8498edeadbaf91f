#include "ui/forms/TFormGrid.h"

#include "data/TTextLimits.h"
#include "settings/TPickListSet.h"
#include "ui/forms/TqmComboBox.h"
#include "ui/forms/TqmDateTimePicker.h"
#include "ui/forms/TqmNullableDateEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kFormGridLastRow = 99; // below every control
}

TFormGrid::TFormGrid(QWidget* area, int perRow, const QString& table)
    : m_area(area), m_layout(new QGridLayout(area)), m_table(table), m_perRow(perRow)
{
    m_layout->setContentsMargins(16, 12, 16, 12);
    m_layout->setHorizontalSpacing(8);
    m_layout->setVerticalSpacing(6);
    for (int place = 0; place < perRow; ++place)
        m_layout->setColumnStretch(place * 2 + 1, 1);
    m_layout->setRowStretch(kFormGridLastRow, 1); // the controls stay at the top of a tall window
}

void TFormGrid::Place(const QString& caption, QWidget* control, QWidget* buddy, bool wide)
{
    if (wide)
        NextRow();
    auto* label = new QLabel(caption, m_area);
    label->setTextFormat(Qt::PlainText); // captions are user-defined texts
    label->setBuddy(buddy);
    // A caption stands at the top of a multi-line box, beside the middle of other controls.
    const Qt::Alignment height = qobject_cast<QPlainTextEdit*>(control) ? Qt::AlignTop : Qt::AlignVCenter;
    m_layout->addWidget(label, m_row, m_column * 2, Qt::AlignRight | height);
    m_layout->addWidget(control, m_row, m_column * 2 + 1, 1, wide ? m_perRow * 2 - 1 : 1);
    m_column += wide ? m_perRow : 1;
    if (m_column >= m_perRow)
        NextRow();
}

QPushButton* TFormGrid::AddWithButton(const QString& caption, QWidget* box, const char* buttonName)
{
    QPushButton* button = AttachPickButton(box, buttonName);
    Place(caption, button->parentWidget(), box, false);
    return button;
}

QPushButton* TFormGrid::AttachPickButton(QWidget* box, const char* buttonName)
{
    auto* row = new QWidget(box->parentWidget());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    box->setParent(row); // within the same window: its place in the Tab order stays
    layout->addWidget(box, 1);
    auto* button = new QPushButton(QStringLiteral("..."), row);
    button->setObjectName(QLatin1String(buttonName));
    button->setFixedWidth(28);
    layout->addWidget(button);
    return button;
}

void TFormGrid::NextRow()
{
    if (m_column == 0)
        return;
    ++m_row;
    m_column = 0;
}

int TFormGrid::ColumnLength(const char* column) const
{
    return m_table.isEmpty() || !column ? 0 : TTextLimits::MaxLength(m_table, QLatin1String(column));
}

TqmEdit* TFormGrid::Line(const char* objectName, int maxLength, bool readOnly)
{
    auto* edit = new TqmEdit(m_area);
    edit->setObjectName(QLatin1String(objectName));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->setReadOnly(readOnly);
    return edit;
}

TqmEdit* TFormGrid::Text(const char* objectName, const char* column)
{
    return Line(objectName, ColumnLength(column));
}

TqmEdit* TFormGrid::ReadOnly(const char* objectName)
{
    TqmEdit* edit = Line(objectName, 0, true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

TqmComboBox* TFormGrid::Choice(const char* objectName, const QStringList& choices, const char* column)
{
    auto* box = new TqmComboBox(m_area);
    box->setObjectName(QLatin1String(objectName));
    box->setEditable(true);
    box->addItems(choices);
    box->SetMaxLength(ColumnLength(column));
    box->setCurrentIndex(-1);
    return box;
}

TqmComboBox* TFormGrid::PickList(const char* objectName, const QString& label, const char* column)
{
    QStringList choices{QString()};
    if (!label.isEmpty())
        choices += PickLists().ChoicesByLabel(label);
    TqmComboBox* box = Choice(objectName, choices, column);
    box->setCurrentIndex(0);
    return box;
}

TqmMemo* TFormGrid::Memo(const char* objectName)
{
    auto* memo = new TqmMemo(m_area);
    memo->setObjectName(QLatin1String(objectName));
    memo->setTabChangesFocus(true);
    memo->setMaximumHeight(memo->fontMetrics().lineSpacing() * 8);
    return memo;
}

TqmDateTimePicker* TFormGrid::Date(const char* objectName)
{
    auto* picker = new TqmDateTimePicker(m_area);
    picker->setObjectName(QLatin1String(objectName));
    return picker;
}

TqmNullableDateEdit* TFormGrid::NullableDate(const char* objectName)
{
    auto* date = new TqmNullableDateEdit(m_area);
    date->setObjectName(QLatin1String(objectName));
    return date;
}
