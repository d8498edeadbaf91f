#pragma once

#include "ui/forms/TaFrm.h"

class QAction;
class QListWidget;

// "选择您所常用的功能": the main window's actions by category, checked when the operator's
// desktop holds them; OK writes the operator's shortcut lines (new ones without a place).
class TPickMenuFrm : public TaFrm
{
    Q_OBJECT
public:
    TPickMenuFrm(const QString& loginId, const QList<QAction*>& actions, QWidget* parent = nullptr);

    QListWidget* Categories() const { return m_categories; }
    QListWidget* Captions() const { return m_captions; }
    // The shortcut lines as they stand, the shown check marks included.
    QStringList Lines();

    void accept() override;

private:
    void ShowCategory(int row);
    void Commit();
    qsizetype LineOf(const QString& caption) const;

    QString m_loginId;
    QList<QAction*> m_actions;
    QStringList m_lines;
    QListWidget* m_categories;
    QListWidget* m_captions;
};
