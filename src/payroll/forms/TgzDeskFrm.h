#pragma once

#include "ui/forms/TBasicFrm.h"

#include <functional>

class QHBoxLayout;
class QMenu;
class THintFra;

// "桌面": the desk window opened after every login: a button and a 人事 menu entry for each
// module window that exists (奖惩, 考核, ...); the picture buttons and the reminder strip come
// with the remaining modules.
class TgzDeskFrm : public TBasicFrm
{
    Q_OBJECT
public:
    explicit TgzDeskFrm(QWidget* parent = nullptr);

    QList<QMenu*> WindowMenus() const override { return {m_personnelMenu}; }
    THintFra* HintStrip() const { return m_hints; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A button on the personnel panel and an entry of the 人事 menu opening one module window.
    void AddModule(const char* objectName, const QString& caption, const QString& menuCaption, const QString& hint,
                   const std::function<void()>& open);
    // The 培训 button drops the training windows; the 人事 menu lists them too.
    void AddTraining();

    QHBoxLayout* m_personnel;
    QMenu* m_personnelMenu;
    THintFra* m_hints;
};
