#pragma once

#include "ui/forms/TBasicFrm.h"

#include <QPixmap>
#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class THintFra;
class TqmImgBtn;

// "桌面": the picture desk opened after every login. A personnel panel and a payroll panel of
// picture buttons (each opens a module window; the main window's 人事 and 工资 menus open the
// same windows), a banner with the panel's title, the hint line and the reminder strip. The pictures are
// JPEG files <code>A.jpg (normal) and <code>B.jpg (mouse over it) in PictureFolder(); the
// buttons whose pictures are missing show their captions, and one message names them all.
class TgzDeskFrm : public TBasicFrm
{
    Q_OBJECT
public:
    explicit TgzDeskFrm(QWidget* parent = nullptr);

    // The 人事(&R) and 工资(&G) menus of the desk's windows, owned by `owner`; the main window
    // keeps them whatever window is in front.
    static QList<QMenu*> MakeModuleMenus(QWidget* owner);
    // 工资记录明细表: the on-job employee that comes first by key.
    static void OpenFirstEmployeeHistory();
    THintFra* HintStrip() const { return m_hints; }

    // The folder "a" beside the program, or the folder set with SetPictureFolder (an empty
    // folder restores the default). Tests point desks at folders of their own with it.
    static QString PictureFolder();
    static void SetPictureFolder(const QString& folder);
    // The address the logo opens.
    static QString WebSite();

    // Shows the personnel panel (true) or the payroll panel.
    void ShowPanel(bool personnel);
    // The hint line's greeting: "<login>: 您好! 欢迎您使用本系统.".
    static QString Greeting();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Opener = std::function<void()>;

    // A picture button with the pictures of `code`, reporting its hint to the hint line.
    TqmImgBtn* AddPicture(QWidget* parent, const char* objectName, const QString& code, const QString& caption,
                          const QString& hint);
    // A button on a panel opening a module window.
    void AddModule(QWidget* panel, const char* objectName, const char* code, const QString& caption,
                   const QString& hint, const Opener& open);
    // A personnel button that drops a menu of module windows (招聘, 培训).
    void AddMenuButton(const char* objectName, const char* code, const QString& caption, const QString& hint,
                       const QList<std::pair<const char*, Opener>>& entries);
    // Reads <folder>/<name>.jpg; a file that cannot be read is noted for the missing-pictures message.
    QPixmap LoadPicture(const QString& name);
    void ShowHint(const QString& hint);
    // Puts the keyboard focus into Edit1, only while the desk is the active window.
    void TakeFocus();
    void Arrange();

    QWidget* m_canvas;
    QWidget* m_personnel;
    QWidget* m_payroll;
    QGridLayout* m_personnelGrid;
    QGridLayout* m_payrollGrid;
    TqmImgBtn* m_banner;
    TqmImgBtn* m_side;
    TqmImgBtn* m_bottom;
    TqmImgBtn* m_title;
    TqmImgBtn* m_exit;
    TqmImgBtn* m_logo;
    TqmImgBtn* m_personnelSwitch;
    TqmImgBtn* m_payrollSwitch;
    QLabel* m_hint;
    QLineEdit* m_focusSink;
    QPixmap m_personnelTitle;
    QPixmap m_payrollTitle;
    QStringList m_missing;
    bool m_smallScreen = false;
    THintFra* m_hints;
};
