#include "ui/forms/TOptionEditorFrm.h"

#include "app/TOperator.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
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

void RegisterOptionPage(const QString& name, TOptionPageFactory factory) { Registry().insert(name, std::move(factory)); }

TOptionPageFactory OptionPage(const QString& name) { return Registry().value(name); }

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
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("OkBtn1"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn1"));
    for (QPushButton* b : {ok, cancel}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(75);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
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
                ShowInfo(e.Message());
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
