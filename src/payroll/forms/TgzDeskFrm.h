#pragma once

#include "ui/forms/TBasicFrm.h"

#include <functional>

class QHBoxLayout;
class QMenu;
class THintFra;

// "桌面": the desk window opened after every login: a button and a 人事 menu entry for each
// module window that exists (奖惩, 考核, ..., 工资帐套); the picture buttons and the reminder strip come
// with the remaining modules.
class TgzDeskFrm : public TBasicFrm
{
    Q_OBJECT
public:
    explicit TgzDeskFrm(QWidget* parent = nullptr);

    QList<QMenu*> WindowMenus() const override { return {m_personnelMenu, m_payrollMenu}; }
    THintFra* HintStrip() const { return m_hints; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    using Opener = std::function<void()>;
    using Entry = std::pair<const char*, Opener>; // no opener: a separator

    // A button on a panel and an entry of its menu (when given) opening one module window.
    void AddModule(QHBoxLayout* panel, QMenu* menu, const char* objectName, const QString& caption,
                   const QString& menuCaption, const QString& hint, const std::function<void()>& open);
    // A personnel button that drops a menu of module windows (招聘, 培训).
    void AddMenuButton(const char* objectName, const QString& caption, const QString& hint,
                       const QList<Entry>& entries);
    void AddMenuEntries(QMenu* menu, const QList<Entry>& entries);
    static void OpenFirstEmployeeHistory();

    QHBoxLayout* m_personnel;
    QHBoxLayout* m_payroll;
    QMenu* m_personnelMenu;
    QMenu* m_payrollMenu;
    THintFra* m_hints;
};
