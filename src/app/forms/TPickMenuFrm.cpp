#include "app/forms/TPickMenuFrm.h"

#include "app/forms/TDesktopFrm.h"
#include "ui/forms/ConnectGuarded.h"

#include <QAction>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TPickMenuFrm::TPickMenuFrm(const QString& loginId, const QList<QAction*>& actions, QWidget* parent)
    : TaFrm(parent), m_loginId(loginId), m_actions(actions), m_lines(TDesktopFrm::ReadMenus(loginId))
{
    setObjectName(QStringLiteral("PickMenuFrm"));
    setWindowTitle(QStringLiteral("选择您所常用的功能"));
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    m_categories = new QListWidget(this);
    m_categories->setObjectName(QStringLiteral("ListBox1"));
    m_categories->setFixedWidth(120);
    m_captions = new QListWidget(this);
    m_captions->setObjectName(QStringLiteral("CheckListBox1"));
    lists->addWidget(m_categories);
    lists->addWidget(m_captions, 1);
    layout->addLayout(lists, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOk1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel1"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    ConnectGuarded(ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(420, 320);

    QStringList categories;
    for (const QAction* a : m_actions)
        if (const QString c = a->property("category").toString(); !categories.contains(c))
            categories << c;
    m_categories->addItems(categories);
    ConnectGuarded(m_categories, &QListWidget::currentRowChanged, this, [this](int row) { ShowCategory(row); });
    if (!categories.isEmpty())
        m_categories->setCurrentRow(0);
}

qsizetype TPickMenuFrm::LineOf(const QString& caption) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const qsizetype at = m_lines[i].lastIndexOf(QLatin1Char('='));
        if ((at < 0 ? m_lines[i] : m_lines[i].left(at)) == caption)
            return i;
    }
    return -1;
}

void TPickMenuFrm::Commit()
{
    for (int r = 0; r < m_captions->count(); ++r) {
        const QListWidgetItem* item = m_captions->item(r);
        const qsizetype line = LineOf(item->text());
        if (item->checkState() == Qt::Checked && line < 0)
            m_lines << item->text() + QStringLiteral("=0,0");
        else if (item->checkState() != Qt::Checked && line >= 0)
            m_lines.removeAt(line);
    }
}

void TPickMenuFrm::ShowCategory(int row)
{
    Commit();
    m_captions->clear();
    if (row < 0)
        return;
    const QString category = m_categories->item(row)->text();
    for (const QAction* a : m_actions) {
        if (!a->isVisible() || a->property("category").toString() != category)
            continue;
        auto* item = new QListWidgetItem(a->text(), m_captions);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(LineOf(a->text()) >= 0 ? Qt::Checked : Qt::Unchecked);
    }
}

QStringList TPickMenuFrm::Lines()
{
    Commit();
    return m_lines;
}

void TPickMenuFrm::accept()
{
    Guarded([this] {
        TDesktopFrm::WriteMenus(m_loginId, Lines());
        QDialog::accept();
    });
}
