#pragma once

#include "ui/forms/TaFrm.h"

#include <QList>

class QTabWidget;
class TOptionFra;

// "选项": option pages as tabs; OK saves every page in tab order.
class TOptionEditorFrm : public TaFrm
{
    Q_OBJECT
public:
    explicit TOptionEditorFrm(QWidget* parent = nullptr);

    void AddPage(TOptionFra* page);
    QList<TOptionFra*> Pages() const { return m_pages; }
    QTabWidget* Tabs() const { return m_tabs; }

    // Saves every page; a page that fails is shown and the dialog stays open.
    void accept() override;

private:
    QTabWidget* m_tabs;
    QList<TOptionFra*> m_pages;
};

// Checks right 6, then shows the options dialog with the named pages in that order (names
// no module has registered yet are left out). True when the dialog was confirmed.
bool ShowOptions(const QStringList& pageNames, QWidget* parent = nullptr);
