#include "ui/forms/TqmDBGrid.h"

#include "data/TDataSet.h"
#include "data/TDataSetModel.h"
#include "data/TMessages.h"
#include "security/TOperator.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TExportActions.h"
#include "ui/forms/TFilterFrm.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

namespace {

// A title row that marks every sort column with its direction.
class TMultiSortHeader : public QHeaderView
{
public:
    explicit TMultiSortHeader(TqmDBGrid* grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
    {
        setSectionsClickable(true);
        setSectionsMovable(true);
        setHighlightSections(false);
        setDefaultAlignment(Qt::AlignCenter);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override
    {
        painter->save();
        QHeaderView::paintSection(painter, rect, logical);
        painter->restore();
        const auto* model = m_grid->Model();
        const TDataSet* ds = m_grid->DataSet();
        if (!model || !ds)
            return;
        const int field = model->FieldOfColumn(logical);
        if (field < 0)
            return;
        const QString name = ds->Field(field)->FieldName();
        const auto& columns = m_grid->SortColumns();
        for (int i = 0; i < columns.size(); ++i) {
            if (columns[i].first.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            // A small triangle at the right, pointing up for ascending, down for descending.
            const int cx = rect.right() - 8;
            const int cy = rect.center().y();
            QPolygon arrow;
            if (columns[i].second)
                arrow << QPoint(cx - 4, cy - 2) << QPoint(cx + 4, cy - 2) << QPoint(cx, cy + 3);
            else
                arrow << QPoint(cx - 4, cy + 3) << QPoint(cx + 4, cy + 3) << QPoint(cx, cy - 2);
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(palette().windowText());
            painter->drawPolygon(arrow);
            if (columns.size() > 1)
                painter->drawText(QRect(cx - 18, rect.top(), 10, rect.height()), Qt::AlignCenter,
                                  QString::number(i + 1));
            painter->restore();
        }
    }

private:
    TqmDBGrid* m_grid;
};

} // namespace

TqmDBGrid::TqmDBGrid(QWidget* parent) : TqmGridBase(parent)
{
    setHorizontalHeader(new TMultiSortHeader(this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A new open of the data set drops its sort; the markers follow.
    ConnectGuarded(this, &TqmGridBase::DataSetReopened, this, &TqmDBGrid::SortChanged);
    ConnectGuarded(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        if (!Model() || !DataSet())
            return;
        const int field = Model()->FieldOfColumn(logical);
        if (field >= 0 && !DataSet()->Field(field)->Calculated())
            TitleClick(DataSet()->Field(field)->FieldName());
    });
}

void TqmDBGrid::TitleClick(const QString& fieldName)
{
    if (!DataSet() || !DataSet()->Active())
        return;
    const auto at = std::find_if(m_sortColumns.begin(), m_sortColumns.end(), [&](const QPair<QString, bool>& c) {
        return c.first.compare(fieldName, Qt::CaseInsensitive) == 0;
    });
    if (at == m_sortColumns.end())
        m_sortColumns.append({fieldName, false}); // none -> ascending
    else if (!at->second)
        at->second = true; // ascending -> descending
    else
        m_sortColumns.erase(at); // descending -> none
    ApplySortText(TGridLayout::BuildSortText(m_sortColumns));
    horizontalHeader()->viewport()->update();
}

void TqmDBGrid::keyPressEvent(QKeyEvent* event)
{
    QHeaderView* header = horizontalHeader();
    const QModelIndex current = currentIndex();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        if (!current.isValid())
            break;
        const int step = event->key() == Qt::Key_Left ? -1 : 1;
        for (int visual = header->visualIndex(current.column()) + step; visual >= 0 && visual < header->count();
             visual += step) {
            const int logical = header->logicalIndex(visual);
            if (!header->isSectionHidden(logical)) {
                setCurrentIndex(Model()->index(current.row(), logical));
                break;
            }
        }
        break;
    }
    case Qt::Key_Up:
        if (DataSet())
            DataSet()->Prior();
        break;
    case Qt::Key_Down:
        if (DataSet())
            DataSet()->Next();
        break;
    default:
        // A grid whose cells are edited in place starts editing with F2 or a typed character;
        // otherwise other keys do nothing here and the window's own key handling sees them.
        if (Editing()) {
            TqmGridBase::keyPressEvent(event);
            return;
        }
        event->ignore();
        return;
    }
    event->accept();
}

void TqmDBGrid::FilterClick()
{
    if (CheckDataSet())
        TFilterFrm::EditFilter(*DataSet(), this);
}

void TqmDBGrid::ExportClick()
{
    ExportWithWizard(*DataSet(), this);
}

void TqmDBGrid::SortChanged()
{
    // The title markers show the sort the dialog set: "A, B DESC".
    m_sortColumns.clear();
    for (const QString& part : DataSet()->SortText().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(QLatin1Char(' '));
        if (!words.isEmpty() && !words.first().isEmpty())
            m_sortColumns.append(
                {words.first(), words.size() > 1 && words[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0});
    }
    horizontalHeader()->viewport()->update();
}
