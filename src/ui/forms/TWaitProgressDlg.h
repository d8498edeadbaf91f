#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

// A small window that says what the program waits for and how long it has waited, while
// the windows behind it keep being painted. It is application-modal: nothing else can be
// clicked meanwhile. With `cancellable` it has 取消, which ends the wait (Canceled); without,
// it cannot be closed until the job ends.
class TWaitProgressDlg : public QDialog
{
    Q_OBJECT
public:
    TWaitProgressDlg(const QString& what, bool cancellable, QWidget* parent = nullptr);

    void SetWhat(const QString& what);
    bool Canceled() const { return m_canceled; }
    qint64 ElapsedMs() const { return m_waitedBefore + m_clock.elapsed(); }
    // The wait began before the window was shown (it shows only after a second).
    void SetWaitedBefore(qint64 ms);
    // Shows the window and lets the program's events run until `finished` answers true
    // (asked every few milliseconds) or 取消 is pressed.
    void WaitFor(const std::function<bool()>& finished);
    // Lets the program's events run for about `ms` milliseconds (the window is shown).
    void Breathe(int ms);

    // "12 秒", "1 分 05 秒"
    static QString DurationText(qint64 ms);

protected:
    void reject() override;

private:
    void ShowElapsed();

    QLabel* m_what;
    QLabel* m_elapsed;
    QPushButton* m_cancel = nullptr;
    QTimer* m_tick;
    QElapsedTimer m_clock;
    qint64 m_waitedBefore = 0;
    bool m_canceled = false;
};
