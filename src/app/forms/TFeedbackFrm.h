#pragma once

#include "ui/forms/TADlgFrm.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

// "用户反馈表": the user's remarks and contact details sent to the feedback server, whose
// address is the "url" of section [feedback] in cfg.ini. Without an address nothing is sent
// and the text can be saved to a file.
class TFeedbackFrm : public TADlgFrm
{
    Q_OBJECT
public:
    // configFolder: where cfg.ini is read (TDataFolder::ConfigFolder by default).
    explicit TFeedbackFrm(QWidget* parent = nullptr, const QString& configFolder = QString());

    // The text sent: the labelled contact lines and the remarks between two rules, CR LF lines.
    QString Body() const;
    QString Address() const { return m_address; }

    // Shown modally and freed (the Help menu and the exit sequence).
    static void ShowFeedback(QWidget* parent = nullptr);

protected:
    bool CanClose() override;

private:
    bool Send();
    bool SaveText();

    QString m_address;
    QLineEdit* m_company;
    QLineEdit* m_addressEdit;
    QLineEdit* m_zip;
    QLineEdit* m_linkman;
    QLineEdit* m_tel;
    QLineEdit* m_email;
    QPlainTextEdit* m_note;
    QCheckBox* m_prompt;
};
