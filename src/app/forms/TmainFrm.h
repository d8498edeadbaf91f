#pragma once

#include <QMainWindow>
#include <functional>

class QMdiArea;

// The main window: a multiple-document parent with the main menu. Closing it runs the
// exit sequence: every child window closes, the window hides, the connection closes.
class TmainFrm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TmainFrm(QWidget* parent = nullptr);

    QMdiArea* MdiArea() const { return m_mdi; }
    // Runs after the children have closed and the window is hidden, before the connection
    // closes (the feedback form and the automatic backup hook in here).
    static void AddExitStep(std::function<void()> step);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QMdiArea* m_mdi;
};
