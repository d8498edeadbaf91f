#pragma once

#include "reports/TReportDesign.h"
#include "reports/TTextMeasurer.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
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

// The designer: the window over a TReportDesign, which holds the template, the selection and
// the undo history. The bands are shown as strips on a scene in millimetres, the objects drawn
// as they print; mouse and keys become calls of the design, and the scene is rebuilt from it
// after each.
class TReportDesignerFrm : public QDialog
{
    Q_OBJECT

public:
    using ObjectRef = TReportDesign::ObjectRef;

    // Height of the caption strip above every band, in millimetres.
    static constexpr double kCaptionHeight = TReportDesign::kCaptionHeight;
    // MIME type of a field dragged from the field list: "d0.Name".
    static const char* const kFieldMimeType;

    TReportDesignerFrm(const QByteArray& templateXml, const QList<TDataSet*>& dataSets,
                       std::function<bool(const QByteArray&)> saveToDatabase, QWidget* parent = nullptr);
    ~TReportDesignerFrm() override;

    const TReportTemplate& Template() const { return m_design.Template(); }
    bool Saved() const { return m_saved; }
    const QByteArray& SavedXml() const { return m_savedXml; }

    const QList<ObjectRef>& Selection() const { return m_design.Selection(); }
    void SetSelection(const QList<ObjectRef>& selection);
    int SelectedBand() const { return m_design.SelectedBand(); }
    void SelectBand(int band);

    // Where things are on the scene, in millimetres: a band's area below its caption, an object.
    QRectF BandSceneRect(int band) const { return m_design.BandSceneRect(band); }
    QRectF ObjectSceneRect(const ObjectRef& ref) const { return m_design.ObjectSceneRect(ref); }
    QGraphicsView* View() const { return m_view; }

    // Saves into the database through the callback; true when it took the template.
    bool SaveToDatabase();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void BuildUi();
    void BuildToolBars(QWidget* host);
    QWidget* BuildFieldList();
    QWidget* BuildPropertyPanel();
    QAction* AddAction(const QString& name, const QString& text, const QKeySequence& shortcut,
                       std::function<void()> handler);

    // Shows the design: the scene, the property panel, the actions and the status line.
    void Rebuild();
    void RefreshPanel();
    void UpdateActions();
    void ApplyZoom();
    void ApplyGrid();
    double PixelsToMm(double pixels) const;

    void MousePress(QMouseEvent* event);
    void MouseMove(QMouseEvent* event);
    void MouseRelease(QMouseEvent* event);
    bool KeyPress(QKeyEvent* event);
    void SetCursorFor(const QPointF& scenePos);
    void EndInsertMode();

    void InsertSelectedField();
    void Preview();
    void OpenFile();
    void SaveAsFile();

    TReportDesign m_design;
    QList<TDataSet*> m_dataSets;
    std::function<bool(const QByteArray&)> m_saveToDatabase;
    bool m_saved = false;
    QByteArray m_savedXml;
    TTextMeasurer m_measurer;

    bool m_insertPending = false;
    TReportObject::Kind m_insertKind = TReportObject::Kind::Text;
    QGraphicsRectItem* m_rubberItem = nullptr;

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
