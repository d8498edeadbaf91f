/*
 * Builds the reminder strip: a fixed picture beside a list with one line per reminder that
 * currently has a count. Refresh rebuilds the lines and keeps m_hints in step with them, so
 * OpenItem can map a row to its reminder. Stored changes to the contracts, certificates or
 * employee tables trigger a recount. Once FollowActivation has been called, activating the owner's
 * sub-window triggers one too.
 */
#include "app/forms/THintFra.h"

#include "app/forms/TBirthdayHint.h"
#include "app/forms/TCertificateHint.h"
#include "app/forms/TContractHint.h"
#include "data/TChangeNotices.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TAppIcons.h"
#include "ui/forms/TBasicFrm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace {
// This flag is shared by every strip, so a failing count is reported once until ResetFailureNotice
// clears it.
bool g_failureShown = false;
}

THintFra::THintFra(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HintFra"));
    resize(648, 126);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setFixedWidth(65);
    m_image->setAlignment(Qt::AlignCenter);
    m_image->setPixmap(TAppIcons::Tile(QStringLiteral("提"), QColor(0xc5, 0x7b, 0x19)).pixmap(40, 40));
    layout->addWidget(m_image);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->installEventFilter(this);
    layout->addWidget(m_list, 1);
    ConnectGuarded(m_list, &QListWidget::itemDoubleClicked, this,
                   [this](QListWidgetItem* item) { OpenItem(m_list->row(item)); });
    // A contract, certificate or birthday stored in any window counts at once.
    ConnectGuarded(&ChangeNotices(), &TChangeNotices::Changed, this, [this](const QString& table) {
        // Recounts only after the first Refresh and only for the three reminder tables. Several
        // changes before the zero-delay timer fires are merged into one recount by
        // m_recountPending.
        if (!m_counted || m_recountPending ||
            !QStringList{QStringLiteral("contracts"), QStringLiteral("certificates"), QStringLiteral("employee")}
                 .contains(table))
            return;
        m_recountPending = true;
        QTimer::singleShot(0, this, [this] {
            m_recountPending = false;
            Guarded([this] { RefreshAndShow(); });
        });
    });
}

THintFra::~THintFra() = default;

void THintFra::ResetFailureNotice()
{
    g_failureShown = false;
}

void THintFra::Refresh()
{
    m_counted = true;
    // The lines and m_hints are cleared together so that row i keeps matching m_hints[i].
    m_list->clear();
    m_hints.clear();
    // The array order fixes the line order. Reminders that find nothing are destroyed when the
    // function returns; found ones are moved into m_hints.
    std::unique_ptr<THintObject> hints[] = {std::make_unique<TBirthdayHint>(), std::make_unique<TContractHint>(),
                                            std::make_unique<TCertificateHint>()};
    for (std::unique_ptr<THintObject>& hint : hints) {
        bool found = false;
        try {
            found = hint->Check();
        } catch (const TQmError& e) {
            if (!g_failureShown) {
                g_failureShown = true;
                ShowError(e);
            }
            return;
        }
        if (!found)
            continue;
        auto* item = new QListWidgetItem(QStringLiteral("★ ") + hint->Text, m_list);
        // Keeps the item's natural width but fixes every line at 22 pixels high.
        item->setSizeHint(QSize(item->sizeHint().width(), 22));
        m_hints.push_back(std::move(hint));
    }
}

bool THintFra::HasItems() const
{
    return m_list->count() > 0;
}

void THintFra::RefreshAndShow()
{
    Refresh();
    setVisible(HasItems());
}

void THintFra::FollowActivation(TBasicFrm* owner)
{
    QMdiSubWindow* sub = owner->SubWindow();
    // Connects at most once. Without a sub-window in an MDI area nothing happens, and m_following
    // stays false so a later call can still connect.
    if (m_following || !sub || !sub->mdiArea())
        return;
    m_following = true;
    ConnectGuarded(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* active) {
        if (active == sub)
            RefreshAndShow();
    });
}

void THintFra::OpenItem(int row)
{
    // Rows outside the list are ignored, for example -1 for an item that is not in it.
    if (row >= 0 && row < int(m_hints.size()))
        m_hints[size_t(row)]->OpenList();
}

bool THintFra::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the strip deselects its line.
    if (watched == m_list && event->type() == QEvent::FocusOut)
        m_list->clearSelection();
    return QWidget::eventFilter(watched, event);
}
