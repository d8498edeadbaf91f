/*
 * Edits a report template in a modal dialog. TReportDesign holds the template, the selection, the
 * undo steps and every hit test, and this class turns toolbar, panel, mouse, key and drop input
 * into calls on it. Whenever a call reports a change, Rebuild clears the scene, recreates one
 * TBandItem per band and one TObjectItem per object, and refreshes the property panel and the
 * actions. Scene units are millimetres, shown at zoom times screen dpi over 25.4. Saving hands the
 * template XML to the callback given to the constructor, and DesignReportTemplate returns the XML
 * last saved that way.
 */
#include "reports/forms/TReportDesignerFrm.h"

#include "data/TDataSet.h"
#include "data/TMessageHandler.h"
#include "data/TMessages.h"
#include "reports/TReport.h"
#include "reports/TReportEngine.h"
#include "reports/TReportRenderer.h"
#include "reports/TTemplateXml.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TExportActions.h"
#include "ui/forms/WindowLayout.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGraphicsItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

// The format of field drags: TFieldTree sets it, and it is the only format the view's drag and
// drop handling accepts.
const char* const TReportDesignerFrm::kFieldMimeType = "application/x-qmhrm-report-field";

namespace {

using Kind = TReportObject::Kind;

// Handle size on screen; Rebuild and ApplyZoom turn it into millimetres at the current zoom, so
// handles keep their pixel size at every zoom.
constexpr double kHandlePixels = 7;

// A group band below the top level shows its level counted from one: Group 1 reads "(第 2 级)", and
// Group 0 shows no level.
QString BandCaption(const TReportBand& band)
{
    QString text = TReportBand::KindCaption(band.BandKind);
    if (band.BandKind == TReportBand::Kind::MasterData && !band.DataSet.isEmpty())
        text += QStringLiteral(": ") + band.DataSet;
    if (band.BandKind == TReportBand::Kind::GroupHeader && !band.Condition.isEmpty())
        text += QStringLiteral(": ") + band.Condition;
    if (band.IsGroupBand() && band.Group > 0)
        text += QStringLiteral(" (第 %1 级)").arg(band.Group + 1);
    return text;
}

// A band: its caption strip and its area with a light millimetre grid.
class TBandItem : public QGraphicsItem
{
public:
    // Below zero, so object items, placed from z 1 upward, draw over the band.
    TBandItem(const QString& caption, const QRectF& area, bool selected)
        : m_caption(caption), m_area(area), m_selected(selected)
    {
        setZValue(-1);
    }

    // The caption strip sits above the band's area, so the bounds reach up by its height, plus
    // half a unit for the pen.
    QRectF boundingRect() const override
    {
        return m_area.adjusted(0, -TReportDesignerFrm::kCaptionHeight, 0, 0).adjusted(-0.5, -0.5, 0.5, 0.5);
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const QRectF strip(m_area.left(), m_area.top() - TReportDesignerFrm::kCaptionHeight, m_area.width(),
                           TReportDesignerFrm::kCaptionHeight);
        painter->fillRect(strip, m_selected ? QColor(0x9c, 0xc3, 0xea) : QColor(0xdf, 0xe7, 0xf1));
        painter->fillRect(m_area, Qt::white);
        painter->setPen(QPen(QColor(0xee, 0xee, 0xee), 0));
        // Grid lines every 5 mm, the scene unit being a millimetre.
        for (double x = m_area.left() + 5; x < m_area.right(); x += 5)
            painter->drawLine(QPointF(x, m_area.top()), QPointF(x, m_area.bottom()));
        for (double y = m_area.top() + 5; y < m_area.bottom(); y += 5)
            painter->drawLine(QPointF(m_area.left(), y), QPointF(m_area.right(), y));
        painter->setPen(QPen(QColor(0x8a, 0x9b, 0xb0), 0));
        painter->drawRect(strip);
        painter->setPen(QPen(QColor(0x8a, 0x9b, 0xb0), 0, Qt::DashLine));
        painter->drawLine(m_area.bottomLeft(), m_area.bottomRight());

        // setPixelSize takes whole numbers, so 3 mm text is set at 30 in a tenth-scale system. The
        // text rectangle is multiplied by ten to match and is 3 mm narrower than the strip,
        // leaving 1.5 mm at each end together with the offset.
        painter->save();
        painter->translate(strip.left() + 1.5, strip.top());
        painter->scale(0.1, 0.1);
        QFont font;
        font.setPixelSize(30);
        painter->setFont(font);
        painter->setPen(QColor(0x1f, 0x33, 0x4d));
        painter->drawText(QRectF(0, 0, strip.width() * 10 - 30, strip.height() * 10), Qt::AlignLeft | Qt::AlignVCenter,
                          m_caption);
        painter->restore();
    }

private:
    QString m_caption;
    QRectF m_area;
    bool m_selected;
};

// An object drawn as it prints, with a faint outline when it has no frame and handles when selected.
class TObjectItem : public QGraphicsItem
{
public:
    // The primitive is in band coordinates and is drawn from bandOrigin; sceneRect is the object's
    // scene rectangle, used for the outline, the selection and the handles.
    TObjectItem(const TReportPrimitive& primitive, const QPointF& bandOrigin, const QRectF& sceneRect, bool framed,
                bool selected, double handleMm)
        : m_primitive(primitive), m_origin(bandOrigin), m_rect(sceneRect), m_framed(framed), m_selected(selected),
          m_handle(handleMm)
    {
    }

    QRectF boundingRect() const override
    {
        // Handles centred on the edges stick out by half their size, so the bounds grow by a whole
        // handle plus half a unit; normalized keeps a rectangle with negative width or height
        // usable.
        const double m = m_handle + 0.5;
        return m_rect.normalized().adjusted(-m, -m, m, m);
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        // The renderer works in device pixels, so that frame lines keep their printed width.
        const double scale = std::max(1e-3, std::sqrt(std::abs(painter->worldTransform().determinant())));
        // The square root of the transform's determinant is its uniform scale, pixels per
        // millimetre; the 1e-3 floor keeps the division below away from zero.
        painter->save();
        painter->translate(m_origin);
        // Translating first in millimetres and then scaling by 1/scale leaves the renderer drawing
        // in device pixels, with scale to convert its millimetres.
        painter->scale(1 / scale, 1 / scale);
        TReportRenderer renderer(*painter, scale);
        renderer.DrawPrimitive(m_primitive);
        painter->restore();
        // Rebuild counts lines and rectangles as framed, so the dotted outline marks only objects
        // with no visible edge of their own.
        if (!m_framed) {
            painter->setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 0, Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(m_rect);
        }
        if (m_selected) {
            painter->setPen(QPen(QColor(0x1e, 0x6f, 0xd9), 0, Qt::DashLine));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(m_rect);
            painter->setPen(QPen(QColor(0x1e, 0x6f, 0xd9), 0));
            painter->setBrush(Qt::white);
            // Each handle is a square of m_handle millimetres centred on its handle point.
            for (int handle : TReportDesign::kHandles) {
                const QPointF c = TReportDesign::HandlePoint(m_rect, handle);
                painter->drawRect(QRectF(c.x() - m_handle / 2, c.y() - m_handle / 2, m_handle, m_handle));
            }
        }
    }

private:
    TReportPrimitive m_primitive;
    QPointF m_origin;
    QRectF m_rect;
    bool m_framed;
    bool m_selected;
    double m_handle;
};

// The field list: drags "d0.Name" of the field under the mouse.
class TFieldTree : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;

protected:
    QStringList mimeTypes() const override { return {QLatin1String(TReportDesignerFrm::kFieldMimeType)}; }

    // Only rows with a field in UserRole can be dragged; data-set rows have none, and nullptr
    // refuses the drag. The data holds "d0.Name" in UTF-8, and the text "[d0.Name]" serves drops
    // into other editors.
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override
    {
        if (items.isEmpty() || items.first()->data(0, Qt::UserRole).toString().isEmpty())
            return nullptr;
        const QString field = items.first()->data(0, Qt::UserRole).toString();
        auto* mime = new QMimeData;
        mime->setData(QLatin1String(TReportDesignerFrm::kFieldMimeType), field.toUtf8());
        mime->setText(QLatin1Char('[') + field + QLatin1Char(']'));
        return mime;
    }
};

// With keyboard tracking off, valueChanged fires once when typing ends and not per keystroke, so a
// typed value makes one edit.
QDoubleSpinBox* MmSpin(double minimum, double maximum)
{
    auto* spin = new QDoubleSpinBox;
    spin->setRange(minimum, maximum);
    spin->setDecimals(1);
    spin->setSingleStep(0.5);
    spin->setSuffix(QStringLiteral(" mm"));
    spin->setKeyboardTracking(false);
    return spin;
}

} // namespace

TReportDesignerFrm::TReportDesignerFrm(const QByteArray& templateXml, const QList<TDataSet*>& dataSets,
                                       std::function<bool(const QByteArray&)> saveToDatabase, QWidget* parent)
    : QDialog(parent), m_dataSets(dataSets), m_saveToDatabase(std::move(saveToDatabase))
{
    setObjectName(QStringLiteral("ReportDesignerFrm"));
    setWindowTitle(QStringLiteral("报表设计"));
    // A window of its own with the usual title buttons, close among them.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    TReportTemplate loaded;
    QString error;
    // A load error is reported and the dialog carries on with the empty template, which the next
    // line replaces by the starter template built for whether data sets were given.
    if (!templateXml.isEmpty() && !TTemplateXml::Load(templateXml, &loaded, &error))
        ShowInfo(error);
    // Assigned before BuildUi, because BuildUi's ApplyGrid and ApplyZoom set the grid and the pick
    // tolerances on this design; a later assignment would replace the design that received them.
    m_design = TReportDesign(loaded.IsEmpty() ? TReportDesign::StarterTemplate(!m_dataSets.isEmpty()) : loaded);
    BuildUi();
    // Enter in a property box only ends that edit; no button is the dialog's default.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // Rebuild needs the scene, the view and the panel made by BuildUi.
    Rebuild();
    resize(1366, 768);
}

TReportDesignerFrm::~TReportDesignerFrm() = default;

QAction* TReportDesignerFrm::AddAction(const QString& name, const QString& text, const QKeySequence& shortcut,
                                       std::function<void()> handler)
{
    // The action belongs to the dialog and is added to it, so its shortcut works anywhere in the
    // window, on a toolbar or not; the tooltip shows the shortcut in native text.
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setToolTip(text + QStringLiteral(" (") + shortcut.toString(QKeySequence::NativeText) +
                           QLatin1Char(')'));
    }
    ConnectGuarded(action, &QAction::triggered, this, [handler] { handler(); });
    addAction(action);
    return action;
}

void TReportDesignerFrm::BuildUi()
{
    auto* layout = NewPlainColumn(this);
    auto* bars = new QWidget;
    BuildToolBars(bars);
    layout->addWidget(bars);

    m_scene = new QGraphicsScene(this);
    m_view = new QGraphicsView(m_scene);
    m_view->setObjectName(QStringLiteral("DesignView1"));
    m_view->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    m_view->setBackgroundBrush(QColor(0xc8, 0xcc, 0xd2));
    m_view->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_view->setFocusPolicy(Qt::StrongFocus);
    // Tracking delivers moves with no button held, which MouseMove turns into cursor shapes.
    m_view->setMouseTracking(true);
    m_view->setAcceptDrops(true);
    m_view->viewport()->setAcceptDrops(true);
    // Mouse, drag and wheel events come from the viewport and keys from the view itself;
    // eventFilter tells them apart by the watched object.
    m_view->viewport()->installEventFilter(this);
    m_view->installEventFilter(this);

    auto* splitter = new QSplitter;
    splitter->addWidget(BuildFieldList());
    splitter->addWidget(m_view);
    splitter->addWidget(BuildPropertyPanel());
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setStretchFactor(2, 0);
    splitter->setSizes({220, 830, 300});
    layout->addWidget(splitter, 1);

    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("StatusLabel1"));
    m_status->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(m_status);
    // The view exists by now, so the zoom transform and the pick tolerances can be set.
    ApplyZoom();
}

void TReportDesignerFrm::BuildToolBars(QWidget* host)
{
    auto* rows = new QVBoxLayout(host);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto* file = new QToolBar;
    file->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* edit = new QToolBar;
    edit->setToolButtonStyle(Qt::ToolButtonTextOnly);
    rows->addWidget(file);
    rows->addWidget(edit);
    QStyle* st = style();

    QAction* open =
        AddAction(QStringLiteral("OpenAction1"), QStringLiteral("打开"), QKeySequence::Open, [this] { OpenFile(); });
    open->setIcon(st->standardIcon(QStyle::SP_DialogOpenButton));
    QAction* save = AddAction(QStringLiteral("SaveAction1"), QStringLiteral("保存"), QKeySequence::Save,
                              [this] { SaveToDatabase(); });
    save->setIcon(st->standardIcon(QStyle::SP_DialogSaveButton));
    QAction* saveAs = AddAction(QStringLiteral("SaveAsAction1"), QStringLiteral("另存为文件"), QKeySequence(),
                                [this] { SaveAsFile(); });
    QAction* preview = AddAction(QStringLiteral("PreviewAction1"), QStringLiteral("预览"),
                                 QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Preview(); });
    preview->setIcon(st->standardIcon(QStyle::SP_FileDialogContentsView));
    // Undo and redo rebuild only when a step was actually taken.
    m_undoAction = AddAction(QStringLiteral("UndoAction1"), QStringLiteral("撤销"), QKeySequence::Undo, [this] {
        if (m_design.Undo())
            Rebuild();
    });
    m_undoAction->setIcon(st->standardIcon(QStyle::SP_ArrowBack));
    m_redoAction = AddAction(QStringLiteral("RedoAction1"), QStringLiteral("重做"), QKeySequence::Redo, [this] {
        if (m_design.Redo())
            Rebuild();
    });
    m_redoAction->setIcon(st->standardIcon(QStyle::SP_ArrowForward));
    // Copying leaves the design unchanged, so there is no Rebuild.
    AddAction(QStringLiteral("CopyAction1"), QStringLiteral("复制"), QKeySequence::Copy,
              [this] { m_design.CopySelection(); });
    AddAction(QStringLiteral("PasteAction1"), QStringLiteral("粘贴"), QKeySequence::Paste, [this] {
        if (m_design.Paste())
            Rebuild();
    });
    QAction* remove = AddAction(QStringLiteral("DeleteAction1"), QStringLiteral("删除"), QKeySequence(), [this] {
        if (m_design.DeleteSelection())
            Rebuild();
    });
    remove->setIcon(st->standardIcon(QStyle::SP_TrashIcon));
    file->addActions({open, save, saveAs});
    file->addSeparator();
    file->addAction(preview);
    file->addSeparator();
    file->addActions({m_undoAction, m_redoAction, remove});
    file->addSeparator();

    auto* bandMenu = new QMenu(this);
    for (TReportBand::Kind kind :
         {TReportBand::Kind::ReportTitle, TReportBand::Kind::PageHeader, TReportBand::Kind::ColumnHeader,
          TReportBand::Kind::GroupHeader, TReportBand::Kind::MasterData, TReportBand::Kind::GroupFooter,
          TReportBand::Kind::PageFooter, TReportBand::Kind::ReportSummary}) {
        // Each menu entry adds a band of its kind, in the order listed above.
        QAction* add = ConnectGuarded(bandMenu->addAction(TReportBand::KindCaption(kind)), &QAction::triggered, this,
                                      [this, kind] {
                                          m_design.AddBand(kind);
                                          Rebuild();
                                      });
        add->setObjectName(QStringLiteral("AddBand_") + TReportBand::KindName(kind) + QStringLiteral("Action1"));
    }
    auto* addBand = new QToolButton;
    addBand->setObjectName(QStringLiteral("btnAddBand1"));
    addBand->setText(QStringLiteral("添加栏"));
    addBand->setMenu(bandMenu);
    addBand->setPopupMode(QToolButton::InstantPopup);
    file->addWidget(addBand);
    file->addAction(AddAction(QStringLiteral("DeleteBandAction1"), QStringLiteral("删除栏"), QKeySequence(), [this] {
        if (m_design.DeleteSelectedBand())
            Rebuild();
    }));

    edit->addWidget(new QLabel(QStringLiteral(" 插入: ")));
    // Insert actions only arm insert mode: the next left press in the view places an object of
    // that kind. The checked marks act as one radio group keyed by the kind stored in each
    // action's data.
    for (Kind kind : {Kind::Text, Kind::Field, Kind::Picture, Kind::Line, Kind::Rect}) {
        // The object name is "Insert", then the kind name with its first letter upper-cased, then
        // "Action1".
        QAction* insert =
            AddAction(QStringLiteral("Insert") + TReportObject::KindName(kind).left(1).toUpper() +
                          TReportObject::KindName(kind).mid(1) + QStringLiteral("Action1"),
                      TReportObject::KindCaption(kind), QKeySequence(), [this, kind] {
                          m_insertPending = true;
                          m_insertKind = kind;
                          for (QAction* a : std::as_const(m_insertActions))
                              a->setChecked(a->data().toInt() == int(kind));
                          m_view->viewport()->setCursor(Qt::CrossCursor);
                          m_status->setText(QStringLiteral("在栏中单击以放置%1").arg(TReportObject::KindCaption(kind)));
                      });
        insert->setCheckable(true);
        insert->setData(int(kind));
        m_insertActions << insert;
        edit->addAction(insert);
    }
    edit->addSeparator();
    using Alignment = TReportDesign::Alignment;
    const struct
    {
        const char* name;
        const char* text;
        Alignment how;
    } aligns[] = {
        {"AlignLeftAction1", "左对齐", Alignment::Lefts},   {"AlignRightAction1", "右对齐", Alignment::Rights},
        {"AlignTopAction1", "顶端对齐", Alignment::Tops},   {"AlignBottomAction1", "底端对齐", Alignment::Bottoms},
        {"SameWidthAction1", "同宽", Alignment::SameWidth}, {"SameHeightAction1", "同高", Alignment::SameHeight}};
    for (const auto& a : aligns) {
        // Copied out of the table, because the table ends with this function while the handler
        // lives on.
        const Alignment how = a.how;
        QAction* action = AddAction(QLatin1String(a.name), QString::fromUtf8(a.text), QKeySequence(), [this, how] {
            if (m_design.AlignSelection(how))
                Rebuild();
        });
        // UpdateActions enables these only while two or more objects are selected.
        action->setToolTip(QString::fromUtf8(a.text) + QStringLiteral("(以先选中的对象为准)"));
        m_alignActions << action;
        edit->addAction(action);
    }
    edit->addSeparator();
    // No handler of its own: the toggled connection below applies the grid.
    m_snapAction = AddAction(QStringLiteral("SnapAction1"), QStringLiteral("对齐网格"), QKeySequence(), [] {});
    m_snapAction->setCheckable(true);
    m_snapAction->setChecked(true);
    edit->addAction(m_snapAction);
    m_gridBox = new QComboBox;
    m_gridBox->setObjectName(QStringLiteral("GridBox1"));
    m_gridBox->addItem(QStringLiteral("1 mm"), 1.0);
    m_gridBox->addItem(QStringLiteral("2.5 mm"), 2.5);
    m_gridBox->setCurrentIndex(1);
    // Called here because the connections are made after setCurrentIndex, so the default 2.5 mm
    // would not otherwise reach the design.
    ApplyGrid();
    ConnectGuarded(m_snapAction, &QAction::toggled, this, [this] { ApplyGrid(); });
    ConnectGuarded(m_gridBox, &QComboBox::currentIndexChanged, this, [this] { ApplyGrid(); });
    edit->addWidget(m_gridBox);
    edit->addSeparator();
    edit->addWidget(new QLabel(QStringLiteral(" 缩放: ")));
    m_zoomBox = new QComboBox;
    m_zoomBox->setObjectName(QStringLiteral("ZoomBox1"));
    for (int percent : {50, 75, 100, 125, 150, 200, 300})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    // Index 2 is 100%; it is set before the connection, so building the bar changes no zoom.
    m_zoomBox->setCurrentIndex(2);
    // A new zoom changes the transform and the pick tolerances, and Rebuild remakes the handles at
    // their new millimetre size.
    ConnectGuarded(m_zoomBox, &QComboBox::currentIndexChanged, this, [this] {
        m_zoom = m_zoomBox->currentData().toDouble();
        ApplyZoom();
        Rebuild();
    });
    edit->addWidget(m_zoomBox);
}

QWidget* TReportDesignerFrm::BuildFieldList()
{
    auto* box = new QGroupBox(QStringLiteral("数据字段"));
    auto* layout = new QVBoxLayout(box);
    auto* tree = new TFieldTree;
    m_fields = tree;
    tree->setObjectName(QStringLiteral("FieldList1"));
    tree->setHeaderHidden(true);
    tree->setDragEnabled(true);
    tree->setDragDropMode(QAbstractItemView::DragOnly);
    // Sets are named d0, d1, ... by index, the names used in "[d0.字段]". A null set gives a row
    // without fields.
    for (int i = 0; i < m_dataSets.size(); ++i) {
        const QString setName = QStringLiteral("d%1").arg(i);
        auto* top = new QTreeWidgetItem(tree, {setName});
        top->setToolTip(0, QStringLiteral("数据集 %1").arg(setName));
        const TDataSet* set = m_dataSets[i];
        for (int f = 0; set && f < set->FieldCount(); ++f) {
            const TField* field = set->Field(f);
            const QString caption = field->DisplayLabel();
            // A field shows its display label, with its name in brackets when the two differ, and
            // stores "dN.FieldName" for dragging and inserting.
            auto* item = new QTreeWidgetItem(
                top,
                {caption == field->FieldName() ? caption : caption + QStringLiteral("  (") + field->FieldName() + ')'});
            item->setData(0, Qt::UserRole, setName + QLatin1Char('.') + field->FieldName());
            item->setToolTip(0, QLatin1Char('[') + setName + QLatin1Char('.') + field->FieldName() + QLatin1Char(']'));
        }
        // Only the first set starts expanded.
        top->setExpanded(i == 0);
    }
    ConnectGuarded(tree, &QTreeWidget::itemDoubleClicked, this, [this] { InsertSelectedField(); });
    layout->addWidget(tree);
    auto* insert = new QPushButton(QStringLiteral("插入字段"));
    insert->setObjectName(QStringLiteral("btnInsertField1"));
    QAction* action = AddAction(QStringLiteral("InsertSelectedFieldAction1"), QStringLiteral("插入字段"),
                                QKeySequence(), [this] { InsertSelectedField(); });
    // The button triggers the action, so the button and the double-click run the same handler.
    connect(insert, &QPushButton::clicked, action, &QAction::trigger);
    layout->addWidget(insert);
    auto* hint = new QLabel(QStringLiteral("把字段拖到栏上即可放置。"));
    hint->setWordWrap(true);
    layout->addWidget(hint);
    return box;
}

QWidget* TReportDesignerFrm::BuildPropertyPanel()
{
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);

    m_objectBox = new QGroupBox(QStringLiteral("对象属性"));
    auto* form = new QFormLayout(m_objectBox);
    m_objectKind = new QLabel;
    form->addRow(QStringLiteral("类型"), m_objectKind);
    // Positions may be negative and sizes not; all values are millimetres.
    m_x = MmSpin(-500, 2000);
    m_x->setObjectName(QStringLiteral("PropX1"));
    m_y = MmSpin(-500, 2000);
    m_y->setObjectName(QStringLiteral("PropY1"));
    m_width = MmSpin(0, 2000);
    m_width->setObjectName(QStringLiteral("PropWidth1"));
    m_height = MmSpin(0, 2000);
    m_height->setObjectName(QStringLiteral("PropHeight1"));
    auto* position = new QHBoxLayout;
    position->addWidget(m_x);
    position->addWidget(m_y);
    auto* size = new QHBoxLayout;
    size->addWidget(m_width);
    size->addWidget(m_height);
    form->addRow(QStringLiteral("左, 上"), position);
    form->addRow(QStringLiteral("宽, 高"), size);
    m_content = new QLineEdit;
    m_content->setObjectName(QStringLiteral("PropContent1"));
    m_content->setPlaceholderText(QStringLiteral("文本或 [d0.字段]"));
    form->addRow(QStringLiteral("内容"), m_content);
    m_fontFamily = new QFontComboBox;
    m_fontFamily->setObjectName(QStringLiteral("PropFont1"));
    form->addRow(QStringLiteral("字体"), m_fontFamily);
    m_fontSize = new QDoubleSpinBox;
    m_fontSize->setObjectName(QStringLiteral("PropFontSize1"));
    m_fontSize->setRange(4, 96);
    m_fontSize->setDecimals(1);
    m_fontSize->setKeyboardTracking(false);
    auto* styles = new QHBoxLayout;
    m_bold = new QCheckBox(QStringLiteral("粗"));
    m_italic = new QCheckBox(QStringLiteral("斜"));
    m_underline = new QCheckBox(QStringLiteral("下划线"));
    styles->addWidget(m_fontSize);
    styles->addWidget(m_bold);
    styles->addWidget(m_italic);
    styles->addWidget(m_underline);
    form->addRow(QStringLiteral("字号"), styles);
    m_hAlign = new QComboBox;
    m_hAlign->setObjectName(QStringLiteral("PropHAlign1"));
    m_hAlign->addItem(QStringLiteral("左"), int(Qt::AlignLeft));
    m_hAlign->addItem(QStringLiteral("居中"), int(Qt::AlignHCenter));
    m_hAlign->addItem(QStringLiteral("右"), int(Qt::AlignRight));
    m_vAlign = new QComboBox;
    m_vAlign->setObjectName(QStringLiteral("PropVAlign1"));
    m_vAlign->addItem(QStringLiteral("上"), int(Qt::AlignTop));
    m_vAlign->addItem(QStringLiteral("中"), int(Qt::AlignVCenter));
    m_vAlign->addItem(QStringLiteral("下"), int(Qt::AlignBottom));
    auto* aligns = new QHBoxLayout;
    aligns->addWidget(m_hAlign);
    aligns->addWidget(m_vAlign);
    form->addRow(QStringLiteral("对齐"), aligns);
    auto* frame = new QHBoxLayout;
    const char* sideNames[] = {"左", "上", "右", "下"};
    for (int i = 0; i < 4; ++i) {
        m_frameSides[i] = new QCheckBox(QString::fromUtf8(sideNames[i]));
        m_frameSides[i]->setObjectName(QStringLiteral("PropFrame%1_1").arg(i));
        frame->addWidget(m_frameSides[i]);
    }
    form->addRow(QStringLiteral("边框"), frame);
    m_frameWidth = MmSpin(0, 5);
    m_frameWidth->setDecimals(2);
    m_frameWidth->setSingleStep(0.1);
    form->addRow(QStringLiteral("线宽"), m_frameWidth);
    m_wordWrap = new QCheckBox(QStringLiteral("自动换行"));
    m_wordWrap->setObjectName(QStringLiteral("PropWordWrap1"));
    m_canGrow = new QCheckBox(QStringLiteral("自动增高"));
    m_canGrow->setObjectName(QStringLiteral("PropCanGrow1"));
    m_stretch = new QCheckBox(QStringLiteral("随栏伸展"));
    auto* flags = new QHBoxLayout;
    flags->addWidget(m_wordWrap);
    flags->addWidget(m_canGrow);
    flags->addWidget(m_stretch);
    form->addRow(QString(), flags);
    m_format = new QComboBox;
    m_format->setObjectName(QStringLiteral("PropFormat1"));
    m_format->setEditable(true);
    // The presets follow TValueFormat's patterns; the box stays editable for any other pattern.
    m_format->addItems({QString(), QStringLiteral(",0.00"), QStringLiteral("0.##"), QStringLiteral("¥,0.00"),
                        QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy年M月d日"), QStringLiteral("是;否")});
    form->addRow(QStringLiteral("格式"), m_format);
    layout->addWidget(m_objectBox);

    m_bandBox = new QGroupBox(QStringLiteral("栏属性"));
    auto* bandForm = new QFormLayout(m_bandBox);
    m_bandKind = new QComboBox;
    m_bandKind->setObjectName(QStringLiteral("BandKind1"));
    // Every kind from ReportTitle to ReportSummary in enum order, with its number as item data.
    for (int k = int(TReportBand::Kind::ReportTitle); k <= int(TReportBand::Kind::ReportSummary); ++k)
        m_bandKind->addItem(TReportBand::KindCaption(TReportBand::Kind(k)), k);
    bandForm->addRow(QStringLiteral("类型"), m_bandKind);
    m_bandHeight = MmSpin(1, 1000);
    m_bandHeight->setObjectName(QStringLiteral("BandHeight1"));
    bandForm->addRow(QStringLiteral("高度"), m_bandHeight);
    m_bandDataSet = new QComboBox;
    m_bandDataSet->setObjectName(QStringLiteral("BandDataSet1"));
    // The empty first entry stands for no data set.
    m_bandDataSet->addItem(QString());
    for (int i = 0; i < m_dataSets.size(); ++i)
        m_bandDataSet->addItem(QStringLiteral("d%1").arg(i));
    bandForm->addRow(QStringLiteral("数据集"), m_bandDataSet);
    m_bandCondition = new QLineEdit;
    m_bandCondition->setObjectName(QStringLiteral("BandCondition1"));
    m_bandCondition->setPlaceholderText(QStringLiteral("[d0.字段]"));
    bandForm->addRow(QStringLiteral("分组条件"), m_bandCondition);
    layout->addWidget(m_bandBox);

    auto* pageBox = new QGroupBox(QStringLiteral("页面"));
    auto* pageForm = new QFormLayout(pageBox);
    m_paper = new QComboBox;
    m_paper->setObjectName(QStringLiteral("PagePaper1"));
    // Custom is the end of the range and is left out, so it cannot be chosen here.
    for (int p = int(TReportPageSetup::Paper::A3); p < int(TReportPageSetup::Paper::Custom); ++p)
        m_paper->addItem(TReportPageSetup::PaperName(TReportPageSetup::Paper(p)), p);
    m_landscape = new QCheckBox(QStringLiteral("横向"));
    auto* paper = new QHBoxLayout;
    paper->addWidget(m_paper);
    paper->addWidget(m_landscape);
    pageForm->addRow(QStringLiteral("纸张"), paper);
    layout->addWidget(pageBox);
    layout->addStretch(1);

    // Every control edits the selected objects (or the band, or the page) as one undo step.
    auto onObject = [this](auto signalSource, auto signal, std::function<void(TReportObject&)> edit) {
        // Each handler reads its control when it runs and applies the same value to every selected
        // object as one edit. With three objects selected, entering 20 in the left box moves all
        // three to 20 mm. m_updatingPanel keeps RefreshPanel's own setValue and setChecked calls
        // from becoming edits, and Rebuild runs only when the design reports a change.
        ConnectGuarded(signalSource, signal, this, [this, edit] {
            if (!m_updatingPanel && m_design.EditSelectedObjects(edit))
                Rebuild();
        });
    };
    // moveLeft and moveTop keep the size; setWidth and setHeight keep the left and top.
    onObject(m_x, &QDoubleSpinBox::valueChanged, [this](TReportObject& o) { o.Geometry.moveLeft(m_x->value()); });
    onObject(m_y, &QDoubleSpinBox::valueChanged, [this](TReportObject& o) { o.Geometry.moveTop(m_y->value()); });
    onObject(m_width, &QDoubleSpinBox::valueChanged,
             [this](TReportObject& o) { o.Geometry.setWidth(m_width->value()); });
    onObject(m_height, &QDoubleSpinBox::valueChanged,
             [this](TReportObject& o) { o.Geometry.setHeight(m_height->value()); });
    // Content is taken on Enter or focus loss, not per keystroke.
    onObject(m_content, &QLineEdit::editingFinished, [this](TReportObject& o) { o.Content = m_content->text(); });
    onObject(m_fontFamily, &QFontComboBox::currentFontChanged,
             [this](TReportObject& o) { o.Font.Family = m_fontFamily->currentFont().family(); });
    onObject(m_fontSize, &QDoubleSpinBox::valueChanged,
             [this](TReportObject& o) { o.Font.Size = m_fontSize->value(); });
    onObject(m_bold, &QCheckBox::toggled, [this](TReportObject& o) { o.Font.Bold = m_bold->isChecked(); });
    onObject(m_italic, &QCheckBox::toggled, [this](TReportObject& o) { o.Font.Italic = m_italic->isChecked(); });
    onObject(m_underline, &QCheckBox::toggled,
             [this](TReportObject& o) { o.Font.Underline = m_underline->isChecked(); });
    // activated fires only on a user's choice, not on RefreshPanel's setCurrentIndex. Only the
    // horizontal bits are replaced: right with vertical centre, after choosing "居中", becomes
    // horizontal and vertical centre.
    onObject(m_hAlign, &QComboBox::activated, [this](TReportObject& o) {
        o.Alignment = (o.Alignment & ~Qt::AlignHorizontal_Mask) | Qt::Alignment(m_hAlign->currentData().toInt());
    });
    onObject(m_vAlign, &QComboBox::activated, [this](TReportObject& o) {
        o.Alignment = (o.Alignment & ~Qt::AlignVertical_Mask) | Qt::Alignment(m_vAlign->currentData().toInt());
    });
    const int sides[] = {TReportFrame::Left, TReportFrame::Top, TReportFrame::Right, TReportFrame::Bottom};
    for (int i = 0; i < 4; ++i) {
        const int side = sides[i];
        QCheckBox* box = m_frameSides[i];
        // Each box sets or clears only its own side bit.
        onObject(box, &QCheckBox::toggled, [box, side](TReportObject& o) {
            o.Frame.Sides = box->isChecked() ? (o.Frame.Sides | side) : (o.Frame.Sides & ~side);
        });
    }
    onObject(m_frameWidth, &QDoubleSpinBox::valueChanged,
             [this](TReportObject& o) { o.Frame.Width = m_frameWidth->value(); });
    onObject(m_wordWrap, &QCheckBox::toggled, [this](TReportObject& o) { o.WordWrap = m_wordWrap->isChecked(); });
    onObject(m_canGrow, &QCheckBox::toggled, [this](TReportObject& o) { o.CanGrow = m_canGrow->isChecked(); });
    onObject(m_stretch, &QCheckBox::toggled, [this](TReportObject& o) { o.StretchWithBand = m_stretch->isChecked(); });
    // The format is taken both when a preset is picked and when typed text is finished.
    onObject(m_format, &QComboBox::activated, [this](TReportObject& o) { o.DisplayFormat = m_format->currentText(); });
    onObject(m_format->lineEdit(), &QLineEdit::editingFinished,
             [this](TReportObject& o) { o.DisplayFormat = m_format->currentText(); });

    // The same pattern as onObject, applied to the selected band.
    auto onBand = [this](auto signalSource, auto signal, std::function<void(TReportBand&)> edit) {
        ConnectGuarded(signalSource, signal, this, [this, edit] {
            if (!m_updatingPanel && m_design.EditSelectedBand(edit))
                Rebuild();
        });
    };
    onBand(m_bandKind, &QComboBox::activated,
           [this](TReportBand& b) { b.BandKind = TReportBand::Kind(m_bandKind->currentData().toInt()); });
    onBand(m_bandHeight, &QDoubleSpinBox::valueChanged, [this](TReportBand& b) { b.Height = m_bandHeight->value(); });
    // The text is empty or a set name "dN", stored as the band's DataSet.
    onBand(m_bandDataSet, &QComboBox::activated, [this](TReportBand& b) { b.DataSet = m_bandDataSet->currentText(); });
    onBand(m_bandCondition, &QLineEdit::editingFinished,
           [this](TReportBand& b) { b.Condition = m_bandCondition->text().trimmed(); });

    auto onPage = [this] {
        if (m_updatingPanel)
            return;
        // Paper and orientation are always set together from both controls, so toggling landscape
        // keeps the chosen paper.
        m_design.SetPaper(TReportPageSetup::Paper(m_paper->currentData().toInt()), m_landscape->isChecked());
        Rebuild();
    };
    ConnectGuarded(m_paper, &QComboBox::activated, this, onPage);
    ConnectGuarded(m_landscape, &QCheckBox::toggled, this, onPage);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("PropertyPanel1"));
    scroll->setWidgetResizable(true);
    scroll->setWidget(panel);
    scroll->setMinimumWidth(290);
    return scroll;
}

// ---- Showing the design ------------------------------------------------------------------------

void TReportDesignerFrm::SetSelection(const QList<ObjectRef>& selection)
{
    m_design.SetSelection(selection);
    Rebuild();
}

void TReportDesignerFrm::SelectBand(int band)
{
    m_design.SelectBand(band);
    Rebuild();
}

void TReportDesignerFrm::Rebuild()
{
    const TReportTemplate& t = m_design.Template();
    const QList<ObjectRef>& selection = m_design.Selection();
    // Clearing the scene deletes the rubber rectangle, so the pointer is dropped first; MousePress
    // adds a new one after Rebuild.
    m_rubberItem = nullptr;
    m_scene->clear();
    // Handle size in millimetres at the current zoom.
    const double handle = PixelsToMm(kHandlePixels);
    for (int b = 0; b < t.Bands.size(); ++b) {
        const TReportBand& band = t.Bands[b];
        const QRectF area = m_design.BandSceneRect(b);
        // A band is drawn selected only while no object is selected.
        m_scene->addItem(new TBandItem(BandCaption(band), area, b == m_design.SelectedBand() && selection.isEmpty()));
        for (int o = 0; o < band.Objects.size(); ++o) {
            const TReportObject& object = band.Objects[o];
            const TReportPrimitive primitive = TReportEngine::DesignPrimitive(object, m_measurer);
            // Lines and rectangles count as framed, since they are their own outline.
            const bool framed =
                object.Frame.IsVisible() || object.ObjectKind == Kind::Line || object.ObjectKind == Kind::Rect;
            auto* item = new TObjectItem(primitive, area.topLeft(), m_design.ObjectSceneRect({b, o}), framed,
                                         selection.contains(ObjectRef{b, o}), handle);
            // Later objects of a band draw above earlier ones, and all of them above the band item
            // at -1.
            item->setZValue(1 + o);
            m_scene->addItem(item);
        }
    }
    // A margin around the design area, larger below it.
    m_scene->setSceneRect(m_design.DesignArea().adjusted(-10, -10, 10, 20));
    RefreshPanel();
    UpdateActions();
}

void TReportDesignerFrm::UpdateActions()
{
    const TReportTemplate& t = m_design.Template();
    const QList<ObjectRef>& selection = m_design.Selection();
    m_undoAction->setEnabled(m_design.CanUndo());
    m_redoAction->setEnabled(m_design.CanRedo());
    // Alignment needs a reference object and at least one other.
    for (QAction* action : std::as_const(m_alignActions))
        action->setEnabled(selection.size() >= 2);
    QString text;
    // One object shows its band's kind and geometry to one decimal, as "左 10.0  上 2.5  宽 30.0  高
    // 5.0 mm" after the kind.
    if (selection.size() == 1) {
        const QRectF g = t.Bands[selection[0].band].Objects[selection[0].object].Geometry;
        text = QStringLiteral("%1  左 %2  上 %3  宽 %4  高 %5 mm")
                   .arg(TReportBand::KindCaption(t.Bands[selection[0].band].BandKind))
                   .arg(g.left(), 0, 'f', 1)
                   .arg(g.top(), 0, 'f', 1)
                   .arg(g.width(), 0, 'f', 1)
                   .arg(g.height(), 0, 'f', 1);
    } else if (selection.size() > 1) {
        text = QStringLiteral("已选中 %1 个对象").arg(selection.size());
    } else if (m_design.SelectedBand() >= 0) {
        text = BandCaption(t.Bands[m_design.SelectedBand()]);
    }
    if (m_design.Modified())
        text += QStringLiteral("    (已修改)");
    // While insert mode lasts, the status keeps its placing hint.
    if (!m_insertPending)
        m_status->setText(text);
}

void TReportDesignerFrm::RefreshPanel()
{
    const TReportTemplate& t = m_design.Template();
    const QList<ObjectRef>& selection = m_design.Selection();
    // Held for the whole method, so the signals that setValue, setChecked and setCurrentFont emit
    // are ignored by the edit handlers.
    m_updatingPanel = true;
    const bool hasObject = !selection.isEmpty();
    m_objectBox->setEnabled(hasObject);
    if (hasObject) {
        // With several objects selected the panel shows the first one, and an edit applies to all
        // of them.
        const TReportObject& o = t.Bands[selection[0].band].Objects[selection[0].object];
        m_objectKind->setText(TReportObject::KindCaption(o.ObjectKind));
        m_x->setValue(o.Geometry.left());
        m_y->setValue(o.Geometry.top());
        m_width->setValue(o.Geometry.width());
        m_height->setValue(o.Geometry.height());
        m_content->setText(o.Content);
        m_content->setEnabled(o.ObjectKind != Kind::Line && o.ObjectKind != Kind::Rect);
        m_fontFamily->setCurrentFont(QFont(o.Font.Family));
        m_fontSize->setValue(o.Font.Size);
        m_bold->setChecked(o.Font.Bold);
        m_italic->setChecked(o.Font.Italic);
        m_underline->setChecked(o.Font.Underline);
        // An alignment with no matching entry shows the first entry, findData's -1 being raised to
        // 0.
        m_hAlign->setCurrentIndex(std::max(0, m_hAlign->findData(int(o.Alignment & Qt::AlignHorizontal_Mask))));
        m_vAlign->setCurrentIndex(std::max(0, m_vAlign->findData(int(o.Alignment & Qt::AlignVertical_Mask))));
        const int sides[] = {TReportFrame::Left, TReportFrame::Top, TReportFrame::Right, TReportFrame::Bottom};
        for (int i = 0; i < 4; ++i)
            m_frameSides[i]->setChecked(o.Frame.Sides & sides[i]);
        m_frameWidth->setValue(o.Frame.Width);
        m_wordWrap->setChecked(o.WordWrap);
        m_canGrow->setChecked(o.CanGrow);
        m_stretch->setChecked(o.StretchWithBand);
        m_format->setCurrentText(o.DisplayFormat);
    } else {
        // The object box is only disabled, and its other controls keep their last values.
        m_objectKind->clear();
        m_content->clear();
    }
    const int selectedBand = m_design.SelectedBand();
    // The index is checked against the band count before use.
    const bool hasBand = selectedBand >= 0 && selectedBand < t.Bands.size();
    m_bandBox->setEnabled(hasBand);
    if (hasBand) {
        const TReportBand& b = t.Bands[selectedBand];
        m_bandKind->setCurrentIndex(m_bandKind->findData(int(b.BandKind)));
        m_bandHeight->setValue(b.Height);
        m_bandDataSet->setCurrentIndex(std::max(0, m_bandDataSet->findText(b.DataSet)));
        // The data set applies to master data bands and the condition to group headers only; other
        // kinds show theirs disabled.
        m_bandDataSet->setEnabled(b.BandKind == TReportBand::Kind::MasterData);
        m_bandCondition->setText(b.Condition);
        m_bandCondition->setEnabled(b.BandKind == TReportBand::Kind::GroupHeader);
    }
    m_paper->setCurrentIndex(std::max(0, m_paper->findData(int(t.Page.PaperSize))));
    m_landscape->setChecked(t.Page.Landscape);
    m_updatingPanel = false;
}

// The design's hit tests reach as far as a few pixels at the zoom shown.
void TReportDesignerFrm::ApplyZoom()
{
    // Pixels per millimetre: at 100% and 96 dpi, 96 / 25.4 ≈ 3.78.
    const double scale = m_zoom * m_view->logicalDpiX() / 25.4;
    m_view->setTransform(QTransform::fromScale(scale, scale));
    // Objects are picked within 3 pixels and handles within half their size plus one pixel; the
    // transform is set first because PixelsToMm reads it.
    m_design.SetPickTolerances(PixelsToMm(3), PixelsToMm(kHandlePixels) / 2 + PixelsToMm(1));
}

void TReportDesignerFrm::ApplyGrid()
{
    // Spacing and snap are set together, so turning snap off keeps the chosen spacing.
    m_design.SetGrid(m_gridBox->currentData().toDouble(), m_snapAction->isChecked());
}

double TReportDesignerFrm::PixelsToMm(double pixels) const
{
    // m11 is the view's pixels per millimetre; with no view or a zero scale one pixel counts as
    // one millimetre. At 3.78, the 7-pixel handle is about 1.85 mm.
    const double scale = m_view ? m_view->transform().m11() : 1.0;
    return pixels / (scale > 0 ? scale : 1.0);
}

// ---- Mouse and keys ----------------------------------------------------------------------------

bool TReportDesignerFrm::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the event from QGraphicsView, so it does no item selection or dragging
    // of its own; other buttons pass through.
    if (watched == m_view->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                // Focus on the view routes arrow and Delete keys through the view's filter to
                // KeyPress.
                m_view->setFocus(Qt::MouseFocusReason);
                MousePress(static_cast<QMouseEvent*>(event));
                return true;
            }
            break;
        case QEvent::MouseMove:
            MouseMove(static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                MouseRelease(static_cast<QMouseEvent*>(event));
                return true;
            }
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            // Accepted only for a field drag over a band; elsewhere the drop is refused.
            const bool ok = drag->mimeData()->hasFormat(QLatin1String(kFieldMimeType)) &&
                            m_design.BandAt(m_view->mapToScene(drag->position().toPoint())) >= 0;
            if (ok)
                drag->acceptProposedAction();
            else
                drag->ignore();
            if (event->type() == QEvent::DragEnter && drag->mimeData()->hasFormat(QLatin1String(kFieldMimeType)))
                drag->acceptProposedAction(); // keep receiving moves while outside the bands
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // Any other drop goes on to the default handling.
            if (!drop->mimeData()->hasFormat(QLatin1String(kFieldMimeType)))
                return false;
            // A drop outside every band gives band -1 and changes nothing; the drop is accepted
            // either way.
            if (m_design
                    .InsertFieldAt(QString::fromUtf8(drop->mimeData()->data(QLatin1String(kFieldMimeType))),
                                   m_view->mapToScene(drop->position().toPoint()))
                    .band >= 0)
                Rebuild();
            drop->acceptProposedAction();
            return true;
        }
        case QEvent::Wheel: {
            auto* wheel = static_cast<QWheelEvent*>(event);
            if (wheel->modifiers() & Qt::ControlModifier) {
                // Ctrl with the wheel steps the zoom list by one entry, upward to zoom in, and the
                // index change runs the zoom connection. At either end the step is dropped, yet
                // the wheel is still consumed, so the view does not scroll.
                const int index = m_zoomBox->currentIndex() + (wheel->angleDelta().y() > 0 ? 1 : -1);
                if (index >= 0 && index < m_zoomBox->count())
                    m_zoomBox->setCurrentIndex(index);
                return true;
            }
            // Without Ctrl the wheel goes on and scrolls the view.
            break;
        }
        default:
            break;
        }
    } else if (watched == m_view && event->type() == QEvent::KeyPress) {
        // KeyPress reports whether it used the key; unused keys go on.
        return KeyPress(static_cast<QKeyEvent*>(event));
    }
    return QDialog::eventFilter(watched, event);
}

void TReportDesignerFrm::EndInsertMode()
{
    // The status hint stays until the caller's Rebuild, whose UpdateActions writes the status
    // again now that insert mode is off.
    m_insertPending = false;
    for (QAction* a : std::as_const(m_insertActions))
        a->setChecked(false);
    m_view->viewport()->unsetCursor();
}

void TReportDesignerFrm::MousePress(QMouseEvent* event)
{
    const QPointF p = m_view->mapToScene(event->position().toPoint());
    if (m_insertPending) {
        // Insert mode ends before the insert and whatever its outcome, so a click outside the
        // bands also ends it.
        EndInsertMode();
        m_design.InsertObjectAt(m_insertKind, p);
        Rebuild();
        return;
    }
    // Ctrl or Shift extends the selection.
    const bool extend = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    const TReportDesign::Gesture gesture = m_design.Press(p, extend);
    // Rebuild clears the scene, so the rubber rectangle is added after it, above everything at z
    // 1000.
    Rebuild();
    if (gesture == TReportDesign::Gesture::Rubber) {
        m_rubberItem = m_scene->addRect(QRectF(p, p), QPen(QColor(0x1e, 0x6f, 0xd9), 0, Qt::DashLine),
                                        QColor(0x1e, 0x6f, 0xd9, 30));
        m_rubberItem->setZValue(1000);
    }
}

void TReportDesignerFrm::SetCursorFor(const QPointF& p)
{
    using D = TReportDesign;
    TReportDesign::ObjectRef ref;
    const int handle = m_design.HandleAt(p, &ref);
    Qt::CursorShape shape = Qt::ArrowCursor;
    // Precedence: insert mode, then handles, corners before edges, then a band's bottom edge, then
    // an object's body; elsewhere the arrow. Corner handles are two flags combined.
    if (m_insertPending)
        shape = Qt::CrossCursor;
    else if (handle == (D::HandleLeft | D::HandleTop) || handle == (D::HandleRight | D::HandleBottom))
        shape = Qt::SizeFDiagCursor;
    else if (handle == (D::HandleRight | D::HandleTop) || handle == (D::HandleLeft | D::HandleBottom))
        shape = Qt::SizeBDiagCursor;
    else if (handle == D::HandleLeft || handle == D::HandleRight)
        shape = Qt::SizeHorCursor;
    else if (handle == D::HandleTop || handle == D::HandleBottom || m_design.BandBottomAt(p) >= 0)
        shape = Qt::SizeVerCursor;
    else if (m_design.ObjectAt(p).band >= 0)
        shape = Qt::SizeAllCursor;
    m_view->viewport()->setCursor(shape);
}

void TReportDesignerFrm::MouseMove(QMouseEvent* event)
{
    const QPointF p = m_view->mapToScene(event->position().toPoint());
    switch (m_design.ActiveGesture()) {
    case TReportDesign::Gesture::None:
        SetCursorFor(p);
        return;
    case TReportDesign::Gesture::Rubber:
        // The rubber rectangle follows the mouse without a Rebuild, which would delete it.
        if (m_rubberItem)
            m_rubberItem->setRect(QRectF(m_design.GestureStart(), p).normalized());
        return;
    default:
        // Moves and resizes rebuild only when the design reports that the drag changed something.
        if (m_design.DragTo(p))
            Rebuild();
        return;
    }
}

void TReportDesignerFrm::MouseRelease(QMouseEvent* event)
{
    // The design ends the gesture; a reported change rebuilds, which also removes the rubber
    // rectangle.
    if (m_design.Release(m_view->mapToScene(event->position().toPoint())))
        Rebuild();
}

bool TReportDesignerFrm::KeyPress(QKeyEvent* event)
{
    const int key = event->key();
    // Delete is consumed even when nothing is selected.
    if (key == Qt::Key_Delete) {
        if (m_design.DeleteSelection())
            Rebuild();
        return true;
    }
    // Escape is used here only in insert mode; otherwise it goes on unhandled.
    if (key == Qt::Key_Escape && m_insertPending) {
        EndInsertMode();
        Rebuild();
        return true;
    }
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    const int direction = (key == Qt::Key_Right || key == Qt::Key_Down) ? 1 : -1;
    const Qt::Orientation orientation = (key == Qt::Key_Left || key == Qt::Key_Right) ? Qt::Horizontal : Qt::Vertical;
    // Left and up move by -1, right and down by +1 along their axis; the Shift state is passed
    // along.
    if (m_design.NudgeSelection(orientation, direction, event->modifiers() & Qt::ShiftModifier))
        Rebuild();
    return true;
}

// ---- Edits -------------------------------------------------------------------------------------

// The field chosen in the list goes onto the data band of its set, right of what is there.
void TReportDesignerFrm::InsertSelectedField()
{
    // A data-set row has no field and gets the hint.
    QTreeWidgetItem* item = m_fields->currentItem();
    const QString field = item ? item->data(0, Qt::UserRole).toString() : QString();
    if (field.isEmpty()) {
        ShowInfo(QStringLiteral("请先在字段列表中选中一个字段。"));
        return;
    }
    // Band -1 means nothing was inserted.
    if (m_design.InsertFieldInDataBand(field).band >= 0)
        Rebuild();
}

// ---- Files, database, preview ------------------------------------------------------------------

bool TReportDesignerFrm::SaveToDatabase()
{
    // Without a callback there is nothing to save to, and reject does not ask.
    if (!m_saveToDatabase)
        return false;
    const QByteArray xml = TTemplateXml::Save(m_design.Template());
    // A failed save leaves the design modified and the saved state as it was.
    if (!m_saveToDatabase(xml))
        return false;
    m_saved = true;
    m_design.MarkSaved();
    // The XML that DesignReportTemplate hands back to its caller.
    m_savedXml = xml;
    UpdateActions();
    // Set after UpdateActions, which would otherwise overwrite it.
    m_status->setText(QStringLiteral("已保存到数据库"));
    return true;
}

void TReportDesignerFrm::OpenFile()
{
    const QString path = ChooseOpenFile(this, TTemplateXml::FileFilter());
    // An empty path means the choice was cancelled.
    if (path.isEmpty())
        return;
    TReportTemplate loaded;
    QString error;
    if (!TTemplateXml::LoadFile(path, &loaded, &error)) {
        ShowInfo(error);
        return;
    }
    // The file replaces the content only: a later "保存" stores it under the template being designed.
    m_design.ReplaceTemplate(loaded);
    Rebuild();
}

void TReportDesignerFrm::SaveAsFile()
{
    // Writing a file leaves the modified state and the database untouched; the template's title is
    // the suggested file name.
    const QString path = ChooseSaveFile(this, TTemplateXml::FileFilter(), QLatin1String(TTemplateXml::kFileExtension),
                                        m_design.Template().Title);
    if (path.isEmpty())
        return;
    QString error;
    if (!TTemplateXml::SaveFile(m_design.Template(), path, &error))
        ShowInfo(error);
    else
        m_status->setText(QStringLiteral("已另存为 %1").arg(path));
}

void TReportDesignerFrm::Preview()
{
    // Previews the current, unsaved design with the designer's data sets and the program
    // variables, each page rendered as an image at the window's dpi.
    TReport report;
    report.SetTemplate(m_design.Template());
    QList<const TDataSet*> sets;
    for (TDataSet* set : std::as_const(m_dataSets))
        sets << set;
    report.AddDataSets(sets);
    report.SetProgramVariables();
    const TReportDocument doc = report.PrepareAndReport();

    QDialog window(this);
    window.setObjectName(QStringLiteral("DesignerPreview1"));
    window.setWindowTitle(QStringLiteral("预览 - 共 %1 页").arg(doc.Pages.size()));
    auto* layout = new QVBoxLayout(&window);
    auto* scroll = new QScrollArea;
    auto* pages = new QWidget;
    auto* column = new QVBoxLayout(pages);
    column->setSpacing(12);
    const double dpi = window.logicalDpiX();
    for (const TReportPage& page : doc.Pages) {
        auto* label = new QLabel;
        label->setPixmap(QPixmap::fromImage(TReportRenderer::PageImage(page, dpi)));
        label->setFrameShape(QFrame::Box);
        column->addWidget(label, 0, Qt::AlignHCenter);
    }
    scroll->setWidget(pages);
    scroll->setBackgroundRole(QPalette::Dark);
    layout->addWidget(scroll);
    window.resize(900, 700);
    window.exec();
}

void TReportDesignerFrm::reject()
{
    // Runs when the dialog is closed or rejected. Saving is offered only for a modified design
    // with a callback, and the dialog closes whether the answer is no or the save fails.
    if (m_design.Modified() && m_saveToDatabase &&
        MessageHandler()->Confirm(TMessageHandler::Kind::Question, QStringLiteral("报表模板已修改，要保存吗?")))
        SaveToDatabase();
    QDialog::reject();
}

// templateXml is replaced only when the designer saved to the database at least once, and then
// with the last XML saved, even if later edits were left unsaved; the return value tells which.
bool DesignReportTemplate(QByteArray& templateXml, const QList<TDataSet*>& dataSets,
                          std::function<bool(const QByteArray&)> saveToDatabase, QWidget* parent)
{
    TReportDesignerFrm designer(templateXml, dataSets, std::move(saveToDatabase), parent);
    designer.exec();
    if (!designer.Saved())
        return false;
    templateXml = designer.SavedXml();
    return true;
}
