#pragma once

#include <QDialog>

class QAction;
class QListWidget;
class QPushButton;
class QToolBar;
class TRep;

// The report window of PrintReport: the templates of one report group, "预览" for the chosen
// one and, for operators who may design, new, delete, rename, design and restoring the
// group's default template.
class TReporterFrm : public QDialog
{
    Q_OBJECT
public:
    TReporterFrm(TRep& report, bool canDesign, QWidget* parent = nullptr);

    // Fills the list with the group's templates in title order and selects the first.
    void SetGroup(int group);
    int Group() const { return m_group; }
    TRep& Report() const { return m_report; }
    bool CanDesign() const { return m_canDesign; }

    // Where the window goes when shown near the mouse cursor: at the cursor (its top a
    // quarter of its height above it, centred across it) unless it would run past the
    // screen's bottom or right edge, then centred on the screen; always held inside it.
    static QPoint PlaceAtCursor(const QSize& window, const QPoint& cursor, const QRect& screen);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Refill(int selectId = 0);
    // The selected template's Id, or 0 after the selection message.
    int SelectedId() const;
    // The selected template when the operator may design templates; 0 otherwise.
    int SelectedForDesign() const;
    QString SelectedTitle() const;
    bool AskName(const QString& caption, const QString& prompt, QString& name);
    void PreviewSelected();
    void DesignSelected();
    void NewTemplate();
    void RenameSelected();
    void DeleteSelected();
    void RestoreDefault();

    TRep& m_report;
    bool m_canDesign;
    int m_group = 0;
    bool m_placed = false;
    QListWidget* m_list;
    QPushButton* m_preview;
    QToolBar* m_toolBar;
};
