/*
 * Checks the report designer's editing model on one fixed three-band A4 template: scene layout and
 * hit testing, mouse gestures, grid snapping, alignment, field drops, nudging, band order and
 * undo/redo. Each slot builds a fresh design with Design(), so no state carries from one slot to
 * the next. The kTitle/kData/kT/kA/kB/kL constants name bands and objects by their index in that
 * template. Gestures need a fixed order of calls: Press picks the gesture from what lies under the
 * point, DragAndRelease then feeds two moves and a release, and geometry is only compared after
 * the release.
 */
#include "reports/TReportDesign.h"

#include <QTest>

using Ref = TReportDesign::ObjectRef;
using Gesture = TReportDesign::Gesture;
// Registers the alignment enum with the meta-type system so QTest::addColumn and QFETCH can carry
// it in alignsOnTheFirstSelected_data.
Q_DECLARE_METATYPE(TReportDesign::Alignment)

namespace {

// A4 portrait (190 mm wide inside the margins). Scene millimetres:
//   title  caption 0-5,   area 5-17:  T (20, 4) 40 × 6
//   data   caption 17-22, area 22-32: A (10.3, 1.2) 30 × 6, B (50, 3) 20 × 5, line L (10, 8) 40 × 0
//   footer caption 32-37, area 37-45
TReportTemplate DesignTemplate()
{
    TReportTemplate t;
    TReportObject text;
    text.Content = QStringLiteral("标题");
    text.Geometry = QRectF(20, 4, 40, 6);
    // AddBand returns the new band by reference, so the object is appended in place. The same
    // TReportObject is reused below and only the fields that differ are reassigned.
    t.AddBand(TReportBand::Kind::ReportTitle, 12).Objects << text;
    TReportBand& data = t.AddBand(TReportBand::Kind::MasterData, 10);
    text.Content = QStringLiteral("[d0.Name]");
    text.Geometry = QRectF(10.3, 1.2, 30, 6);
    data.Objects << text;
    // B keeps A's content; only its geometry changes.
    text.Geometry = QRectF(50, 3, 20, 5);
    data.Objects << text;
    TReportObject line;
    line.ObjectKind = TReportObject::Kind::Line;
    // Zero height makes L a flat line; the resize and nudge rows check that it stays flat.
    line.Geometry = QRectF(10, 8, 40, 0);
    data.Objects << line;
    // The footer is left empty. It is the band below the data band's bottom edge in hit tests and
    // the target of InsertObjectAt in the undo test.
    t.AddBand(TReportBand::Kind::PageFooter, 8);
    return t;
}

constexpr int kTitle = 0;
constexpr int kData = 1;
// A reference is {band index, object index}; kL is the third object appended to the data band.
const Ref kT{kTitle, 0};
const Ref kA{kData, 0};
const Ref kB{kData, 1};
const Ref kL{kData, 2};

// Half a millimetre of slack at edges, handles 2 mm square.
TReportDesign Design()
{
    TReportDesign design(DesignTemplate());
    // With these tolerances A's left edge at scene x 10.3 still picks at 9.8 but not at 9.7.
    design.SetPickTolerances(0.5, 1);
    return design;
}

const QRectF& Geometry(const TReportDesign& design, const Ref& ref)
{
    // Returns band-local geometry from the template, unlike ObjectSceneRect, which adds the band's
    // scene offset: B is at y 3 here but at 25 on the scene.
    return design.Template().Bands[ref.band].Objects[ref.object].Geometry;
}

// After a press at `from`: the mouse through the middle to `to`, let go there.
void DragAndRelease(TReportDesign& design, const QPointF& from, const QPointF& to)
{
    // The midpoint gives two DragTo calls before the release; the expected results depend only on
    // the final point.
    design.DragTo((from + to) / 2);
    design.DragTo(to);
    design.Release(to);
}

} // namespace

class TestReportDesign : public QObject
{
    Q_OBJECT

private slots:
    // Captions are 5 mm tall. The title area starts at 5 and the data area at 5 + 12 + 5 = 22, so
    // B's band y 3 becomes scene y 25, and the footer area ends at 37 + 8 = 45. Band 3 does not
    // exist and yields an empty rect.
    void sceneStacksTheBandsBelowTheirCaptions()
    {
        const TReportDesign design = Design();
        QCOMPARE(design.BandSceneRect(kTitle), QRectF(0, 5, 190, 12));
        QCOMPARE(design.BandSceneRect(kData), QRectF(0, 22, 190, 10));
        QCOMPARE(design.ObjectSceneRect(kB), QRectF(50, 25, 20, 5));
        QCOMPARE(design.DesignArea(), QRectF(0, 0, 190, 45));
        QCOMPARE(design.BandSceneRect(3), QRectF());
    }

    void hitTestsAtEdgesAndHandles_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("object"); // in the data band, -1 for none
        QTest::addColumn<int>("handle"); // of B, which is selected
        QTest::addColumn<int>("bottomOf");
        // Handle values are bit flags, so a corner is the OR of two edges; 0 means no handle.
        const int corner = TReportDesign::HandleRight | TReportDesign::HandleBottom;
        QTest::newRow("caption strip") << QPointF(100, 19) << kData << -1 << 0 << -1;
        QTest::newRow("beside the page, within 10 mm") << QPointF(-9.5, 25) << kData << -1 << 0 << -1;
        QTest::newRow("beside the page, beyond 10 mm") << QPointF(-10.5, 25) << -1 << -1 << 0 << -1;
        // A's scene left edge is 10.3, and with 0.5 mm of slack the limit is 9.8, so 9.9 hits and
        // 9.7 misses.
        QTest::newRow("just outside A's edge") << QPointF(9.9, 25) << kData << 0 << 0 << -1;
        QTest::newRow("beyond A's slack") << QPointF(9.7, 25) << kData << -1 << 0 << -1;
        // B's scene rect is (50, 25) 20 × 5, so its bottom-right corner is (70, 30). At 70.9 the
        // point is still inside the 2 mm handle but past B's 0.5 mm slack, so ObjectAt misses
        // while HandleAt hits.
        QTest::newRow("B's corner handle") << QPointF(70, 30) << kData << 1 << corner << -1;
        QTest::newRow("B's corner handle, off by a mm") << QPointF(70.9, 30.9) << kData << -1 << corner << -1;
        QTest::newRow("past B's handle") << QPointF(71.1, 30) << kData << -1 << 0 << -1;
        // The data area ends at 32. Scene y 32.4 is within the slack of that edge, yet it already
        // lies in the footer caption (32 to 37), so BandAt reports band 2.
        QTest::newRow("on the band's bottom edge") << QPointF(150, 32.4) << 2 << -1 << 0 << kData;
        QTest::newRow("off the band's bottom edge") << QPointF(150, 32.6) << 2 << -1 << 0 << -1;
        QTest::newRow("below every band") << QPointF(100, 46) << -1 << -1 << 0 << -1;
    }

    void hitTestsAtEdgesAndHandles()
    {
        QFETCH(QPointF, point);
        QFETCH(int, band);
        QFETCH(int, object);
        QFETCH(int, handle);
        QFETCH(int, bottomOf);
        TReportDesign design = Design();
        // B is selected so that its handles can be hit.
        design.SetSelection({kB});
        QCOMPARE(design.BandAt(point), band);
        QCOMPARE(design.ObjectAt(point), (object < 0 ? Ref() : Ref{kData, object}));
        Ref handled;
        QCOMPARE(design.HandleAt(point, &handled), handle);
        // When a handle is hit, the out-parameter names the object that owns it.
        if (handle)
            QCOMPARE(handled, kB);
        QCOMPARE(design.BandBottomAt(point), bottomOf);
    }

    void movesTheSelectionOntoTheGrid_data()
    {
        QTest::addColumn<bool>("snap");
        QTest::addColumn<double>("step");
        QTest::addColumn<QPointF>("delta");
        QTest::addColumn<QRectF>("a");
        QTest::addColumn<QRectF>("b");
        // A is the first selected: it lands on the grid, B keeps its offset from A.
        QTest::newRow("2.5 mm grid") << true << 2.5 << QPointF(11.4, 3.3) << QRectF(22.5, 5, 30, 6)
                                     << QRectF(62.2, 6.8, 20, 5);
        // A's top-left (10.3, 1.2) plus (11.4, 2.6) is (21.7, 3.8), rounded to (22, 4). B keeps
        // A's offset of (39.7, 1.8) and lands at (61.7, 5.8). On the 2.5 mm grid, 21.7 and 4.5
        // round to 22.5 and 5.
        QTest::newRow("1 mm grid") << true << 1.0 << QPointF(11.4, 2.6) << QRectF(22, 4, 30, 6)
                                   << QRectF(61.7, 5.8, 20, 5);
        // Without snapping the delta is applied as is: 10.3 + 1.3 = 11.6.
        QTest::newRow("no grid") << false << 2.5 << QPointF(1.3, 0.7) << QRectF(11.6, 1.9, 30, 6)
                                 << QRectF(51.3, 3.7, 20, 5);
        // Let go left of and above the band's area but over its caption: they stay in the band at its edges.
        QTest::newRow("held inside the band")
            << true << 2.5 << QPointF(-20, -3.7) << QRectF(0, 0, 30, 6) << QRectF(29.7, 0, 20, 5);
    }

    // In the held-inside row A snaps to (-10, -2.5). That shift of (-20.3, -3.7) takes B to (29.7,
    // -0.7). Each object is then held at the band's left and top edges, so A ends at (0, 0) and B
    // at (29.7, 0).
    void movesTheSelectionOntoTheGrid()
    {
        QFETCH(bool, snap);
        QFETCH(double, step);
        QFETCH(QPointF, delta);
        QFETCH(QRectF, a);
        QFETCH(QRectF, b);
        TReportDesign design = Design();
        design.SetGrid(step, snap);
        design.SetSelection({kA, kB});
        // Pressing on A while A and B are both selected starts a Move of the whole selection
        // instead of reselecting A.
        const QPointF from = design.ObjectSceneRect(kA).center();
        QCOMPARE(design.Press(from, false), Gesture::Move);
        DragAndRelease(design, from, from + delta);
        QCOMPARE(Geometry(design, kA), a);
        QCOMPARE(Geometry(design, kB), b);
        // The selection keeps its order, so A stays first and remains the object the snap is based
        // on.
        QCOMPARE(design.Selection(), (QList<Ref>{kA, kB}));
        QCOMPARE(design.ActiveGesture(), Gesture::None);
    }

    void objectLetGoInAnotherBandMovesIntoIt()
    {
        TReportDesign design = Design();
        design.SetSelection({kL, kA});
        // L (first selected) goes up by 8 mm to the top of its band; A's top goes over the title's area.
        QCOMPARE(design.Press(QPointF(15, 30), false), Gesture::Move);
        // The drag is 9 mm up. L at band y 8 would reach -1, which the default 2.5 mm grid rounds
        // to 0, so the common shift is 8 mm. A's scene top 23.2 then sits at 15.2, inside the
        // title area (5 to 17), so A moves there at band y 10.2.
        DragAndRelease(design, QPointF(15, 30), QPointF(15, 21));
        const TReportTemplate& t = design.Template();
        // A left the data band, so L moves from index 2 to 1, and A becomes the title's second
        // object.
        QCOMPARE(t.Bands[kData].Objects.size(), 2);
        QCOMPARE(t.Bands[kData].Objects[1].Geometry, QRectF(10, 0, 40, 0));
        QCOMPARE(t.Bands[kTitle].Objects.size(), 2);
        QCOMPARE(t.Bands[kTitle].Objects[1].Geometry, QRectF(10.3, 10, 30, 6)); // scene top 15.2 snapped in the band
        // The selection follows the moved objects to their new references, in the same order.
        QCOMPARE(design.Selection(), (QList<Ref>{{kData, 1}, {kTitle, 1}}));

        // One undo step. References keep their places: the one the undo left without an object is dropped.
        QVERIFY(design.Undo());
        QCOMPARE(design.Template(), DesignTemplate());
        // After the undo, {kData, 1} points at B again; {kTitle, 1} no longer exists and is
        // dropped.
        QCOMPARE(design.Selection(), QList<Ref>{kB});
        QVERIFY(!design.CanUndo());
    }

    void resizesWithHandlesOnTheGrid_data()
    {
        QTest::addColumn<int>("object");
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPointF>("delta");
        QTest::addColumn<QRectF>("expected");
        using D = TReportDesign;
        // B is (50, 3) 20 × 5, the line L (10, 8) 40 × 0.
        QTest::newRow("corner") << 1 << (D::HandleRight | D::HandleBottom) << QPointF(9, 0.9) << QRectF(50, 3, 30, 7);
        // In the corner row, right 70 + 9 = 79 and bottom 8 + 0.9 = 8.9 snap to 80 and 10, giving
        // 30 × 7. Here, 50 - 3.1 = 46.9 snaps to 47.5 while the right edge stays at 70.
        QTest::newRow("left edge") << 1 << int(D::HandleLeft) << QPointF(-3.1, 0) << QRectF(47.5, 3, 22.5, 5);
        // An edge dragged past the opposite one leaves a 1 mm size against the fixed edge. The top
        // goes to 13, beyond bottom 8, so the object ends at y 7 with height 1.
        QTest::newRow("top past the bottom") << 1 << int(D::HandleTop) << QPointF(0, 10) << QRectF(50, 7, 20, 1);
        QTest::newRow("right past the left") << 1 << int(D::HandleRight) << QPointF(-30, 0) << QRectF(50, 3, 1, 5);
        // The line's right-top handle moves right to 55 and its top to 8 - 2 = 6, which snaps to
        // 5, so the height becomes 3.
        QTest::newRow("line's corner") << 2 << (D::HandleRight | D::HandleTop) << QPointF(5, -2)
                                       << QRectF(10, 5, 45, 3);
        // Pushing the line's top down by 3 would take it past its bottom. The line stays as it
        // was, so no undo step is recorded.
        QTest::newRow("line stays flat") << 2 << int(D::HandleTop) << QPointF(0, 3) << QRectF(10, 8, 40, 0);
    }

    void resizesWithHandlesOnTheGrid()
    {
        QFETCH(int, object);
        QFETCH(int, handle);
        QFETCH(QPointF, delta);
        QFETCH(QRectF, expected);
        TReportDesign design = Design();
        const Ref ref{kData, object};
        const QRectF start = Geometry(design, ref);
        design.SetSelection({ref});
        // HandlePoint gives the handle's scene point on the rect. Pressing exactly there must both
        // hit that handle and start a Resize.
        const QPointF from = TReportDesign::HandlePoint(design.ObjectSceneRect(ref), handle);
        Ref handled;
        QCOMPARE(design.HandleAt(from, &handled), handle);
        QCOMPARE(design.Press(from, false), Gesture::Resize);
        DragAndRelease(design, from, from + delta);
        QCOMPARE(Geometry(design, ref), expected);
        QCOMPARE(design.CanUndo(), expected != start); // an unchanged object records nothing
    }

    void bandHeightFollowsItsBottomEdge_data()
    {
        QTest::addColumn<bool>("snap");
        QTest::addColumn<double>("dy");
        QTest::addColumn<double>("height");
        // The data band is 10 mm high: 10 + 4.6 = 14.6 snaps to 15.
        QTest::newRow("on the grid") << true << 4.6 << 15.0;
        QTest::newRow("no grid") << false << 0.3 << 10.3;
        // 10 - 9.5 = 0.5 snaps to 0, and the height is held at 1 mm. The unsnapped -20 row is held
        // at 1 mm the same way.
        QTest::newRow("snapped to nothing") << true << -9.5 << 1.0;
        QTest::newRow("above its top") << false << -20.0 << 1.0;
    }

    void bandHeightFollowsItsBottomEdge()
    {
        QFETCH(bool, snap);
        QFETCH(double, dy);
        QFETCH(double, height);
        TReportDesign design = Design();
        design.SetGrid(2.5, snap);
        design.SetSelection({kB});
        const QPointF edge(150, design.BandSceneRect(kData).bottom());
        // A press on the band's bottom edge starts BandHeight, clears the object selection and
        // selects the band instead.
        QCOMPARE(design.Press(edge, false), Gesture::BandHeight);
        QVERIFY(design.Selection().isEmpty());
        QCOMPARE(design.SelectedBand(), kData);
        DragAndRelease(design, edge, edge + QPointF(0, dy));
        QCOMPARE(design.Template().Bands[kData].Height, height);
        // Changing the height leaves the band's objects where they were.
        QCOMPARE(design.Template().Bands[kData].Objects, DesignTemplate().Bands[kData].Objects);
    }

    void alignsOnTheFirstSelected_data()
    {
        QTest::addColumn<TReportDesign::Alignment>("how");
        QTest::addColumn<QRectF>("expected");
        using A = TReportDesign::Alignment;
        // T in the title is the reference: (20, 4) 40 × 6, scene top 9. Tops and bottoms are
        // compared on the scene, so B (in the data band, area top 22) goes above its band.
        QTest::newRow("lefts") << A::Lefts << QRectF(20, 3, 20, 5);
        // T's right edge 60 minus B's width 20 gives x 40.
        QTest::newRow("rights") << A::Rights << QRectF(40, 3, 20, 5);
        // T's scene top 9 minus the data area's top 22 gives B a band y of -13.
        QTest::newRow("tops") << A::Tops << QRectF(50, -13, 20, 5);
        // T's scene bottom 15 minus B's height 5 gives scene top 10, which is band y -12.
        QTest::newRow("bottoms") << A::Bottoms << QRectF(50, -12, 20, 5);
        QTest::newRow("same width") << A::SameWidth << QRectF(50, 3, 40, 5);
        QTest::newRow("same height") << A::SameHeight << QRectF(50, 3, 20, 6);
    }

    void alignsOnTheFirstSelected()
    {
        QFETCH(TReportDesign::Alignment, how);
        QFETCH(QRectF, expected);
        TReportDesign design = Design();
        design.SetSelection({kB});
        QVERIFY(!design.AlignSelection(how)); // one object: nothing to line up
        design.SetSelection({kT, kB});
        QVERIFY(design.AlignSelection(how));
        // The first selected object is the reference and never moves.
        QCOMPARE(Geometry(design, kT), QRectF(20, 4, 40, 6));
        QCOMPARE(Geometry(design, kB), expected);
    }

    void fieldDropBindsTheDataBandAndFitsItsHeight()
    {
        TReportTemplate t = DesignTemplate();
        // The cleared data set and 3 mm height let the checks below see the drop bind the band and
        // fit its height.
        t.Bands[kData].DataSet.clear();
        t.Bands[kData].Height = 3;
        TReportDesign design(t);
        // Scene (0, 0) lies on the title's caption, which counts as the title band, so the field
        // becomes its second object.
        QCOMPARE(design.InsertFieldAt(QStringLiteral("d1.Name"), QPointF(0, 0)), (Ref{kTitle, 1})); // on the caption
        QVERIFY(design.Undo());

        // Scene y 50 is below every band (they end at 45), so nothing is inserted.
        QCOMPARE(design.InsertFieldAt(QStringLiteral("d1.Name"), QPointF(100.4, 50)), Ref());
        // Scene y 23.1 is 1.1 mm into the data area. On the 2.5 mm grid, x 80.6 snaps to 80 and y
        // 1.1 to 0. The band already holds three objects, so the new one gets index 3.
        const Ref ref = design.InsertFieldAt(QStringLiteral("d1.Name"), QPointF(80.6, 23.1));
        QCOMPARE(ref, (Ref{kData, 3}));
        const TReportObject& field = design.Template().Bands[kData].Objects[3];
        QCOMPARE(field.ObjectKind, TReportObject::Kind::Field);
        QCOMPARE(field.Content, QStringLiteral("d1.Name"));
        QCOMPARE(field.Geometry, QRectF(80, 0, 30, 4)); // y 1.1 snaps to the top; no lower than 4 mm
        // The data set name is the part of the field before the dot.
        QCOMPARE(design.Template().Bands[kData].DataSet, QStringLiteral("d1"));
        QCOMPARE(design.Selection(), QList<Ref>{ref});

        // The chosen field goes right of what is on its data band.
        QCOMPARE(design.InsertFieldInDataBand(QStringLiteral("d1.Salary")), (Ref{kData, 4}));
        // The rightmost edge on the band is the new field's, at 80 + 30 = 110, so the next field
        // starts there, at the band's top.
        QCOMPARE(design.Template().Bands[kData].Objects[4].Geometry.topLeft(), QPointF(110, 0));

        // Each insertion with the data set it brought is one step.
        QVERIFY(design.Undo());
        QVERIFY(design.Undo());
        // Two undos remove both fields and also bring back the cleared data set.
        QCOMPARE(design.Template(), t);
        QVERIFY(!design.CanUndo());
    }

    void undoAndRedoRestoreTheTemplate()
    {
        TReportDesign design = Design();
        const TReportTemplate start = design.Template();
        QVERIFY(!design.Modified());

        // A click that moves nothing records nothing.
        const QPointF onB = design.ObjectSceneRect(kB).center();
        // The press selects B and starts a Move. A release on the same point changes no geometry,
        // so no undo step exists.
        QCOMPARE(design.Press(onB, false), Gesture::Move);
        QVERIFY(design.Release(onB));
        QCOMPARE(design.Selection(), QList<Ref>{kB});
        QVERIFY(!design.CanUndo());
        QVERIFY(!design.Modified());

        // Scene (5.2, 40.1) lies in the footer area (37 to 45), band 2, at local (5.2, 3.1), which
        // snaps to (5, 2.5). A new rectangle is 30 × 15.
        const Ref rect = design.InsertObjectAt(TReportObject::Kind::Rect, QPointF(5.2, 40.1));
        QCOMPARE(rect, (Ref{2, 0}));
        QCOMPARE(Geometry(design, rect), QRectF(5, 2.5, 30, 15));
        const TReportTemplate inserted = design.Template();
        // The nudge moves the newly inserted rectangle. Its x 5 is on a grid line, so it goes a
        // whole 2.5 mm step.
        QVERIFY(design.NudgeSelection(Qt::Horizontal, 1, false));
        QCOMPARE(Geometry(design, rect), QRectF(7.5, 2.5, 30, 15));
        const TReportTemplate moved = design.Template();
        QVERIFY(design.Modified());

        QVERIFY(design.Undo());
        QCOMPARE(design.Template(), inserted);
        QVERIFY(design.Undo());
        QCOMPARE(design.Template(), start);
        QVERIFY(design.Selection().isEmpty()); // the rectangle is gone
        QVERIFY(!design.Undo());
        QVERIFY(design.Redo());
        QVERIFY(design.Redo());
        QCOMPARE(design.Template(), moved);
        QVERIFY(!design.Redo());

        // A new edit after an undo drops what could have been redone.
        QVERIFY(design.Undo());
        design.SetSelection({kA, kB});
        // After undoing the nudge, deleting A and B leaves only L in the data band and drops the
        // step that could have been redone.
        QVERIFY(design.DeleteSelection());
        QCOMPARE(design.Template().Bands[kData].Objects.size(), 1);
        QVERIFY(!design.CanRedo());
        // MarkSaved makes the current state the unmodified one even though undo steps remain.
        design.MarkSaved();
        QVERIFY(!design.Modified());
    }

    void nudgesToTheNextGridLine_data()
    {
        QTest::addColumn<bool>("snap");
        QTest::addColumn<int>("object");
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("resize");
        QTest::addColumn<QRectF>("expected");
        QTest::newRow("on a grid line: a whole step")
            << true << 1 << Qt::Horizontal << -1 << false << QRectF(47.5, 3, 20, 5);
        // With snapping off a nudge moves 0.1 mm, so A's y 1.2 becomes 1.3. In the first row B's x
        // 50 is on a grid line, so the nudge left goes a full step, to 47.5.
        QTest::newRow("no grid: a tenth") << false << 0 << Qt::Vertical << 1 << false << QRectF(10.3, 1.3, 30, 6);
        // A vertical resize nudge on the line leaves it flat, yet NudgeSelection still reports
        // true.
        QTest::newRow("a line stays flat") << false << 2 << Qt::Vertical << -1 << true << QRectF(10, 8, 40, 0);
    }

    void nudgesToTheNextGridLine()
    {
        QFETCH(bool, snap);
        QFETCH(int, object);
        QFETCH(Qt::Orientation, orientation);
        QFETCH(int, direction);
        QFETCH(bool, resize);
        QFETCH(QRectF, expected);
        TReportDesign design = Design();
        design.SetGrid(2.5, snap);
        QVERIFY(!design.NudgeSelection(orientation, direction, resize)); // nothing selected
        design.SetSelection({{kData, object}});
        QVERIFY(design.NudgeSelection(orientation, direction, resize));
        QCOMPARE(Geometry(design, {kData, object}), expected);
    }

    void bandsKeepTheirPrintingOrder()
    {
        TReportDesign design = Design();
        // Group headers are placed after the title and before the master data. Each gets its index
        // among the group headers, and the one just added is selected.
        design.AddBand(TReportBand::Kind::GroupHeader);
        design.AddBand(TReportBand::Kind::GroupHeader);
        const TReportTemplate& t = design.Template();
        QCOMPARE(t.Bands.size(), 5);
        QCOMPARE(t.Bands[1].Group, 0);
        QCOMPARE(t.Bands[2].Group, 1);
        QCOMPARE(design.SelectedBand(), 2);

        // A band made a summary moves to the end and stays selected; the objects are deselected.
        design.SetSelection({{3, 0}});
        QCOMPARE(design.SelectedBand(), 3);
        // The lambda edits the selected band. Making it a summary moves it from index 3 to the end
        // along with its three objects.
        QVERIFY(design.EditSelectedBand([](TReportBand& b) { b.BandKind = TReportBand::Kind::ReportSummary; }));
        QCOMPARE(design.SelectedBand(), 4);
        // t is a reference to the template, so it sees the reordered bands.
        QCOMPARE(t.Bands[4].Objects.size(), 3);
        QVERIFY(design.Selection().isEmpty());

        // After a delete no band is selected, so a second delete does nothing.
        QVERIFY(design.DeleteSelectedBand());
        QCOMPARE(design.SelectedBand(), -1);
        QVERIFY(!design.DeleteSelectedBand());
        QCOMPARE(t.Bands.size(), 4);
    }
};

QTEST_MAIN(TestReportDesign)
#include "tst_reportdesign.moc"
