/*
 * Lists one person's history as a read-only three-column tree (date, kind, content), in the order
 * TPersonHistory::Of returns it. LoadForEmployee stores the id and name and rebuilds the rows at
 * once. Later change notices for any of the listed tables queue a rebuild. A double click looks up
 * an opener by the row's kind text in one registry shared by every page, so SetOpener must have
 * run for that kind before a row can open.
 */
#include "personnel/forms/TPersonHistoryPage.h"

#include "data/TChangeNotices.h"
#include "personnel/TPersonHistory.h"
#include "ui/forms/ConnectGuarded.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The hash is a function-local static, so it is built on first use and is the same one for every
// page.
QHash<QString, TPersonHistoryPage::RecordOpener>& Openers()
{
    static QHash<QString, TPersonHistoryPage::RecordOpener> openers;
    return openers;
}

} // namespace

void TPersonHistoryPage::SetOpener(const QString& kind, RecordOpener opener)
{
    // QHash::insert replaces an opener already stored under the same kind, so the last
    // registration wins.
    Openers().insert(kind, std::move(opener));
}

TPersonHistoryPage::TPersonHistoryPage(PayHistoryOpener payHistory, QWidget* parent)
    : TPersonPage(parent), m_view(new QTreeWidget(this)), m_payHistory(std::move(payHistory))
{
    setObjectName(QStringLiteral("HistoryPage1"));
    m_view->setObjectName(QStringLiteral("HistoryView1"));
    m_view->setRootIsDecorated(false);
    m_view->setUniformRowHeights(true);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setHeaderLabels({QStringLiteral("日期"), QStringLiteral("类别"), QStringLiteral("内容")});
    m_view->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_view->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_view->header()->setStretchLastSection(true);
    m_view->setToolTip(QStringLiteral("双击一行打开该记录"));
    ConnectGuarded(m_view, &QTreeWidget::itemActivated, this,
                   [this](QTreeWidgetItem* item) { OpenRow(m_view->indexOfTopLevelItem(item)); });

    auto* pay = new QPushButton(QStringLiteral("工资记录明细表"), this);
    pay->setObjectName(QStringLiteral("btnPayHistory1"));
    pay->setAutoDefault(false);
    // Without a pay-history opener the button stays disabled. The click handler checks again and
    // also waits for a loaded employee (id above zero).
    pay->setEnabled(bool(m_payHistory));
    ConnectGuarded(pay, &QPushButton::clicked, this, [this] {
        if (m_empId > 0 && m_payHistory)
            m_payHistory(m_empId, m_name);
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(pay);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);

    // A record of the person changed in any window: the page shown follows, once per burst.
    static const QStringList kTables = {
        QStringLiteral("employee"),  QStringLiteral("empjoin"),     QStringLiteral("postmove"),
        QStringLiteral("vacation"),  QStringLiteral("empjout"),     QStringLiteral("empback"),
        QStringLiteral("rewards"),   QStringLiteral("tests"),       QStringLiteral("trains"),
        QStringLiteral("contracts"), QStringLiteral("certificates")};
    // A zero-interval single-shot timer merges a burst: each start() restarts it, so several
    // Changed signals in one event-loop pass give one Reload.
    auto* reload = new QTimer(this);
    reload->setSingleShot(true);
    reload->setInterval(0);
    connect(reload, &QTimer::timeout, this, [this] {
        // A hidden page, or one with no person yet, skips the rebuild. The next LoadForEmployee
        // rebuilds it anyway.
        if (m_empId > 0 && isVisible())
            Reload();
    });
    // The timer is the receiver, so this connection ends when the page and its child timer are
    // destroyed.
    connect(&ChangeNotices(), &TChangeNotices::Changed, reload, [reload](const QString& table) {
        if (kTables.contains(table))
            reload->start();
    });
}

void TPersonHistoryPage::LoadForEmployee(const REmployee& employee, const REmpjoin&)
{
    m_empId = employee.Id;
    m_name = employee.Name;
    Reload();
}

void TPersonHistoryPage::Reload()
{
    // Rows are rebuilt from scratch and added in one batch instead of one by one.
    m_view->clear();
    QList<QTreeWidgetItem*> items;
    for (const TPersonHistory::Entry& e : TPersonHistory::Of(m_empId)) {
        // An invalid date leaves the first column empty instead of showing a formatted string.
        auto* item = new QTreeWidgetItem(
            {e.date.isValid() ? e.date.toString(QStringLiteral("yyyy-MM-dd")) : QString(), e.kind, e.summary});
        // The record key rides in column 0's user role, and OpenRow reads it back with toInt.
        item->setData(0, Qt::UserRole, e.key);
        item->setToolTip(2, e.summary);
        items << item;
    }
    m_view->addTopLevelItems(items);
}

void TPersonHistoryPage::OpenRow(int row)
{
    const QTreeWidgetItem* item = m_view->topLevelItem(row);
    if (!item)
        return;
    // The kind text in column 1 selects the opener. For an unregistered kind, value() gives an
    // empty function and the double click does nothing.
    const RecordOpener opener = Openers().value(item->text(1));
    // The record opens with the page's top-level window as its parent.
    if (opener)
        opener(item->data(0, Qt::UserRole).toInt(), window());
}
