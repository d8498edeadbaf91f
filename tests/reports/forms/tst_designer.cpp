/*
 * Drives a TReportDesignerFrm with simulated mouse, key and drag-and-drop input, then checks the
 * template it edits. init builds a one-row memory table and a designer opened on StartTemplate's
 * XML. The designer gets a save callback that appends each XML it is handed to m_savedXml and
 * reports success. The private helpers map scene positions to viewport points, so each test names
 * positions in template units and reads results back through Template(), Selection() and the band
 * and object scene rects. Expected geometry is worked out on the 2.5 mm snapping grid that init
 * confirms is active.
 */
#include "reports/TTemplateXml.h"
#include "reports/forms/TReportDesignerFrm.h"
#include "support/ColumnRows.h"
#include "support/TMemoryTable.h"
#include "support/TRecordingMessageHandler.h"
#include "support/forms/TModalAnswer.h"
#include "support/forms/TTyping.h"
#include "ui/forms/TExportActions.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using Ref = TReportDesignerFrm::ObjectRef;
// QFETCH needs these registered to pull a key and a modifier set out of the data rows.
Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// Title, column header, data bound to d0 with one text at (10.3, 1.2), page footer.
TReportTemplate StartTemplate()
{
    TReportTemplate t;
    t.Title = QStringLiteral("员工名单");
    t.AddBand(TReportBand::Kind::ReportTitle, 12);
    TReportBand& data = t.AddBand(TReportBand::Kind::MasterData, 10);
    data.DataSet = QStringLiteral("d0");
    TReportObject text;
    text.Content = QStringLiteral("姓名");
    text.Geometry = QRectF(10.3, 1.2, 30, 6);
    data.Objects << text;
    // The copy keeps every other property of the first text, so the two objects differ only in
    // content and geometry.
    TReportObject second = text;
    second.Content = QStringLiteral("工资");
    second.Geometry = QRectF(50, 3, 20, 5);
    data.Objects << second;
    t.AddBand(TReportBand::Kind::PageFooter, 8);
    return t;
}

// Index of the MasterData band in StartTemplate: the title is added first at 0, the data band at 1
// and the page footer at 2.
constexpr int kDataBand = 1;

} // namespace

class TstDesigner : public QObject
{
    Q_OBJECT

private:
    // Collects the messages raised during a test, so a test can assert that no question or warning
    // appeared.
    std::unique_ptr<TRecordingMessageHandler> m_messages;
    std::unique_ptr<TMemoryTable> m_table;
    std::unique_ptr<TReportDesignerFrm> m_designer;
    // Each XML the designer's save callback received, in order; cleared in init so counts start at
    // zero per test.
    QList<QByteArray> m_savedXml;

    QWidget* Viewport() { return m_designer->View()->viewport(); }
    // Converts a point in scene coordinates to a viewport pixel, which is where QTest must aim its
    // mouse events.
    QPoint At(const QPointF& sceneMm) { return m_designer->View()->mapFromScene(sceneMm); }
    QPoint AtObject(const Ref& ref) { return At(m_designer->ObjectSceneRect(ref).center()); }
    // Reads straight from the designer's current template, so it reflects the latest edit and must
    // be called again after each change rather than cached.
    const TReportObject& Object(const Ref& ref) { return m_designer->Template().Bands[ref.band].Objects[ref.object]; }
    // Fails the test if the named action is missing or disabled; QVERIFY2 returns from this
    // helper, so the caller carries on after a failure.
    void Trigger(const char* name)
    {
        auto* action = m_designer->findChild<QAction*>(QLatin1String(name));
        QVERIFY2(action, name);
        QVERIFY2(action->isEnabled(), name);
        action->trigger();
    }
    // The extra move to the midpoint makes the view see real motion between press and release, not
    // a press and release at two points.
    void Drag(const QPoint& from, const QPoint& to, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(Viewport(), Qt::LeftButton, modifiers, from);
        QTest::mouseMove(Viewport(), (from + to) / 2);
        QTest::mouseMove(Viewport(), to);
        QTest::mouseRelease(Viewport(), Qt::LeftButton, modifiers, to);
    }

private slots:
    void init()
    {
        m_messages = std::make_unique<TRecordingMessageHandler>();
        m_table = std::make_unique<TMemoryTable>();
        // One row is enough for the field list and preview; the captions given here are what the
        // field list shows beside each field name.
        m_table->Field(TFieldKind::WideString, QStringLiteral("Name"), QStringLiteral("姓名"))
            .Field(TFieldKind::Float, QStringLiteral("Salary"), QStringLiteral("工资"))
            .Row({QStringLiteral("张三"), 3200.5});
        m_savedXml.clear();
        m_designer = std::make_unique<TReportDesignerFrm>(
            TTemplateXml::Save(StartTemplate()), QList<TDataSet*>{&m_table->Set()}, [this](const QByteArray& xml) {
                m_savedXml << xml;
                return true;
            });
        m_designer->show();
        // Mouse positions from mapFromScene are only meaningful once the view has been laid out
        // and shown.
        QVERIFY(QTest::qWaitForWindowExposed(m_designer.get()));
        // 2.5 mm grid, snapping on.
        QCOMPARE(m_designer->findChild<QComboBox*>(QStringLiteral("GridBox1"))->currentText(),
                 QStringLiteral("2.5 mm"));
    }

    void cleanup()
    {
        // The choosers are global hooks whose lambdas capture test locals by reference, so they
        // are reset before those locals go out of scope.
        SetOpenFileChooser(nullptr);
        SetSaveFileChooser(nullptr);
        // The designer holds a pointer to the table's data set, so it is destroyed before the
        // table.
        m_designer.reset();
        m_table.reset();
        m_messages.reset();
    }

    void insertsTextWhereClickedAndMovesItWithTheMouseOnTheGrid()
    {
        Trigger("InsertTextAction1");
        const QRectF band = m_designer->BandSceneRect(kDataBand);
        // The click point (80.6, 2.2) within the band snaps to the nearest grid point: 80.6 is 0.6
        // from 80 and 1.9 from 82.5, and 2.2 becomes 2.5.
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(band.topLeft() + QPointF(80.6, 2.2)));
        const QList<TReportObject>& objects = m_designer->Template().Bands[kDataBand].Objects;
        // The new object is appended after the two from StartTemplate, so it takes index 2.
        QCOMPARE(objects.size(), 3);
        const Ref inserted{kDataBand, 2};
        QCOMPARE(Object(inserted).ObjectKind, TReportObject::Kind::Text);
        QCOMPARE(Object(inserted).Geometry.topLeft(), QPointF(80, 2.5));
        QCOMPARE(m_designer->Selection(), QList<Ref>{inserted});

        // Dragged by 11.4 mm right and 3.3 mm down, it lands on the grid nearest to that.
        const QPoint from = AtObject(inserted);
        Drag(from, At(m_designer->ObjectSceneRect(inserted).center() + QPointF(11.4, 3.3)));
        // From (80, 2.5) the raw target is (91.4, 5.8); 91.4 is 1.1 from 92.5 but 1.4 from 90, and
        // 5.8 is 0.8 from 5, giving (92.5, 5) with the 30 × 6 size of a new text.
        QCOMPARE(Object(inserted).Geometry, QRectF(92.5, 5, 30, 6));

        // A drag that ends with the top in the title moves the object into that band.
        Drag(AtObject(inserted), At(m_designer->BandSceneRect(0).topLeft() + QPointF(100, 5)));
        QCOMPARE(m_designer->Template().Bands[kDataBand].Objects.size(), 2);
        QCOMPARE(m_designer->Template().Bands[0].Objects.size(), 1);
        // The moved object is the only one in the title and still holds the content a new text
        // receives.
        QCOMPARE(m_designer->Template().Bands[0].Objects[0].Content, QStringLiteral("文本"));
    }

    void arrowKeysMoveAndShiftResizesOnTheGrid_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QRectF>("expected");
        // The object starts at (10.3, 1.2) 30 × 6, off the 2.5 mm grid: a key goes to the next grid line.
        QTest::newRow("right") << Qt::Key_Right << Qt::KeyboardModifiers() << QRectF(12.5, 1.2, 30, 6);
        QTest::newRow("left") << Qt::Key_Left << Qt::KeyboardModifiers() << QRectF(10, 1.2, 30, 6);
        QTest::newRow("down") << Qt::Key_Down << Qt::KeyboardModifiers() << QRectF(10.3, 2.5, 30, 6);
        QTest::newRow("up stops at the band") << Qt::Key_Up << Qt::KeyboardModifiers() << QRectF(10.3, 0, 30, 6);
        // With Shift the size moves instead of the position: width 30 goes to the next multiple,
        // 32.5, while the origin stays off-grid at (10.3, 1.2).
        QTest::newRow("shift right widens")
            << Qt::Key_Right << Qt::KeyboardModifiers(Qt::ShiftModifier) << QRectF(10.3, 1.2, 32.5, 6);
        QTest::newRow("shift up lowers") << Qt::Key_Up << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                         << QRectF(10.3, 1.2, 30, 5);
    }

    void arrowKeysMoveAndShiftResizesOnTheGrid()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QRectF, expected);
        const Ref ref{kDataBand, 0};
        // The click selects the object for the key that follows.
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, AtObject(ref));
        QCOMPARE(Object(ref).Geometry, QRectF(10.3, 1.2, 30, 6)); // a click is no move
        // Keys go to the view, not the viewport, because the view handles keyboard input.
        QTest::keyClick(m_designer->View(), key, modifiers);
        QCOMPARE(Object(ref).Geometry, expected);
    }

    void resizesWithTheHandleAndTheBandWithItsEdge()
    {
        const Ref ref{kDataBand, 1}; // (50, 3) 20 × 5
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, AtObject(ref));
        const QRectF r = m_designer->ObjectSceneRect(ref);
        // The dragged edges land on grid lines: right 70 + 9 → 80, bottom 8 + 0.9 → 10.
        Drag(At(r.bottomRight()), At(r.bottomRight() + QPointF(9, 0.9)));
        // With the top-left fixed at (50, 3), an 80 right edge gives width 30 and a 10 bottom
        // gives height 7.
        QCOMPARE(Object(ref).Geometry, QRectF(50, 3, 30, 7));

        const QRectF band = m_designer->BandSceneRect(kDataBand);
        // x = 150 lies clear of both objects, so the press lands on the band's bottom edge; 10 +
        // 4.6 = 14.6 snaps to 15.
        Drag(At(QPointF(150, band.bottom())), At(QPointF(150, band.bottom() + 4.6)));
        QCOMPARE(m_designer->Template().Bands[kDataBand].Height, 15.0);
    }

    void alignsSelectedObjectsOnTheFirst_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QRectF>("expected"); // of the second object; the first is (10.3, 1.2) 30 × 6
        QTest::newRow("left") << "AlignLeftAction1" << QRectF(10.3, 3, 20, 5);
        // Right alignment matches right edges: 10.3 + 30 = 40.3, and 40.3 − 20 puts the second
        // object's left at 20.3.
        QTest::newRow("right") << "AlignRightAction1" << QRectF(20.3, 3, 20, 5);
        QTest::newRow("top") << "AlignTopAction1" << QRectF(50, 1.2, 20, 5);
        // Bottom alignment: the first bottom is 1.2 + 6 = 7.2, and 7.2 − 5 gives a top of 2.2.
        QTest::newRow("bottom") << "AlignBottomAction1" << QRectF(50, 2.2, 20, 5);
        QTest::newRow("same width") << "SameWidthAction1" << QRectF(50, 3, 30, 5);
        QTest::newRow("same height") << "SameHeightAction1" << QRectF(50, 3, 20, 6);
    }

    void alignsSelectedObjectsOnTheFirst()
    {
        QFETCH(QString, action);
        QFETCH(QRectF, expected);
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, AtObject({kDataBand, 0}));
        // Ctrl adds to the selection, and the first click's object stays first, so it is the one
        // the others align to.
        QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::ControlModifier, AtObject({kDataBand, 1}));
        QCOMPARE(m_designer->Selection().size(), 2);
        // None of the align actions may touch the first object, checked on the next line.
        Trigger(action.toLatin1().constData());
        QCOMPARE(Object({kDataBand, 0}).Geometry, QRectF(10.3, 1.2, 30, 6));
        QCOMPARE(Object({kDataBand, 1}).Geometry, expected);
    }

    void rubberBandSelectsWhatItTouches()
    {
        const QRectF band = m_designer->BandSceneRect(kDataBand);
        // The rectangle from x 5 to 55 and y 0.5 to 4 overlaps the first object (10.3 to 40.3) and
        // reaches into the second (which starts at 50, 3), so partial overlap is enough.
        Drag(At(band.topLeft() + QPointF(5, 0.5)), At(band.topLeft() + QPointF(55, 4)));
        QCOMPARE(m_designer->Selection(), (QList<Ref>{{kDataBand, 0}, {kDataBand, 1}}));
        // Ending at x 20 stops short of the second object, so only the first stays selected and
        // the earlier selection is replaced.
        Drag(At(band.topLeft() + QPointF(5, 0.5)), At(band.topLeft() + QPointF(20, 4)));
        QCOMPARE(m_designer->Selection(), (QList<Ref>{{kDataBand, 0}}));
    }

    void fieldFromTheListBecomesAFieldObject_data()
    {
        AddColumnRows<bool>("dragged", {{"dropped on the band", true}, {"insert action", false}});
    }

    void fieldFromTheListBecomesAFieldObject()
    {
        QFETCH(bool, dragged);
        auto* list = m_designer->findChild<QTreeWidget*>(QStringLiteral("FieldList1"));
        QVERIFY(list);
        // The first top-level item is the data set d0 and its first child is the Name field, shown
        // with its caption.
        QTreeWidgetItem* name = list->topLevelItem(0)->child(0);
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("d0"));
        QVERIFY(name->text(0).contains(QStringLiteral("姓名")));
        list->setCurrentItem(name);
        const QRectF band = m_designer->BandSceneRect(kDataBand);
        if (dragged) {
            // What the list hands to a drag, dropped where the user lets go.
            std::unique_ptr<QMimeData> mime(list->model()->mimeData({list->currentIndex()}));
            QVERIFY(mime);
            const QPoint at = At(band.topLeft() + QPointF(100.4, 4.4));
            QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
            QApplication::sendEvent(Viewport(), &enter);
            // The drop is only delivered if the view accepts the enter event.
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(at), Qt::CopyAction, mime.get(), Qt::LeftButton, {});
            QApplication::sendEvent(Viewport(), &drop);
        } else {
            Trigger("InsertSelectedFieldAction1");
        }
        const QList<TReportObject>& objects = m_designer->Template().Bands[kDataBand].Objects;
        QCOMPARE(objects.size(), 3);
        QCOMPARE(objects[2].ObjectKind, TReportObject::Kind::Field);
        QCOMPARE(objects[2].ExpressionText(), QStringLiteral("[d0.Name]"));
        // A drop at (100.4, 4.4) snaps to (100, 5); the action, with no pointer position, puts the
        // field at (70, 0), where the second object's right edge (50 + 20) meets the band top.
        QCOMPARE(objects[2].Geometry.topLeft(), dragged ? QPointF(100, 5) : QPointF(70, 0));
    }

    void propertyPanelEditsTheSelectedObjectsAndTheBand()
    {
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, AtObject({kDataBand, 0}));
        QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::ControlModifier, AtObject({kDataBand, 1}));
        auto* content = m_designer->findChild<QLineEdit*>(QStringLiteral("PropContent1"));
        QCOMPARE(content->text(), QStringLiteral("姓名")); // the first selected object
        content->selectAll();
        // The text is typed with the content of both selected objects in the editor, and Return
        // applies it to every selected object.
        TypeText(content, QStringLiteral("合计：[SUM(d0.Salary)]"));
        // Counted before Return so that any object added by the key press would show up as a
        // change.
        const qsizetype objects = m_designer->Template().Bands[kDataBand].Objects.size();
        QTest::keyClick(content, Qt::Key_Return);
        for (int o = 0; o < 2; ++o)
            QCOMPARE(Object({kDataBand, o}).Content, QStringLiteral("合计：[SUM(d0.Salary)]"));
        // Enter only ends the edit: no button of the window is a default button.
        QCOMPARE(m_designer->Template().Bands[kDataBand].Objects.size(), objects);
        // The designer is a top-level window with a close button.
        QVERIFY(m_designer->windowFlags().testFlag(Qt::WindowCloseButtonHint));

        auto* width = m_designer->findChild<QDoubleSpinBox*>(QStringLiteral("PropWidth1"));
        width->selectAll();
        // The width typed applies to both objects while each keeps its own origin and height.
        QTest::keyClicks(width, QStringLiteral("42"));
        QTest::keyClick(width, Qt::Key_Return);
        QCOMPARE(Object({kDataBand, 0}).Geometry, QRectF(10.3, 1.2, 42, 6));
        QCOMPARE(Object({kDataBand, 1}).Geometry, QRectF(50, 3, 42, 5));

        // A click on a band's strip selects the band for its own properties.
        const QRectF band = m_designer->BandSceneRect(kDataBand);
        // Two scene units above the band's top falls on the band's strip rather than inside the
        // band.
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(band.topLeft() + QPointF(100, -2)));
        QCOMPARE(m_designer->SelectedBand(), kDataBand);
        QVERIFY(m_designer->Selection().isEmpty());
        auto* condition = m_designer->findChild<QLineEdit*>(QStringLiteral("BandCondition1"));
        QVERIFY(!condition->isEnabled()); // a data band has no group condition
        auto* height = m_designer->findChild<QDoubleSpinBox*>(QStringLiteral("BandHeight1"));
        height->selectAll();
        QTest::keyClicks(height, QStringLiteral("14"));
        QTest::keyClick(height, Qt::Key_Return);
        QCOMPARE(m_designer->Template().Bands[kDataBand].Height, 14.0);
    }

    void previewShowsTheLaidOutPages()
    {
        QString title;
        int pages = 0;
        AnswerNextModal([&](QWidget* modal) {
            title = modal->windowTitle();
            // Each page of the preview is counted as one QLabel in the dialog.
            pages = int(modal->findChildren<QLabel*>().size());
            modal->close();
        });
        Trigger("PreviewAction1");
        // The title carries the page count, which must match the one label counted.
        QCOMPARE(title, QStringLiteral("预览 - 共 1 页"));
        QCOMPARE(pages, 1);
        // An empty message list shows the layout ran without reporting any problem.
        QVERIFY(m_messages->Messages().isEmpty());
    }

    void undoAndRedoRestoreTheTemplate()
    {
        // Whole templates are compared, so undo must restore every field, not only geometry.
        const TReportTemplate start = m_designer->Template();
        Trigger("InsertRectAction1");
        // The rectangle is placed in the title band, which starts empty, so it becomes object {0,
        // 0} used below.
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(m_designer->BandSceneRect(0).topLeft() + QPointF(5, 5)));
        const TReportTemplate inserted = m_designer->Template();
        QTest::keyClick(m_designer->View(), Qt::Key_Right);
        const TReportTemplate moved = m_designer->Template();
        // Each step must have changed the template, or the undo comparisons below would prove
        // nothing.
        QVERIFY(inserted != start && moved != inserted);

        Trigger("UndoAction1");
        QCOMPARE(m_designer->Template(), inserted);
        Trigger("UndoAction1");
        QCOMPARE(m_designer->Template(), start);
        Trigger("RedoAction1");
        QCOMPARE(m_designer->Template(), inserted);
        Trigger("RedoAction1");
        QCOMPARE(m_designer->Template(), moved);

        // A new edit after an undo drops what could have been redone.
        Trigger("UndoAction1");
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, AtObject({0, 0}));
        QTest::keyClick(m_designer->View(), Qt::Key_Delete);
        QVERIFY(m_designer->Template().Bands[0].Objects.isEmpty());
        QVERIFY(!m_designer->findChild<QAction*>(QStringLiteral("RedoAction1"))->isEnabled());
    }

    void copiesPasteOneGridStepAway()
    {
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, AtObject({kDataBand, 1}));
        QTest::keySequence(m_designer->View(), QKeySequence::Copy);
        QTest::keySequence(m_designer->View(), QKeySequence::Paste);
        const QList<TReportObject>& objects = m_designer->Template().Bands[kDataBand].Objects;
        QCOMPARE(objects.size(), 3);
        QCOMPARE(objects[2].Content, QStringLiteral("工资"));
        // The copy is offset by one grid step on each axis from (50, 3) to (52.5, 5.5) and keeps
        // its off-grid y rather than being snapped.
        QCOMPARE(objects[2].Geometry, QRectF(52.5, 5.5, 20, 5));
        QCOMPARE(m_designer->Selection(), (QList<Ref>{Ref{kDataBand, 2}}));
    }

    void saveHandsTheCallbackTheTemplate()
    {
        // With nothing selected the arrow key has no object to move, so the saved template shows
        // only the following move.
        QTest::keyClick(m_designer->View(), Qt::Key_Down); // nothing selected: no change
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, AtObject({kDataBand, 1}));
        QTest::keyClick(m_designer->View(), Qt::Key_Down);
        Trigger("SaveAction1");
        QCOMPARE(m_savedXml.size(), 1);
        TReportTemplate loaded;
        QString error;
        QVERIFY2(TTemplateXml::Load(m_savedXml[0], &loaded, &error), qPrintable(error));
        QCOMPARE(loaded, m_designer->Template());
        // The second object moved down from 3 to the next grid line, 5.
        QCOMPARE(loaded.Bands[kDataBand].Objects[1].Geometry.top(), 5.0);
        // After a successful callback the designer reports no unsaved changes.
        QVERIFY(m_designer->Saved());
    }

    void openedFileIsSavedThroughTheCallback()
    {
        QTemporaryDir dir;
        TReportTemplate file;
        file.Title = QStringLiteral("劳动合同");
        file.Page.Landscape = true;
        TReportObject text;
        text.Content = QStringLiteral("甲方：[u_Company]");
        text.Geometry = QRectF(0, 0, 120, 8);
        file.AddBand(TReportBand::Kind::ReportTitle, 20).Objects << text;
        // The file is written outside the designer so opening it must load it exactly as written.
        const QString path = dir.filePath(QStringLiteral("contract.qmr"));
        QString error;
        QVERIFY(TTemplateXml::SaveFile(file, path, &error));
        QString filterAsked;
        // The chooser records the filter it was offered and answers with the prepared file without
        // showing a dialog.
        SetOpenFileChooser([&](QWidget*, const QString& filter) {
            filterAsked = filter;
            return path;
        });

        Trigger("OpenAction1");
        QVERIFY(filterAsked.contains(QStringLiteral("*.qmr")));
        // Opening replaces the whole template, including the title, page orientation and bands.
        QCOMPARE(m_designer->Template(), file);
        Trigger("SaveAction1");
        QCOMPARE(m_savedXml.size(), 1);
        TReportTemplate saved;
        QVERIFY(TTemplateXml::Load(m_savedXml[0], &saved, &error));
        QCOMPARE(saved, file);

        // And "另存为文件" writes what is designed.
        const QString copy = dir.filePath(QStringLiteral("copy.qmr"));
        SetSaveFileChooser([&](QWidget*, const QString&, const QString& suffix, const QString&) {
            // Any suffix other than qmr gets an empty answer, so the file is only written if the
            // designer asks for that suffix.
            return suffix == QStringLiteral("qmr") ? copy : QString();
        });
        Trigger("SaveAsAction1");
        TReportTemplate written;
        QVERIFY(TTemplateXml::LoadFile(copy, &written, &error));
        QCOMPARE(written, file);
    }

    void entryPointReturnsTheLastSavedXml()
    {
        // With the fixture's designer gone, the next modal window is the one DesignReportTemplate
        // opens.
        m_designer.reset();
        QByteArray xml = TTemplateXml::Save(StartTemplate());
        int calls = 0;
        AnswerNextModal([](QWidget* modal) {
            auto* designer = qobject_cast<TReportDesignerFrm*>(modal);
            QVERIFY(designer);
            QTest::mouseClick(designer->View()->viewport(), Qt::LeftButton, {},
                              designer->View()->mapFromScene(designer->ObjectSceneRect({kDataBand, 0}).center()));
            // Moves the object from x 10.3 to the next grid line, 12.5, before saving.
            QTest::keyClick(designer->View(), Qt::Key_Right);
            designer->findChild<QAction*>(QStringLiteral("SaveAction1"))->trigger();
            designer->close();
        });
        // The XML is passed in and changed in place; the callback counts calls and always reports
        // success.
        const bool saved = DesignReportTemplate(
            xml, {&m_table->Set()}, [&](const QByteArray&) { return ++calls > 0; }, nullptr);
        QVERIFY(saved);
        QCOMPARE(calls, 1);
        TReportTemplate result;
        QString error;
        QVERIFY(TTemplateXml::Load(xml, &result, &error));
        // The XML now holds the edited template from the save inside the dialog.
        QCOMPARE(result.Bands[kDataBand].Objects[0].Geometry.left(), 12.5);
        QVERIFY(m_messages->Messages().isEmpty()); // saved: no question on closing

        // Closed without saving: false and the XML untouched.
        const QByteArray before = xml;
        AnswerNextModal([](QWidget* modal) { modal->close(); });
        // No data sets are passed, and the dialog is closed at once without an edit or save.
        QVERIFY(!DesignReportTemplate(
            xml, {}, [](const QByteArray&) { return true; }, nullptr));
        QCOMPARE(xml, before);
    }
};

QTEST_MAIN(TstDesigner)
#include "tst_designer.moc"
