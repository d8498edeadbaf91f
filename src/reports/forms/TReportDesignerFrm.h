#pragma once

#include "reports/TReportTemplate.h"
#include "reports/TTextMeasurer.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QGraphicsRectItem;
class QGraphicsScene;
class QGraphicsView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class TDataSet;

// Shows the report designer modally on a template. "保存" hands the current XML to
// saveToDatabase (a file opened in the designer is saved the same way, so it goes under the
// template being designed). True when something was saved; templateXml then holds the XML
// saved last.
bool DesignReportTemplate(QByteArray& templateXml, const QList<TDataSet*>& dataSets,
                          std::function<bool(const QByteArray&)> saveToDatabase, QWidget* parent);

// The designer: the bands of a template stacked as strips on a scene in millimetres, the
// objects drawn as they print. The template value is the only state; every edit is a
// snapshot for undo.
class TReportDesignerFrm : public QDialog
{
    Q_OBJECT

public:
    struct ObjectRef
    {
        int band = -1;
        int object = -1;
        friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
    };

    // Height of the caption strip above every band, in millimetres.
    static constexpr double kCaptionHeight = 5;
    // MIME type of a field dragged from the field list: "d0.Name".
    static const char* const kFieldMimeType;

    TReportDesignerFrm(const QByteArray& templateXml, const QList<TDataSet*>& dataSets,
                       std::function<bool(const QByteArray&)> saveToDatabase, QWidget* parent = nullptr);
    ~TReportDesignerFrm() override;

    const TReportTemplate& Template() const { return m_template; }
    bool Saved() const { return m_saved; }
    const QByteArray& SavedXml() const { return m_savedXml; }

    const QList<ObjectRef>& Selection() const { return m_selection; }
    void SetSelection(const QList<ObjectRef>& selection);
    int SelectedBand() const { return m_selectedBand; }
    void SelectBand(int band);

    // Where things are on the scene, in millimetres: a band's area below its caption, an object.
    QRectF BandSceneRect(int band) const;
    QRectF ObjectSceneRect(const ObjectRef& ref) const;
    QGraphicsView* View() const { return m_view; }

    // Saves into the database through the callback; true when it took the template.
    bool SaveToDatabase();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    enum class Drag
    {
        None,
        Move,
        Resize,
        BandHeight,
        Rubber
    };

    void BuildUi();
    void BuildToolBars(QWidget* host);
    QWidget* BuildFieldList();
    QWidget* BuildPropertyPanel();
    QAction* AddAction(const QString& name, const QString& text, const QKeySequence& shortcut,
                       std::function<void()> handler);

    // Edits: `before` is the template as it was; an unchanged template records nothing.
    void Commit(const TReportTemplate& before);
    void Undo();
    void Redo();
    void Rebuild();
    void RefreshPanel();
    void UpdateActions();
    void ApplyZoom();

    double GridStep() const;
    double Snap(double value) const;
    double StepFrom(double value, int direction) const;
    double PixelsToMm(double pixels) const;

    int BandAt(const QPointF& scenePos) const;
    ObjectRef ObjectAt(const QPointF& scenePos) const;
    int HandleAt(const QPointF& scenePos, ObjectRef* ref) const;
    bool OnBandBottom(const QPointF& scenePos, int* band) const;

    void MousePress(QMouseEvent* event);
    void MouseMove(QMouseEvent* event);
    void MouseRelease(QMouseEvent* event);
    bool KeyPress(QKeyEvent* event);
    void FinishMove();

    // Adds an object to a band at a point of the band, selects it; returns its reference.
    ObjectRef InsertObject(int band, TReportObject::Kind kind, const QPointF& at, const QString& content = QString());
    void InsertFieldAt(const QString& field, const QPointF& scenePos);
    void InsertSelectedField();
    int DefaultDataBand(const QString& dataSet) const;
    void DeleteSelection();
    void Paste();
    void AddBand(TReportBand::Kind kind);
    void DeleteBand();
    void Align(int how);
    void EditSelected(const std::function<void(TReportObject&)>& edit);
    void EditBand(const std::function<void(TReportBand&)>& edit);
    void Preview();
    void OpenFile();
    void SaveAsFile();

    TReportTemplate m_template;
    QList<TReportTemplate> m_undo;
    QList<TReportTemplate> m_redo;
    QList<TDataSet*> m_dataSets;
    std::function<bool(const QByteArray&)> m_saveToDatabase;
    bool m_saved = false;
    bool m_modified = false;
    QByteArray m_savedXml;
    TTextMeasurer m_measurer;

    QList<ObjectRef> m_selection;
    QList<TReportObject> m_clipboard;
    int m_selectedBand = -1;
    bool m_insertPending = false;
    TReportObject::Kind m_insertKind = TReportObject::Kind::Text;

    Drag m_drag = Drag::None;
    QPointF m_dragStart;
    TReportTemplate m_dragBefore;
    int m_dragHandle = 0;
    int m_dragBand = -1;
    QGraphicsRectItem* m_rubberItem = nullptr;
    bool m_rubberAdds = false;

    double m_zoom = 1.0;
    bool m_updatingPanel = false;

    QGraphicsScene* m_scene = nullptr;
    QGraphicsView* m_view = nullptr;
    QTreeWidget* m_fields = nullptr;
    QLabel* m_status = nullptr;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    QAction* m_snapAction = nullptr;
    QList<QAction*> m_insertActions;
    QList<QAction*> m_alignActions;
    QComboBox* m_gridBox = nullptr;
    QComboBox* m_zoomBox = nullptr;

    QGroupBox* m_objectBox = nullptr;
    QLabel* m_objectKind = nullptr;
    QDoubleSpinBox* m_x = nullptr;
    QDoubleSpinBox* m_y = nullptr;
    QDoubleSpinBox* m_width = nullptr;
    QDoubleSpinBox* m_height = nullptr;
    QLineEdit* m_content = nullptr;
    QFontComboBox* m_fontFamily = nullptr;
    QDoubleSpinBox* m_fontSize = nullptr;
    QCheckBox* m_bold = nullptr;
    QCheckBox* m_italic = nullptr;
    QCheckBox* m_underline = nullptr;
    QComboBox* m_hAlign = nullptr;
    QComboBox* m_vAlign = nullptr;
    QCheckBox* m_frameSides[4] = {};
    QDoubleSpinBox* m_frameWidth = nullptr;
    QCheckBox* m_wordWrap = nullptr;
    QCheckBox* m_canGrow = nullptr;
    QCheckBox* m_stretch = nullptr;
    QComboBox* m_format = nullptr;

    QGroupBox* m_bandBox = nullptr;
    QComboBox* m_bandKind = nullptr;
    QDoubleSpinBox* m_bandHeight = nullptr;
    QComboBox* m_bandDataSet = nullptr;
    QLineEdit* m_bandCondition = nullptr;

    QComboBox* m_paper = nullptr;
    QCheckBox* m_landscape = nullptr;
};
