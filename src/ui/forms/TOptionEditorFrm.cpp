#include "ui/forms/TOptionEditorFrm.h"

#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TButtonRow.h"

#include "data/TMessages.h"
#include "data/TQmError.h"
#include "security/TOperator.h"
#include "ui/forms/TOptionFra.h"

#include <QHBoxLayout>
#include <QHash>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QHash<QString, TOptionPageFactory>& Registry()
{
    static QHash<QString, TOptionPageFactory> pages;
    return pages;
}
} // namespace

void RegisterOptionPage(const QString& name, TOptionPageFactory factory)
{
    Registry().insert(name, std::move(factory));
}

TOptionPageFactory OptionPage(const QString& name)
{
    return Registry().value(name);
}

TOptionEditorFrm::TOptionEditorFrm(QWidget* parent) : TaFrm(parent)
{
    setObjectName(QStringLiteral("OptionEditorFrm"));
    setWindowTitle(QStringLiteral("选项"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(m_tabs, 1);
    AddDialogButtons(
        layout, this,
        {{QStringLiteral("确定"), QStringLiteral("OkBtn1")}, {QStringLiteral("取消"), QStringLiteral("CancelBtn1")}},
        [this] { accept(); });
    resize(615, 440);
}

void TOptionEditorFrm::AddPage(TOptionFra* page)
{
    page->LoadOptions();
    m_pages.append(page);
    m_tabs->addTab(page, page->Caption());
}

void TOptionEditorFrm::accept()
{
    for (TOptionFra* page : m_pages) {
        try {
            page->SaveOptions();
        } catch (const TQmError& e) {
            if (!e.Silent())
                ShowError(e);
            m_tabs->setCurrentWidget(page);
            return;
        }
    }
    QDialog::accept();
}

bool ShowOptions(const QStringList& pageNames, QWidget* parent)
{
    CurrentOperator().CheckRight(6);
    TOptionEditorFrm dialog(parent);
    for (const QString& name : pageNames)
        if (const TOptionPageFactory factory = OptionPage(name))
            dialog.AddPage(factory(dialog.Tabs()));
    return dialog.exec() == QDialog::Accepted;
}
