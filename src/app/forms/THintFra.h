#pragma once

#include <QWidget>
#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class TBasicFrm;
class THintObject;

// The reminder strip at the bottom of the desks: one line "★ <text>" per reminder with a
// count (birthdays this month, contracts and certificates expiring soon, in this order); a
// double click opens the reminder's list. Each reminder costs one count query.
class THintFra : public QWidget
{
    Q_OBJECT
public:
    explicit THintFra(QWidget* parent = nullptr);
    ~THintFra() override;

    // Counts again. A failing count shows its error once per login (not at every
    // activation) and stops the refresh with the lines found so far.
    void Refresh();
    bool HasItems() const;
    // Refresh, then shown exactly when there are lines.
    void RefreshAndShow();
    // From now on RefreshAndShow runs whenever the owner's sub-window becomes the active
    // one; the owner calls this when it is shown (its sub-window exists then).
    void FollowActivation(TBasicFrm* owner);
    QListWidget* ListBox() const { return m_list; }
    // Opens the list of the reminder on that line.
    void OpenItem(int row);

    // A new login: the next failing count is shown again.
    static void ResetFailureNotice();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_image;
    QListWidget* m_list;
    std::vector<std::unique_ptr<THintObject>> m_hints; // parallel to the lines
    bool m_following = false;
    bool m_counted = false; // refreshed at least once: changes stored since recount it
    bool m_recountPending = false;
};
