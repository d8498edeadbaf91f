#pragma once

#include "app/TLink.h"
#include "ui/forms/TADlgFrm.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

// "工具属性": one Tools menu entry, a web link (opened by the desktop's default browser) or a
// document, folder (opened by the file manager) or program; stored on OK.
class TToolEditorFrm : public TADlgFrm
{
    Q_OBJECT
public:
    // id -1: a new entry.
    explicit TToolEditorFrm(int id, QWidget* parent = nullptr);

    const TLink& Link() const { return m_link; }

protected:
    bool CanClose() override;

private:
    void KindChanged();
    // What the file box shows for a web link.
    static QString BrowserText();

    TLink m_link;
    QLineEdit* m_title;
    QRadioButton* m_web;
    QRadioButton* m_program;
    QLineEdit* m_url;
    QLineEdit* m_file;
    QPushButton* m_browse;
    QPushButton* m_browseFolder;
    QString m_programFile; // the file box's text before 网页链接 was chosen
    QLineEdit* m_note;
};
