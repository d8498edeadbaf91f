/*
 * Builds the modal age-bracket editor: a toolbar over a TAgecountGrid bound to a TAgecountSet that
 * the window owns. Adding and deleting act on the set at once, while saving happens on leaving.
 * Both done and closeEvent call SaveOrDiscard, and a failed save can keep the window open.
 * m_closing stops the second of these two exits from saving again when one leads into the other.
 */
#include "personnel/forms/TAgecountFrm.h"

#include "data/TDataSet.h"
#include "data/TMessageHandler.h"
#include "data/TMessages.h"
#include "personnel/TAgecountSet.h"
#include "personnel/forms/TAgecountGrid.h"
#include "ui/forms/ConnectGuarded.h"

#include <QCloseEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// One layout id, used both to tag the grid and to load its saved layout.
constexpr int kLayout = 10;
} // namespace

TAgecountFrm::TAgecountFrm(QWidget* parent) : TaFrm(parent), m_set(std::make_unique<TAgecountSet>())
{
    setObjectName(QStringLiteral("AgecountFrm"));
    setWindowTitle(QStringLiteral("年龄段设置"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(542, 415);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setFixedHeight(39);
    bar->addSeparator();
    QAction* add = bar->addAction(QStringLiteral("  添加  "));
    add->setObjectName(QStringLiteral("AddAction1"));
    QAction* remove = bar->addAction(QStringLiteral("删除"));
    remove->setObjectName(QStringLiteral("DeleteAction1"));
    bar->addSeparator();
    QAction* close = bar->addAction(QStringLiteral("退出"));
    close->setObjectName(QStringLiteral("CloseAction1"));
    layout->addWidget(bar);
    m_grid = new TAgecountGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->SetLayoutId(kLayout);
    layout->addWidget(m_grid, 1);

    // The set is opened before its fields are made read-only and before the grid receives its data
    // set.
    Guarded([this] { m_set->OpenAll(); });
    // The key is the program's: never typed over. Qty is a working count, not an input.
    m_set->FieldByName(QStringLiteral("Id"))->SetReadOnly(true);
    m_set->FieldByName(QStringLiteral("Qty"))->SetReadOnly(true);
    m_grid->SetDataSet(&m_set->DataSet());
    Guarded([this] { m_grid->LoadLayout(kLayout); });
    ConnectGuarded(add, &QAction::triggered, this, [this] { AddBracket(); });
    ConnectGuarded(remove, &QAction::triggered, this, [this] { DeleteBracket(); });
    connect(close, &QAction::triggered, this, &TaFrm::CloseWindow);
}

TAgecountFrm::~TAgecountFrm() = default;

void TAgecountFrm::AddBracket()
{
    TDataSet& ds = m_set->DataSet();
    if (!ds.Active())
        return;
    // Pending grid edits are flushed before appending; the new row gets a placeholder name and a
    // 20 to 30 range and is posted at once.
    m_set->FlushEdits();
    ds.Append();
    m_set->FieldByName(QStringLiteral("ItemName"))->SetValue(QStringLiteral("新的年龄段"));
    m_set->FieldByName(QStringLiteral("Agemin"))->SetValue(20);
    m_set->FieldByName(QStringLiteral("Agemax"))->SetValue(30);
    m_set->PostEdits();
}

void TAgecountFrm::DeleteBracket()
{
    // Nothing happens unless the set is open and has a row. Pending edits are flushed first, then
    // the set deletes its current bracket.
    if (!m_set->DataSet().Active() || m_set->DataSet().IsEmpty())
        return;
    m_set->FlushEdits();
    m_set->DeleteBracket();
}

bool TAgecountFrm::SaveOrDiscard()
{
    bool saved = false;
    // True only when SaveAll ran inside Guarded without failing and returned true. Otherwise the
    // answer to the confirmation decides whether the window may close.
    if (Guarded([this, &saved] { saved = m_set->SaveAll(); }) && saved)
        return true;
    return MessageHandler()->Confirm(TMessageHandler::Kind::Question,
                                     QStringLiteral("\r\n有年龄段未能保存。放弃修改并关闭吗?\r\n"
                                                    "(选“取消”留在窗口中修改或删除这些年龄段)"));
}

void TAgecountFrm::done(int result)
{
    // Esc and every other way out of the dialog pass here: save first.
    if (!m_closing && !SaveOrDiscard())
        return;
    m_closing = true;
    TaFrm::done(result);
    m_closing = false;
}

void TAgecountFrm::closeEvent(QCloseEvent* event)
{
    // The same guard from the other side: ignoring the event keeps the window open when the user
    // chooses to stay.
    if (!m_closing && !SaveOrDiscard()) {
        event->ignore();
        return;
    }
    m_closing = true;
    TaFrm::closeEvent(event);
    m_closing = false;
}

void EditAgeBrackets()
{
    // exec runs the dialog modally; the window lives on the stack and is destroyed, with its set,
    // when exec returns.
    TAgecountFrm window;
    window.exec();
}
