#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <optional>

class QWidget;

// Paints a data-entry control's background in a highlight colour while it has the focus,
// and gives it back the colour it had when the focus leaves. Owned by the control.
class TFocusColour : public QObject
{
    Q_OBJECT
public:
    static QColor Aqua() { return QColor(0, 255, 255); }

    explicit TFocusColour(QWidget* target, const QColor& enterColour = Aqua());

    QColor EnterColour() const { return m_enterColour; }
    void SetEnterColour(const QColor& colour) { m_enterColour = colour; }
    // The colour on entry when the control is read-only (aqua unless set); an invalid
    // colour leaves a read-only control as it is.
    void SetReadOnlyColour(const QColor& colour) { m_readOnlyColour = colour; }
    // The background the control shows without the focus: at once, or when the focus leaves.
    void SetRestColour(const QColor& colour);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TSaved
    {
        QPalette palette;
        bool own; // the control had its own palette rather than its parent's
    };
    static void SetBackground(QWidget* target, QPalette& palette, const QColor& colour);
    void Enter();
    void Leave();

    QWidget* m_target;
    QColor m_enterColour;
    QColor m_readOnlyColour;
    std::optional<TSaved> m_saved; // while the entry colour is shown
};
