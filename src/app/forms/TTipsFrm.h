#pragma once

#include "ui/forms/TAInfoDlgFrm.h"

#include <QStringList>

class QCheckBox;
class QPlainTextEdit;

// "每日一贴": a tip drawn at random from the tips handed in, and whether one shows at start-up.
class TTipsFrm : public TAInfoDlgFrm
{
    Q_OBJECT
public:
    explicit TTipsFrm(QWidget* parent = nullptr);

    void AddTip(const QString& tip);
    // Shows a tip drawn at random (every tip equally likely); with no tips the memo is empty.
    void ShowRandomTip();
    const QStringList& Tips() const { return m_tips; }

    // The tips the main window hands in.
    static QStringList ProgramTips();
    // The window with the program's tips and a tip shown, modal.
    static void ShowTips(QWidget* parent);

private:
    QStringList m_tips;
    QPlainTextEdit* m_memo;
    QCheckBox* m_startup;
};
