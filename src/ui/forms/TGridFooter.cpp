#include "ui/forms/TGridFooter.h"

#include "data/TDataSet.h"
#include "data/TDataSetModel.h"

#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QTableView>

TGridFooter::TGridFooter(QTableView* grid) : QWidget(grid), m_grid(grid)
{
    setObjectName(QStringLiteral("Footer1"));
    setAutoFillBackground(true);
    hide();
}

void TGridFooter::AddSum(const QString& fieldName)
{
    if (!m_fields.contains(fieldName, Qt::CaseInsensitive))
        m_fields << fieldName;
    Recalculate();
    show();
}

QString TGridFooter::FormatSum(double value, int decimals)
{
    QLocale c(QLocale::C);
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    const QString text = c.toString(qAbs(value), 'f', decimals);
    return value < 0 && text != c.toString(0.0, 'f', decimals) ? QLatin1Char('-') + text : text;
}

namespace {

// A count sums to a whole number; an amount shows its field's places (2 unless set).
int FooterDecimals(const TField* field)
{
    if (!field || field->Kind() == TFieldKind::Integer)
        return 0;
    return field->Decimals() >= 0 ? field->Decimals() : 2;
}

} // namespace

QString TGridFooter::Text(const QString& fieldName) const
{
    auto* model = qobject_cast<TDataSetModel*>(m_grid->model());
    const TDataSet* ds = model ? model->DataSet() : nullptr;
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(fieldName, Qt::CaseInsensitive) == 0)
            return FormatSum(m_sums.value(i), FooterDecimals(ds ? ds->FindField(m_fields[i]) : nullptr));
    return {};
}

void TGridFooter::Recalculate()
{
    m_sums.clear();
    auto* model = qobject_cast<TDataSetModel*>(m_grid->model());
    TDataSet* ds = model ? model->DataSet() : nullptr;
    for (const QString& name : m_fields) {
        double sum = 0;
        if (ds && ds->Active()) {
            if (const TField* f = ds->FindField(name))
                for (int r = 0; r < ds->RecordCount(); ++r)
                    if (!m_rowFilter || m_rowFilter(r))
                        sum += ds->Value(r, f->Index()).toDouble();
        }
        m_sums << sum;
    }
    WidenToSums();
    update();
}

void TGridFooter::WidenToSums()
{
    auto* model = qobject_cast<TDataSetModel*>(m_grid->model());
    TDataSet* ds = model ? model->DataSet() : nullptr;
    if (!ds)
        return;
    // A column narrower than its sum would cut the sum's leading digits: it grows to hold it.
    QHeaderView* header = m_grid->horizontalHeader();
    for (int i = 0; i < m_fields.size(); ++i) {
        const TField* f = ds->FindField(m_fields[i]);
        const int column = f ? model->ColumnOfField(f->Index()) : -1;
        if (column < 0 || header->isSectionHidden(column))
            continue;
        const int needed = fontMetrics().horizontalAdvance(FormatSum(m_sums.value(i), FooterDecimals(f))) + 8;
        if (header->sectionSize(column) < needed)
            header->resizeSection(column, needed);
    }
}

void TGridFooter::SetRowFilter(std::function<bool(int row)> filter)
{
    m_rowFilter = std::move(filter);
    Recalculate();
}

void TGridFooter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().mid().color());
    p.drawLine(0, 0, width(), 0);
    auto* model = qobject_cast<TDataSetModel*>(m_grid->model());
    TDataSet* ds = model ? model->DataSet() : nullptr;
    if (!ds)
        return;
    p.setPen(palette().windowText().color());
    QHeaderView* header = m_grid->horizontalHeader();
    const int offset = m_grid->viewport()->x() - x();
    for (int i = 0; i < m_fields.size(); ++i) {
        const TField* f = ds->FindField(m_fields[i]);
        const int column = f ? model->ColumnOfField(f->Index()) : -1;
        if (column < 0 || header->isSectionHidden(column))
            continue;
        const QRect cell(header->sectionViewportPosition(column) + offset, 0, header->sectionSize(column), height());
        p.drawText(cell.adjusted(2, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                   FormatSum(m_sums.value(i), FooterDecimals(f)));
    }
}
