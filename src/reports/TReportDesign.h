#pragma once

#include "reports/TReportTemplate.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <array>
#include <functional>

// What the report designer edits, apart from its window: the template, the selection, the
// copied objects, the undo history, and every edit and hit test in millimetres.
//
// The design area stacks the bands from the top, each band's area below a caption strip
// kCaptionHeight high, all as wide as the page's printable width; an object's geometry is
// relative to its band's area. Every edit is one undo step (a template snapshot) when it
// changed the template, and leaves the selection naming existing objects only. Edits that
// return bool return false when there was nothing to do.
class TReportDesign
{
public:
    struct ObjectRef
    {
        int band = -1;
        int object = -1;
        friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
    };

    // The sides an object's handle moves; a corner handle moves two.
    enum Handle
    {
        HandleLeft = 1,
        HandleTop = 2,
        HandleRight = 4,
        HandleBottom = 8
    };
    // The eight handles clockwise from the top-left corner.
    static constexpr std::array<int, 8> kHandles = {
        HandleLeft | HandleTop,     HandleTop,    HandleRight | HandleTop,   HandleRight,
        HandleRight | HandleBottom, HandleBottom, HandleLeft | HandleBottom, HandleLeft};

    // Lining up the selected objects on the first one selected.
    enum class Alignment
    {
        Lefts,
        Rights,
        Tops,
        Bottoms,
        SameWidth,
        SameHeight
    };

    // What a press of the mouse button began.
    enum class Gesture
    {
        None,
        Move,
        Resize,
        BandHeight,
        Rubber
    };

    static constexpr double kCaptionHeight = 5;
    // The smallest object side (a line may be thin as nothing) and band height.
    static constexpr double kMinSize = 1;

    explicit TReportDesign(const TReportTemplate& start = TReportTemplate());

    // What a new template starts with: the bands of a list, the data band bound to d0 when
    // there is a data set to bind.
    static TReportTemplate StarterTemplate(bool withDataSet);
    // The point of a handle on the rectangle.
    static QPointF HandlePoint(const QRectF& rect, int handle);

    const TReportTemplate& Template() const { return m_template; }
    // Changed since the start or since MarkSaved.
    bool Modified() const { return m_modified; }
    void MarkSaved() { m_modified = false; }

    bool CanUndo() const { return !m_undo.isEmpty(); }
    bool CanRedo() const { return !m_redo.isEmpty(); }
    bool Undo();
    bool Redo();

    const QList<ObjectRef>& Selection() const { return m_selection; }
    // The selected band follows the first selected object.
    void SetSelection(const QList<ObjectRef>& selection);
    int SelectedBand() const { return m_selectedBand; }
    void SelectBand(int band);

    // The grid that moves, sizes and insertions land on; without snapping values stay as given.
    void SetGrid(double step, bool snap);
    double GridStep() const { return m_gridStep; }
    bool SnapsToGrid() const { return m_snap; }
    double Snap(double value) const;
    // The next grid line in the direction (one step when the value is on one); a tenth of a
    // millimetre without snapping.
    double StepFrom(double value, int direction) const;

    // How far from an object's outline or a band's bottom edge a point still hits it, and half
    // the side of a handle's square: the window's pixels in millimetres at its zoom.
    void SetPickTolerances(double edge, double handleHalf);

    // A band's area below its caption strip, an object, and everything (from 0, 0) in scene millimetres.
    QRectF BandSceneRect(int band) const;
    QRectF ObjectSceneRect(const ObjectRef& ref) const;
    QRectF DesignArea() const;

    // The band whose caption or area holds the point (with 10 mm to either side), or -1.
    int BandAt(const QPointF& scenePos) const;
    // The topmost object near the point; band -1 when none.
    ObjectRef ObjectAt(const QPointF& scenePos) const;
    // The handle of a selected object at the point, with that object in ref; 0 when none.
    int HandleAt(const QPointF& scenePos, ObjectRef* ref) const;
    // The band whose bottom edge is at the point, or -1.
    int BandBottomAt(const QPointF& scenePos) const;

    // A press of the mouse at a point: on a selected object's handle it resizes that object
    // (unless extending), on an object it selects it (extending: adds or removes it) and moves
    // the selection, on a band's bottom edge it sets the band's height, elsewhere it selects the
    // band there and begins a rubber band (extending: adding to the selection).
    Gesture Press(const QPointF& scenePos, bool extend);
    Gesture ActiveGesture() const { return m_gesture; }
    QPointF GestureStart() const { return m_gestureStart; }
    // The mouse held down at a point: the gesture's edit, computed from the template as it was
    // at the press. Moving puts the first selected object on the grid and keeps the others
    // around it; resizing puts the dragged edges on grid lines. False when the gesture edits
    // nothing (none, a rubber band).
    bool DragTo(const QPointF& scenePos);
    // The mouse let go at a point: the gesture's edit becomes one undo step, moved objects
    // settle into their bands, a rubber band selects what it touches. False without a gesture.
    bool Release(const QPointF& scenePos);

    // The arrow keys: the selection to the next grid line, or (resize) its width or height.
    bool NudgeSelection(Qt::Orientation orientation, int direction, bool resize);
    // Adds an object of the kind at a point of a band (snapped, never left of or above it) and
    // selects it.
    ObjectRef InsertObject(int band, TReportObject::Kind kind, const QPointF& inBand,
                           const QString& content = QString());
    // The same at a scene point; band -1 when the point is on no band.
    ObjectRef InsertObjectAt(TReportObject::Kind kind, const QPointF& scenePos);
    // A field ("d0.Name") dropped at a scene point becomes a field object no higher than its
    // band; a data band without a data set takes the field's. One undo step.
    ObjectRef InsertFieldAt(const QString& field, const QPointF& scenePos);
    // A field placed on the data band of its set (else the first data band, else the selected
    // band), right of the objects there.
    ObjectRef InsertFieldInDataBand(const QString& field);
    void CopySelection();
    // The copied objects into the selected band, one grid step (2 mm without the grid) down and
    // right of the originals; they become the selection.
    bool Paste();
    bool DeleteSelection();
    // Adds a band of the kind (a group band one level deeper than those there) and selects it.
    void AddBand(TReportBand::Kind kind);
    bool DeleteSelectedBand();
    // Compares lefts and rights in the band, tops and bottoms where the bands are stacked.
    bool AlignSelection(Alignment how);
    bool EditSelectedObjects(const std::function<void(TReportObject&)>& edit);
    // The band edited moves to its printing place and stays selected.
    bool EditSelectedBand(const std::function<void(TReportBand&)>& edit);
    void SetPaper(TReportPageSetup::Paper paper, bool landscape);
    // The template read from a file in place of the one designed.
    void ReplaceTemplate(const TReportTemplate& replacement);

private:
    // Records `before` for undo when the template changed, then drops stale references.
    void Commit(const TReportTemplate& before);
    bool TakeSnapshot(QList<TReportTemplate>& from, QList<TReportTemplate>& to);
    void DropStaleSelection();
    ObjectRef AddObject(int band, TReportObject::Kind kind, const QPointF& inBand, const QString& content);
    QPointF PointInBand(int band, const QPointF& scenePos) const;
    int DefaultDataBand(const QString& dataSet) const;
    void SettleMovedSelection();

    TReportTemplate m_template;
    QList<TReportTemplate> m_undo;
    QList<TReportTemplate> m_redo;
    bool m_modified = false;

    QList<ObjectRef> m_selection;
    int m_selectedBand = -1;
    QList<TReportObject> m_clipboard;

    double m_gridStep = 2.5;
    bool m_snap = true;
    double m_edgeTolerance = 0;
    double m_handleHalf = 0;

    Gesture m_gesture = Gesture::None;
    QPointF m_gestureStart;
    TReportTemplate m_gestureBefore;
    int m_gestureHandle = 0;
    int m_gestureBand = -1;
    bool m_rubberExtends = false;
};
