#include "reports/TReportDesign.h"

#include <algorithm>
#include <cmath>

namespace {

using DesignKind = TReportObject::Kind;

QSizeF DesignDefaultObjectSize(DesignKind kind)
{
    switch (kind) {
    case DesignKind::Text:
    case DesignKind::Field:
        return {30, 6};
    case DesignKind::Picture:
        return {25, 30};
    case DesignKind::Line:
        return {40, 0};
    case DesignKind::Rect:
        return {30, 15};
    }
    return {30, 6};
}

double DesignMinimumSide(const TReportObject& object)
{
    return object.ObjectKind == DesignKind::Line ? 0 : TReportDesign::kMinSize;
}

// Highest index first, so that removing in this order keeps the remaining references valid.
void SortRefsForRemoval(QList<TReportDesign::ObjectRef>& refs)
{
    std::sort(refs.begin(), refs.end(), [](const TReportDesign::ObjectRef& a, const TReportDesign::ObjectRef& b) {
        return a.band != b.band ? a.band > b.band : a.object > b.object;
    });
}

} // namespace

TReportDesign::TReportDesign(const TReportTemplate& start) : m_template(start) {}

TReportTemplate TReportDesign::StarterTemplate(bool withDataSet)
{
    TReportTemplate t;
    t.AddBand(TReportBand::Kind::ReportTitle, 12);
    t.AddBand(TReportBand::Kind::ColumnHeader, 8);
    t.AddBand(TReportBand::Kind::MasterData, 7).DataSet = withDataSet ? QStringLiteral("d0") : QString();
    t.AddBand(TReportBand::Kind::PageFooter, 8);
    return t;
}

QPointF TReportDesign::HandlePoint(const QRectF& r, int handle)
{
    const double x = (handle & HandleLeft) ? r.left() : (handle & HandleRight) ? r.right() : r.center().x();
    const double y = (handle & HandleTop) ? r.top() : (handle & HandleBottom) ? r.bottom() : r.center().y();
    return {x, y};
}

// ---- History and selection ---------------------------------------------------------------------

void TReportDesign::Commit(const TReportTemplate& before)
{
    if (before != m_template) {
        m_undo.append(before);
        m_redo.clear();
        m_modified = true;
    }
    DropStaleSelection();
}

bool TReportDesign::Undo()
{
    return TakeSnapshot(m_undo, m_redo);
}

bool TReportDesign::Redo()
{
    return TakeSnapshot(m_redo, m_undo);
}

// The last snapshot of `from` becomes the template; the template goes onto `to`.
bool TReportDesign::TakeSnapshot(QList<TReportTemplate>& from, QList<TReportTemplate>& to)
{
    if (from.isEmpty())
        return false;
    to.append(m_template);
    m_template = from.takeLast();
    m_modified = true;
    DropStaleSelection();
    return true;
}

// References that no longer name an object (after undo, a deleted band) are dropped.
void TReportDesign::DropStaleSelection()
{
    QList<ObjectRef> valid;
    for (const ObjectRef& ref : std::as_const(m_selection))
        if (ref.band >= 0 && ref.band < m_template.Bands.size() && ref.object >= 0 &&
            ref.object < m_template.Bands[ref.band].Objects.size() && !valid.contains(ref))
            valid << ref;
    m_selection = valid;
    if (m_selectedBand >= m_template.Bands.size())
        m_selectedBand = m_template.Bands.isEmpty() ? -1 : int(m_template.Bands.size()) - 1;
}

void TReportDesign::SetSelection(const QList<ObjectRef>& selection)
{
    m_selection = selection;
    if (!m_selection.isEmpty())
        m_selectedBand = m_selection.first().band;
    DropStaleSelection();
}

void TReportDesign::SelectBand(int band)
{
    m_selection.clear();
    m_selectedBand = band;
    DropStaleSelection();
}

// ---- Grid and geometry -------------------------------------------------------------------------

void TReportDesign::SetGrid(double step, bool snap)
{
    m_gridStep = step;
    m_snap = snap;
}

double TReportDesign::Snap(double value) const
{
    if (!m_snap)
        return value;
    return std::round(value / m_gridStep) * m_gridStep;
}

double TReportDesign::StepFrom(double value, int direction) const
{
    if (!m_snap)
        return value + 0.1 * direction;
    const double units = value / m_gridStep;
    constexpr double eps = 1e-6;
    return direction > 0 ? (std::floor(units + eps) + 1) * m_gridStep : (std::ceil(units - eps) - 1) * m_gridStep;
}

void TReportDesign::SetPickTolerances(double edge, double handleHalf)
{
    m_edgeTolerance = edge;
    m_handleHalf = handleHalf;
}

QRectF TReportDesign::BandSceneRect(int band) const
{
    const double width = m_template.Page.PrintableRect().width();
    double y = 0;
    for (int b = 0; b < m_template.Bands.size(); ++b) {
        y += kCaptionHeight;
        if (b == band)
            return QRectF(0, y, width, m_template.Bands[b].Height);
        y += m_template.Bands[b].Height;
    }
    return {};
}

QRectF TReportDesign::ObjectSceneRect(const ObjectRef& ref) const
{
    return m_template.Bands[ref.band].Objects[ref.object].Geometry.translated(BandSceneRect(ref.band).topLeft());
}

QRectF TReportDesign::DesignArea() const
{
    const double bottom = m_template.Bands.isEmpty() ? 20 : BandSceneRect(int(m_template.Bands.size()) - 1).bottom();
    return QRectF(0, 0, m_template.Page.PrintableRect().width(), bottom);
}

QPointF TReportDesign::PointInBand(int band, const QPointF& p) const
{
    const QRectF area = BandSceneRect(band);
    return QPointF(p.x() - area.left(), std::max(0.0, p.y() - area.top()));
}

// ---- Hit tests ---------------------------------------------------------------------------------

int TReportDesign::BandAt(const QPointF& p) const
{
    for (int b = 0; b < m_template.Bands.size(); ++b) {
        const QRectF area = BandSceneRect(b);
        if (p.y() >= area.top() - kCaptionHeight && p.y() < area.bottom() && p.x() >= area.left() - 10 &&
            p.x() <= area.right() + 10)
            return b;
    }
    return -1;
}

TReportDesign::ObjectRef TReportDesign::ObjectAt(const QPointF& p) const
{
    const double t = m_edgeTolerance;
    for (int b = int(m_template.Bands.size()) - 1; b >= 0; --b)
        for (int o = int(m_template.Bands[b].Objects.size()) - 1; o >= 0; --o)
            if (ObjectSceneRect({b, o}).normalized().adjusted(-t, -t, t, t).contains(p))
                return {b, o};
    return {};
}

int TReportDesign::HandleAt(const QPointF& p, ObjectRef* ref) const
{
    for (const ObjectRef& selected : m_selection) {
        const QRectF r = ObjectSceneRect(selected);
        for (int handle : kHandles) {
            const QPointF c = HandlePoint(r, handle);
            if (std::abs(p.x() - c.x()) <= m_handleHalf && std::abs(p.y() - c.y()) <= m_handleHalf) {
                *ref = selected;
                return handle;
            }
        }
    }
    return 0;
}

int TReportDesign::BandBottomAt(const QPointF& p) const
{
    for (int b = 0; b < m_template.Bands.size(); ++b) {
        const QRectF area = BandSceneRect(b);
        if (std::abs(p.y() - area.bottom()) <= m_edgeTolerance && p.x() >= area.left() && p.x() <= area.right())
            return b;
    }
    return -1;
}

// ---- Mouse gestures ----------------------------------------------------------------------------

TReportDesign::Gesture TReportDesign::Press(const QPointF& p, bool extend)
{
    m_gestureStart = p;
    m_gestureBefore = m_template;
    m_gesture = Gesture::None;

    ObjectRef handleRef;
    if (const int handle = HandleAt(p, &handleRef); handle && !extend) {
        m_selection = {handleRef};
        m_gestureHandle = handle;
        m_gesture = Gesture::Resize;
    } else if (const ObjectRef hit = ObjectAt(p); hit.band >= 0) {
        if (extend) {
            if (m_selection.contains(hit))
                m_selection.removeAll(hit);
            else
                m_selection.append(hit);
        } else {
            if (!m_selection.contains(hit))
                m_selection = {hit};
            m_gesture = Gesture::Move;
        }
        if (!m_selection.isEmpty())
            m_selectedBand = m_selection.first().band;
    } else if (const int bottomOf = BandBottomAt(p); bottomOf >= 0) {
        m_selection.clear();
        m_selectedBand = bottomOf;
        m_gestureBand = bottomOf;
        m_gesture = Gesture::BandHeight;
    } else {
        if (!extend)
            m_selection.clear();
        if (const int under = BandAt(p); under >= 0)
            m_selectedBand = under;
        m_gesture = Gesture::Rubber;
        m_rubberExtends = extend;
    }
    DropStaleSelection();
    return m_gesture;
}

bool TReportDesign::DragTo(const QPointF& p)
{
    const QPointF delta = p - m_gestureStart;
    switch (m_gesture) {
    case Gesture::Move: {
        if (m_selection.isEmpty())
            return false;
        // The first selected object lands on the grid; the others keep their places around it.
        const ObjectRef& anchor = m_selection.first();
        const QRectF start = m_gestureBefore.Bands[anchor.band].Objects[anchor.object].Geometry;
        const QPointF shift(Snap(start.left() + delta.x()) - start.left(), Snap(start.top() + delta.y()) - start.top());
        m_template = m_gestureBefore;
        for (const ObjectRef& ref : std::as_const(m_selection))
            m_template.Bands[ref.band].Objects[ref.object].Geometry.translate(shift);
        break;
    }
    case Gesture::Resize: {
        const ObjectRef& ref = m_selection.first();
        const TReportObject& before = m_gestureBefore.Bands[ref.band].Objects[ref.object];
        QRectF g = before.Geometry;
        const double minimum = DesignMinimumSide(before);
        if (m_gestureHandle & HandleLeft)
            g.setLeft(std::min(Snap(g.left() + delta.x()), g.right() - minimum));
        if (m_gestureHandle & HandleRight)
            g.setRight(std::max(Snap(g.right() + delta.x()), g.left() + minimum));
        if (m_gestureHandle & HandleTop)
            g.setTop(std::min(Snap(g.top() + delta.y()), g.bottom() - minimum));
        if (m_gestureHandle & HandleBottom)
            g.setBottom(std::max(Snap(g.bottom() + delta.y()), g.top() + minimum));
        m_template = m_gestureBefore;
        m_template.Bands[ref.band].Objects[ref.object].Geometry = g;
        break;
    }
    case Gesture::BandHeight:
        m_template = m_gestureBefore;
        m_template.Bands[m_gestureBand].Height =
            std::max(kMinSize, Snap(m_gestureBefore.Bands[m_gestureBand].Height + delta.y()));
        break;
    case Gesture::Rubber:
    case Gesture::None:
        return false;
    }
    DropStaleSelection();
    return true;
}

bool TReportDesign::Release(const QPointF& p)
{
    const Gesture gesture = m_gesture;
    m_gesture = Gesture::None;
    switch (gesture) {
    case Gesture::Move:
        SettleMovedSelection();
        Commit(m_gestureBefore);
        return true;
    case Gesture::Resize:
    case Gesture::BandHeight:
        Commit(m_gestureBefore);
        return true;
    case Gesture::Rubber: {
        const QRectF area = QRectF(m_gestureStart, p).normalized();
        QList<ObjectRef> selection = m_rubberExtends ? m_selection : QList<ObjectRef>();
        if (area.width() > 0 || area.height() > 0)
            for (int b = 0; b < m_template.Bands.size(); ++b)
                for (int o = 0; o < m_template.Bands[b].Objects.size(); ++o)
                    if (area.intersects(ObjectSceneRect({b, o}).normalized().adjusted(-0.01, -0.01, 0.01, 0.01)) &&
                        !selection.contains(ObjectRef{b, o}))
                        selection << ObjectRef{b, o};
        SetSelection(selection);
        return true;
    }
    case Gesture::None:
        break;
    }
    return false;
}

// Objects dropped with their top in another band move into it; nothing stays left of or
// above its band.
void TReportDesign::SettleMovedSelection()
{
    QList<ObjectRef> moved;
    QList<std::pair<int, TReportObject>> transfers;
    QList<ObjectRef> removed;
    for (const ObjectRef& ref : std::as_const(m_selection)) {
        TReportObject& object = m_template.Bands[ref.band].Objects[ref.object];
        const QRectF scene = ObjectSceneRect(ref);
        const int target = BandAt(QPointF(std::max(0.0, scene.left()), scene.top()));
        if (target >= 0 && target != ref.band) {
            TReportObject copy = object;
            copy.Geometry.moveTop(Snap(scene.top() - BandSceneRect(target).top()));
            transfers.append({target, copy});
            removed << ref;
        } else {
            object.Geometry.moveLeft(std::max(0.0, object.Geometry.left()));
            object.Geometry.moveTop(std::max(0.0, object.Geometry.top()));
            moved << ref;
        }
    }
    if (transfers.isEmpty())
        return;
    SortRefsForRemoval(removed);
    for (const ObjectRef& ref : std::as_const(removed))
        m_template.Bands[ref.band].Objects.removeAt(ref.object);
    QList<ObjectRef> selection;
    for (const ObjectRef& ref : std::as_const(moved)) {
        int index = ref.object;
        for (const ObjectRef& gone : std::as_const(removed))
            if (gone.band == ref.band && gone.object < ref.object)
                --index;
        selection << ObjectRef{ref.band, index};
    }
    for (auto& [band, object] : transfers) {
        object.Geometry.moveTop(std::max(0.0, object.Geometry.top()));
        object.Geometry.moveLeft(std::max(0.0, object.Geometry.left()));
        m_template.Bands[band].Objects.append(object);
        selection << ObjectRef{band, int(m_template.Bands[band].Objects.size()) - 1};
    }
    m_selection = selection;
}

// ---- Edits -------------------------------------------------------------------------------------

bool TReportDesign::NudgeSelection(Qt::Orientation orientation, int direction, bool resize)
{
    if (m_selection.isEmpty())
        return false;
    const bool horizontal = orientation == Qt::Horizontal;
    const TReportTemplate before = m_template;
    for (const ObjectRef& ref : std::as_const(m_selection)) {
        TReportObject& object = m_template.Bands[ref.band].Objects[ref.object];
        QRectF& g = object.Geometry;
        const double minimum = DesignMinimumSide(object);
        if (resize && horizontal)
            g.setWidth(std::max(minimum, StepFrom(g.width(), direction)));
        else if (resize)
            g.setHeight(std::max(minimum, StepFrom(g.height(), direction)));
        else if (horizontal)
            g.moveLeft(std::max(0.0, StepFrom(g.left(), direction)));
        else
            g.moveTop(std::max(0.0, StepFrom(g.top(), direction)));
    }
    Commit(before);
    return true;
}

TReportDesign::ObjectRef TReportDesign::AddObject(int band, DesignKind kind, const QPointF& at, const QString& content)
{
    TReportBand& target = m_template.Bands[band];
    TReportObject object;
    object.ObjectKind = kind;
    object.Geometry =
        QRectF(QPointF(std::max(0.0, Snap(at.x())), std::max(0.0, Snap(at.y()))), DesignDefaultObjectSize(kind));
    if (kind == DesignKind::Text && content.isEmpty())
        object.Content = QStringLiteral("文本");
    else
        object.Content = content;
    if (kind == DesignKind::Line || kind == DesignKind::Rect)
        object.Frame.Sides = TReportFrame::All;
    target.Objects.append(object);
    const ObjectRef ref{band, int(target.Objects.size()) - 1};
    m_selection = {ref};
    m_selectedBand = band;
    return ref;
}

TReportDesign::ObjectRef TReportDesign::InsertObject(int band, DesignKind kind, const QPointF& inBand,
                                                     const QString& content)
{
    const TReportTemplate before = m_template;
    const ObjectRef ref = AddObject(band, kind, inBand, content);
    Commit(before);
    return ref;
}

TReportDesign::ObjectRef TReportDesign::InsertObjectAt(DesignKind kind, const QPointF& scenePos)
{
    const int band = BandAt(scenePos);
    return band >= 0 ? InsertObject(band, kind, PointInBand(band, scenePos)) : ObjectRef();
}

TReportDesign::ObjectRef TReportDesign::InsertFieldAt(const QString& field, const QPointF& scenePos)
{
    const int band = BandAt(scenePos);
    if (band < 0 || field.isEmpty())
        return {};
    const TReportTemplate before = m_template;
    // A data band without a data set takes the set of the first field dropped on it.
    TReportBand& target = m_template.Bands[band];
    if (target.BandKind == TReportBand::Kind::MasterData && target.DataSet.isEmpty())
        target.DataSet = field.section(QLatin1Char('.'), 0, 0);
    const ObjectRef ref = AddObject(band, DesignKind::Field, PointInBand(band, scenePos), field);
    QRectF& g = m_template.Bands[band].Objects[ref.object].Geometry;
    g.setHeight(std::min(g.height(), std::max(4.0, m_template.Bands[band].Height)));
    Commit(before);
    return ref;
}

int TReportDesign::DefaultDataBand(const QString& dataSet) const
{
    int fallback = -1;
    for (int b = 0; b < m_template.Bands.size(); ++b) {
        const TReportBand& band = m_template.Bands[b];
        if (band.BandKind != TReportBand::Kind::MasterData)
            continue;
        if (band.DataSet == dataSet)
            return b;
        if (fallback < 0)
            fallback = b;
    }
    if (fallback < 0)
        fallback = m_selectedBand;
    return fallback;
}

TReportDesign::ObjectRef TReportDesign::InsertFieldInDataBand(const QString& field)
{
    const int band = DefaultDataBand(field.section(QLatin1Char('.'), 0, 0));
    if (band < 0)
        return {};
    double right = 0;
    for (const TReportObject& object : m_template.Bands[band].Objects)
        right = std::max(right, object.Geometry.right());
    const QRectF area = BandSceneRect(band);
    return InsertFieldAt(field, QPointF(area.left() + right, area.top()));
}

void TReportDesign::CopySelection()
{
    m_clipboard.clear();
    for (const ObjectRef& ref : std::as_const(m_selection))
        m_clipboard << m_template.Bands[ref.band].Objects[ref.object];
}

bool TReportDesign::Paste()
{
    const int band = m_selectedBand;
    if (band < 0 || band >= m_template.Bands.size() || m_clipboard.isEmpty())
        return false;
    const TReportTemplate before = m_template;
    const double offset = m_snap ? m_gridStep : 2.0;
    m_selection.clear();
    for (TReportObject object : std::as_const(m_clipboard)) {
        object.Geometry.translate(offset, offset);
        m_template.Bands[band].Objects.append(object);
        m_selection << ObjectRef{band, int(m_template.Bands[band].Objects.size()) - 1};
    }
    Commit(before);
    return true;
}

bool TReportDesign::DeleteSelection()
{
    if (m_selection.isEmpty())
        return false;
    const TReportTemplate before = m_template;
    QList<ObjectRef> removed = m_selection;
    SortRefsForRemoval(removed);
    for (const ObjectRef& ref : std::as_const(removed))
        m_template.Bands[ref.band].Objects.removeAt(ref.object);
    m_selection.clear();
    Commit(before);
    return true;
}

void TReportDesign::AddBand(TReportBand::Kind kind)
{
    const TReportTemplate before = m_template;
    TReportBand& band = m_template.AddBand(kind, kind == TReportBand::Kind::MasterData ? 7 : 8);
    if (band.IsGroupBand()) {
        int level = 0;
        for (const TReportBand& other : std::as_const(m_template.Bands))
            if (&other != &band && other.BandKind == kind)
                level = std::max(level, other.Group + 1);
        band.Group = level;
    }
    const TReportBand added = band;
    m_selection.clear();
    m_selectedBand = int(m_template.Bands.indexOf(added));
    Commit(before);
}

bool TReportDesign::DeleteSelectedBand()
{
    if (m_selectedBand < 0 || m_selectedBand >= m_template.Bands.size())
        return false;
    const TReportTemplate before = m_template;
    m_template.Bands.removeAt(m_selectedBand);
    m_selection.clear();
    m_selectedBand = -1;
    Commit(before);
    return true;
}

// Bands share their left edge, so lefts and rights compare within the band; tops and bottoms
// compare where the bands are drawn.
bool TReportDesign::AlignSelection(Alignment how)
{
    if (m_selection.size() < 2)
        return false;
    const TReportTemplate before = m_template;
    const QRectF reference = ObjectSceneRect(m_selection.first());
    for (int i = 1; i < m_selection.size(); ++i) {
        const ObjectRef& ref = m_selection[i];
        QRectF& g = m_template.Bands[ref.band].Objects[ref.object].Geometry;
        const double bandTop = BandSceneRect(ref.band).top();
        switch (how) {
        case Alignment::Lefts:
            g.moveLeft(reference.left());
            break;
        case Alignment::Rights:
            g.moveRight(reference.right());
            break;
        case Alignment::Tops:
            g.moveTop(reference.top() - bandTop);
            break;
        case Alignment::Bottoms:
            g.moveBottom(reference.bottom() - bandTop);
            break;
        case Alignment::SameWidth:
            g.setWidth(reference.width());
            break;
        case Alignment::SameHeight:
            g.setHeight(reference.height());
            break;
        }
    }
    Commit(before);
    return true;
}

bool TReportDesign::EditSelectedObjects(const std::function<void(TReportObject&)>& edit)
{
    if (m_selection.isEmpty())
        return false;
    const TReportTemplate before = m_template;
    for (const ObjectRef& ref : std::as_const(m_selection))
        edit(m_template.Bands[ref.band].Objects[ref.object]);
    Commit(before);
    return true;
}

bool TReportDesign::EditSelectedBand(const std::function<void(TReportBand&)>& edit)
{
    if (m_selectedBand < 0 || m_selectedBand >= m_template.Bands.size())
        return false;
    const TReportTemplate before = m_template;
    edit(m_template.Bands[m_selectedBand]);
    const TReportBand edited = m_template.Bands[m_selectedBand];
    m_template.SortBands();
    m_selectedBand = int(m_template.Bands.indexOf(edited));
    m_selection.clear();
    Commit(before);
    return true;
}

void TReportDesign::SetPaper(TReportPageSetup::Paper paper, bool landscape)
{
    const TReportTemplate before = m_template;
    m_template.Page.PaperSize = paper;
    m_template.Page.Landscape = landscape;
    Commit(before);
}

void TReportDesign::ReplaceTemplate(const TReportTemplate& replacement)
{
    const TReportTemplate before = m_template;
    m_template = replacement;
    m_selection.clear();
    m_selectedBand = -1;
    Commit(before);
}
