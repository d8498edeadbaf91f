#pragma once

#include "ui/forms/TOptionFra.h"

#include <QStringList>

class QListWidget;
class QPlainTextEdit;

// The pick-list page ("人事"): the thirteen lists the editors offer, one item per line.
// Edits live in the pick-list store's cache until the dialog is confirmed; the page re-reads
// the stored lists when it goes away, dropping what was not saved.
class TfraPickList : public TOptionFra
{
    Q_OBJECT
public:
    explicit TfraPickList(QWidget* parent = nullptr);
    ~TfraPickList() override;

    static const QStringList& Labels();

    void LoadOptions() override;
    void SaveOptions() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowList(int row);
    void KeepText();

    QListWidget* m_labels;
    QPlainTextEdit* m_text;
    int m_shown = -1;
};
