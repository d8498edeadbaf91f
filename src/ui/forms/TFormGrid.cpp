#include "ui/forms/TFormGrid.h"

#include "ui/forms/TqmComboBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
constexpr int kLastRow = 99; // below every field
}

TFormGrid::TFormGrid(QWidget* area, int pairsPerRow)
    : m_area(area), m_layout(new QGridLayout(area)), m_pairsPerRow(pairsPerRow)
{
    for (int pair = 0; pair < pairsPerRow; ++pair)
        m_layout->setColumnStretch(pair * 2 + 1, 1);
    m_layout->setRowStretch(kLastRow, 1); // the fields stay at the top of a tall window
}

void TFormGrid::Add(const QString& label, QWidget* field, bool wide)
{
    if (wide && m_column > 0) {
        ++m_row;
        m_column = 0;
    }
    auto* caption = new QLabel(label, m_area);
    caption->setBuddy(field);
    m_layout->addWidget(caption, m_row, m_column * 2, wide ? Qt::AlignTop : Qt::Alignment());
    m_layout->addWidget(field, m_row, m_column * 2 + 1, 1, wide ? m_pairsPerRow * 2 - 1 : 1);
    if (wide || ++m_column == m_pairsPerRow) {
        ++m_row;
        m_column = 0;
    }
}

QLineEdit* TFormGrid::Line(const char* objectName, int maxLength, bool readOnly)
{
    auto* edit = new QLineEdit(m_area);
    edit->setObjectName(QLatin1String(objectName));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->setReadOnly(readOnly);
    return edit;
}

TqmComboBox* TFormGrid::Choice(const char* objectName, const QStringList& choices, int maxLength)
{
    auto* box = new TqmComboBox(m_area);
    box->setObjectName(QLatin1String(objectName));
    box->setEditable(true);
    box->addItems(choices);
    box->SetMaxLength(maxLength);
    box->setCurrentIndex(-1);
    return box;
}

QPlainTextEdit* TFormGrid::Memo(const char* objectName)
{
    auto* memo = new QPlainTextEdit(m_area);
    memo->setObjectName(QLatin1String(objectName));
    memo->setTabChangesFocus(true);
    memo->setMaximumHeight(memo->fontMetrics().lineSpacing() * 8);
    return memo;
}
