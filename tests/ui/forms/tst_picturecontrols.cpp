#include "ui/forms/TqmImage.h"
#include "ui/forms/TqmImageBox.h"
#include "ui/forms/TqmListView.h"
#include "ui/forms/TqmListboxNav.h"
#include "ui/forms/TqmListboxNavItem.h"
#include "ui/forms/TqmPhoto.h"
#include "ui/forms/TqmPopupMenu.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

QPixmap Picture(int width, int height)
{
    QPixmap picture(width, height);
    picture.fill(Qt::darkGreen);
    return picture;
}

QPoint Centre(const QListWidget& list, int row)
{
    return list.visualItemRect(list.item(row)).center();
}

// A user's double click: the first click, then the second press that the system reports as
// a double click.
void DoubleClick(QWidget* widget, const QPoint& position)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, position);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, position);
}

// Stand-ins for the module windows that the navigation list opens.
class TListFrm : public QWidget
{
    Q_OBJECT
};
class TEmponListFrm : public TListFrm
{
    Q_OBJECT
};

} // namespace

class TestPictureControls : public QObject
{
    Q_OBJECT
private slots:
    // Where a tile's picture lands in the 120 × 100 frame.
    void tileFitsPicture_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("shown");
        QTest::newRow("portrait: fitted to the height") << QSize(300, 400) << QRect(28, 8, 63, 84);
        QTest::newRow("landscape: fitted to the width") << QSize(400, 300) << QRect(8, 11, 104, 78);
        QTest::newRow("small square: enlarged to the height") << QSize(10, 10) << QRect(18, 8, 84, 84);
        QTest::newRow("small banner stays inside the frame") << QSize(50, 10) << QRect(8, 40, 104, 21);
    }
    void tileFitsPicture()
    {
        QFETCH(QSize, picture);
        QFETCH(QRect, shown);
        TqmPhoto tile;
        tile.SetPicture(Picture(picture.width(), picture.height()));
        auto* part = tile.findChild<QLabel*>(QStringLiteral("Picture"));
        QCOMPARE(part->geometry(), shown);
        QVERIFY(!part->isHidden());
    }

    void tileWithoutPictureShowsNone()
    {
        TqmPhoto tile;
        tile.SetPicture(QPixmap());
        QVERIFY(tile.findChild<QLabel*>(QStringLiteral("Picture"))->isHidden());
    }

    void imageBoxArrangesTilesInOneRow()
    {
        TqmImageBox box;
        box.resize(300, 200);
        box.show();
        TqmPhoto* first = box.AddTile(Picture(30, 40), QStringLiteral("照片"), 7, QStringLiteral(".jpg"));
        box.AddTile(Picture(30, 40), QStringLiteral("身份证"), 8, QStringLiteral(".png"));
        box.AddTile(Picture(30, 40), QStringLiteral("学历"), 9, QStringLiteral(".jpg"));
        QVERIFY(first->isHidden());
        box.ArrangeTiles();
        QList<QPoint> places;
        for (const TqmPhoto* tile : box.Tiles()) {
            places << tile->pos();
            QVERIFY(tile->isVisible());
        }
        QCOMPARE(places, QList<QPoint>({{10, 10}, {150, 10}, {290, 10}}));
        QCOMPARE(first->Caption(), QStringLiteral("照片"));
        QCOMPARE(first->Tag(), 7);
        QCOMPARE(first->Ext(), QStringLiteral(".jpg"));
        QVERIFY(box.horizontalScrollBar()->maximum() > 0); // the third tile lies beyond the view
    }

    // Presses on tiles and on the box, and the selection and signals they give.
    void imageBoxSelection()
    {
        TqmImageBox box;
        box.resize(600, 200);
        box.TileMenu()->AddMenuItem(QStringLiteral("删除"), false, [] {});
        box.show();
        for (int i = 0; i < 3; ++i)
            box.AddTile(Picture(40, 30), QString::number(i), i, QString());
        box.ArrangeTiles();
        QSignalSpy changed(&box, &TqmImageBox::OnSelectionChange);
        QSignalSpy doubleClicked(&box, &TqmImageBox::OnTileDblClick);
        TqmPhoto* tile0 = box.Tiles().at(0);
        TqmPhoto* tile1 = box.Tiles().at(1);
        QVERIFY(!box.SelectedTile());

        QTest::mouseClick(tile1, Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(box.SelectedTile(), tile1);
        QCOMPARE(changed.count(), 1);
        QTest::mouseClick(tile1, Qt::LeftButton, {}, QPoint(50, 50)); // already selected: no change
        QCOMPARE(changed.count(), 1);

        DoubleClick(tile0, QPoint(50, 50));
        QCOMPARE(doubleClicked.count(), 1);
        QCOMPARE(doubleClicked.at(0).at(0).value<TqmPhoto*>(), tile0);
        QCOMPARE(box.SelectedTile(), tile0);
        QVERIFY(!tile1->Selected());
        QCOMPARE(changed.count(), 2);

        QTest::mouseClick(tile1, Qt::RightButton, {}, QPoint(50, 50));
        QCOMPARE(box.SelectedTile(), tile1);
        QVERIFY(box.TileMenu()->isVisible());
        QCOMPARE(box.TileMenu()->pos(), tile1->mapToGlobal(QPoint(60, 65)));
        box.TileMenu()->hide();

        QWidget* free = box.widget();
        QTest::mouseClick(free, Qt::RightButton, {}, QPoint(5, 5)); // right: selection stays
        QCOMPARE(box.SelectedTile(), tile1);
        QCOMPARE(changed.count(), 4);
        QTest::mouseClick(free, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!box.SelectedTile());
        QCOMPARE(changed.count(), 5);

        box.SelectAllTiles(true);
        QVERIFY(tile0->Selected() && tile1->Selected() && box.Tiles().at(2)->Selected());
        QPointer<TqmPhoto> gone = tile0;
        box.ClearTiles();
        QVERIFY(gone.isNull());
        QVERIFY(box.Tiles().isEmpty());
        QCOMPARE(changed.count(), 6);
    }

    // FitToParent in a 200 × 200 parent: 190 × 190 of room at (2, 2).
    void imageFitsParent_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("shown");
        QTest::newRow("wide") << QSize(400, 300) << QRect(2, 2, 190, 142);
        QTest::newRow("tall") << QSize(100, 400) << QRect(2, 2, 47, 190);
        QTest::newRow("small: enlarged") << QSize(19, 10) << QRect(2, 2, 190, 100);
        QTest::newRow("empty: left as it is") << QSize(0, 0) << QRect(0, 0, 0, 0);
    }
    void imageFitsParent()
    {
        QFETCH(QSize, picture);
        QFETCH(QRect, shown);
        QWidget parent;
        parent.resize(200, 200);
        auto* image = new TqmImage(&parent);
        image->SetPicture(picture.isEmpty() ? QPixmap() : Picture(picture.width(), picture.height()));
        image->FitToParent();
        QCOMPARE(image->geometry(), shown);
        QCOMPARE(image->hasScaledContents(), !picture.isEmpty());
    }

    void navigationClassEntryRunsItsOpener()
    {
        TqmListboxNav list;
        list.resize(121, 300);
        QAction action(QStringLiteral("在职库(&E)"));
        int opened = 0;
        list.SetImages({QIcon(Picture(32, 32)), QIcon(Picture(16, 16))});
        const int row = list.AddClassEntry(&action, 1, &TEmponListFrm::staticMetaObject, [&] { ++opened; });
        list.show();
        QCOMPARE(list.item(row)->text(), QStringLiteral("在职库"));
        QCOMPARE(list.NavItem(row)->ImageIndex(), 1);
        QVERIFY(!list.item(row)->icon().isNull());

        DoubleClick(list.viewport(), Centre(list, row));
        QCOMPARE(opened, 1);
        list.setCurrentRow(row);
        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(opened, 2);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, Centre(list, row)); // a single click runs nothing
        QCOMPARE(opened, 2);
    }

    // The list beside the child windows, as in the main window.
    void navigationWindowEntryFollowsItsWindow()
    {
        QWidget main;
        auto* list = new TqmListboxNav(&main);
        auto* area = new QMdiArea(&main);
        auto* layout = new QHBoxLayout(&main);
        layout->addWidget(list);
        layout->addWidget(area, 1);
        QAction action(QStringLiteral("在职库"));
        list->AddClassEntry(&action, 0, &TListFrm::staticMetaObject, [] {});
        auto* editor = new QWidget;
        editor->setWindowTitle(QStringLiteral("奖惩:张三"));
        QMdiSubWindow* editorFrame = area->addSubWindow(editor);
        auto* listWindow = new TEmponListFrm;
        QMdiSubWindow* listFrame = area->addSubWindow(listWindow);
        main.resize(800, 500);
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        const int row = list->AddWindowEntry(editor);
        QCOMPARE(list->item(row)->text(), QStringLiteral("奖惩:张三"));
        QCOMPARE(list->EntryOf(editor), row);
        QCOMPARE(list->EntryOf(listWindow), 0); // through its base class
        QVERIFY(!list->NavItem(row));

        editor->setWindowTitle(QStringLiteral("奖惩:李四"));
        QCOMPARE(list->item(row)->text(), QStringLiteral("奖惩:李四"));

        area->setActiveSubWindow(listFrame);
        QCOMPARE(area->activeSubWindow(), listFrame);
        DoubleClick(list->viewport(), Centre(*list, row));
        QCOMPARE(area->activeSubWindow(), editorFrame);

        delete editorFrame;
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QStringLiteral("在职库"));
    }

    // Four 60 × 50 icons in a view whose inside is 200 × 140.
    void listViewArranges()
    {
        TqmListView view;
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(200, 140);
        for (int i = 0; i < 4; ++i) {
            auto* item = new QListWidgetItem(QString::number(i), &view);
            item->setSizeHint(QSize(60, 50));
        }
        view.show();
        view.doItemsLayout();
        auto places = [&] {
            QList<QPoint> p;
            for (int r = 0; r < view.count(); ++r)
                p << view.IconRect(r).topLeft();
            return p;
        };
        view.ArrangeInRows();
        QCOMPARE(places(), QList<QPoint>({{1, 1}, {76, 1}, {1, 66}, {76, 66}}));
        view.ArrangeInColumns();
        QCOMPARE(places(), QList<QPoint>({{1, 1}, {1, 66}, {76, 1}, {76, 66}}));

        view.SetIconPosition(3, QPoint(120, 80));
        view.item(0)->setSelected(true);
        view.AlignLefts(); // one selected icon: nothing moves
        QCOMPARE(view.IconRect(3).topLeft(), QPoint(120, 80));
        view.item(3)->setSelected(true);
        view.AlignLefts();
        QCOMPARE(view.IconRect(3).topLeft(), QPoint(1, 80));
        view.AlignTops();
        QCOMPARE(places(), QList<QPoint>({{1, 1}, {1, 66}, {76, 1}, {1, 1}}));
    }
};

QTEST_MAIN(TestPictureControls)
#include "tst_picturecontrols.moc"
