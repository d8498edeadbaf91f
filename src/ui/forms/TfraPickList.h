#pragma once

#include "ui/forms/TOptionFra.h"

#include <QStringList>

class QListWidget;
class QPlainTextEdit;

// The pick-list page ("人事"): the thirteen lists the editors offer, one item per line
// (empty lines are dropped). Edits live in the pick-list store's cache until the dialog is
// confirmed; the page re-reads the stored lists when it goes away, dropping what was not
// saved. A module's own page shows its lists the same way under its caption.
class TfraPickList : public TOptionFra
{
    Q_OBJECT
public:
    explicit TfraPickList(QWidget* parent = nullptr);
    ~TfraPickList() override;

    static const QStringList& Labels();
    // The choices of a typed text: one a line, empty lines left out, with Windows line ends.
    static QString CleanList(const QString& typed);

    void LoadOptions() override;
    void SaveOptions() override;

protected:
    TfraPickList(const QStringList& labels, const QString& caption, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowList(int row);
    void KeepText();

    QStringList m_labelTexts;
    QString m_caption;
    QListWidget* m_labels;
    QPlainTextEdit* m_text;
    int m_shown = -1;
};
