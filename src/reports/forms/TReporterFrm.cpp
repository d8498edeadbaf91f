/*
 * A dialog that lists the report templates of one group, read through TRepSet, each list item
 * holding its template Id. Previewing the selection, by the button or a double click, hands the Id
 * to the report and closes the dialog. The tool bar commands add, delete, rename, design or reset
 * a template through TRep and then rebuild the list, reselecting the affected template by its Id.
 * The list stays empty until SetGroup is called, and the first show moves the window near the
 * mouse cursor.
 */
#include "reports/forms/TReporterFrm.h"

#include "data/TMessageHandler.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "reports/TRep.h"
#include "reports/TRepSet.h"
#include "reports/TReportGroups.h"
#include "reports/TTemplateXml.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/InputBox.h"
#include "ui/forms/WindowLayout.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The item data role that holds each row's template Id; Refill writes it and SelectedId reads it
// back.
constexpr int kIdRole = Qt::UserRole;

} // namespace

TReporterFrm::TReporterFrm(TRep& report, bool canDesign, QWidget* parent)
    : QDialog(parent), m_report(report), m_canDesign(canDesign)
{
    setObjectName(QStringLiteral("ReporterFrm"));
    setWindowTitle(QStringLiteral("打印"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_toolBar = NewToolBar(this, Qt::ToolButtonTextOnly);
    // Every action starts disabled unless the operator may design. The commands check m_canDesign
    // again themselves, so calling one directly still does nothing for other operators.
    auto add = [this](const QString& text, const char* name, void (TReporterFrm::*command)()) {
        QAction* a = m_toolBar->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setEnabled(m_canDesign);
        ConnectGuarded(a, &QAction::triggered, this, [this, command] { (this->*command)(); });
        return a;
    };
    add(QStringLiteral("新建"), "NewAction1", &TReporterFrm::NewTemplate);
    m_toolBar->addSeparator();
    add(QStringLiteral("删除"), "DeleteAction1", &TReporterFrm::DeleteSelected);
    add(QStringLiteral("重命名"), "RenameAction1", &TReporterFrm::RenameSelected);
    add(QStringLiteral("设计"), "DesignAction1", &TReporterFrm::DesignSelected);
    m_toolBar->addSeparator();
    add(QStringLiteral("恢复默认模板"), "RestoreAction1", &TReporterFrm::RestoreDefault);

    auto* label = new QLabel(QStringLiteral("请选择一种打印样式"), this);
    label->setObjectName(QStringLiteral("Label1"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_preview = new QPushButton(QStringLiteral("预览"), this);
    m_preview->setObjectName(QStringLiteral("btnPreview1"));
    m_preview->setDefault(true);
    ConnectGuarded(m_preview, &QPushButton::clicked, this, [this] { PreviewSelected(); });
    ConnectGuarded(m_list, &QListWidget::itemDoubleClicked, this, [this] { PreviewSelected(); });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_preview);
    buttons->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(m_list, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 6);
    layout->addWidget(m_toolBar);
    layout->addWidget(label);
    layout->addLayout(body, 1);

    // A fixed dialog border.
    setFixedSize(360, 260);
}

void TReporterFrm::SetGroup(int group)
{
    m_group = group;
    Refill();
}

// Rebuilds the list from the database for m_group. When selectId matches no row, including the
// default 0, select stays 0 and the first row is chosen. For example, Ids 4, 7 and 9 with selectId
// 7 select row 1. An empty group leaves no current row.
void TReporterFrm::Refill(int selectId)
{
    m_list->clear();
    TRepSet set;
    set.OpenGroup(m_group);
    TDataSet& rows = set.DataSet();
    int select = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        auto* item = new QListWidgetItem(set.TitleField->AsString(), m_list);
        const int id = set.IdField->AsInteger();
        item->setData(kIdRole, id);
        if (id == selectId)
            select = m_list->count() - 1;
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(select);
}

int TReporterFrm::SelectedForDesign() const
{
    return m_canDesign ? SelectedId() : 0;
}

int TReporterFrm::SelectedId() const
{
    QListWidgetItem* item = m_list->currentItem();
    // A current item can exist without being selected, so both are checked. Callers treat the
    // returned 0 as "do nothing", which means a template Id of 0 could never be acted on.
    if (!item || !item->isSelected()) {
        ShowInfo(QStringLiteral("请先从左框列表中选中您要操作的项目."));
        return 0;
    }
    return item->data(kIdRole).toInt();
}

QString TReporterFrm::SelectedTitle() const
{
    QListWidgetItem* item = m_list->currentItem();
    return item ? item->text() : QString();
}

bool TReporterFrm::AskName(const QString& caption, const QString& prompt, QString& name)
{
    // RenameSelected puts the current title into name before the call, while NewTemplate starts it
    // empty.
    return AskLine(this, caption, prompt, 100, name);
}

void TReporterFrm::PreviewSelected()
{
    const int id = SelectedId();
    if (id == 0)
        return;
    // Only preview closes the dialog with accept; design leaves it open.
    m_report.Preview(id);
    accept();
}

void TReporterFrm::DesignSelected()
{
    const int id = SelectedForDesign();
    if (id == 0)
        return;
    m_report.Design(id);
}

void TReporterFrm::NewTemplate()
{
    if (!m_canDesign)
        return;
    QString name;
    if (!AskName(QStringLiteral("添加报表"), QStringLiteral("请输入报表名称:\t\t"), name))
        return;
    // The Id returned for the new template is passed to Refill, so the new row ends up selected.
    Refill(TRep::AddTemplate(name, m_group));
}

void TReporterFrm::RenameSelected()
{
    const int id = SelectedForDesign();
    if (id == 0)
        return;
    QString name = SelectedTitle();
    if (!AskName(QStringLiteral("修改报表标题"), QStringLiteral("请输入新的报表名称:\t\t"), name))
        return;
    TRep::RenameTemplate(id, name);
    // Refilling with the same Id keeps the renamed template selected even if its new title moves
    // it in the list.
    Refill(id);
}

void TReporterFrm::DeleteSelected()
{
    const int id = SelectedForDesign();
    if (id == 0)
        return;
    if (!MessageHandler()->Confirm(TMessageHandler::Kind::Warning,
                                   QStringLiteral("确定要删除") + SelectedTitle() + QStringLiteral("吗?")))
        return;
    TRep::DeleteTemplate(id);
    // The deleted Id is gone, so the list falls back to its first row.
    Refill();
}

void TReporterFrm::RestoreDefault()
{
    if (!m_canDesign)
        return;
    // DefaultTemplate takes const pointers, so the report's data sets are copied into a const
    // list.
    QList<const TDataSet*> sets;
    for (TDataSet* set : m_report.DataSets())
        sets.append(set);
    // The default is built before the branch, so both the add path and the replace path store the
    // same XML.
    const QByteArray xml = TTemplateXml::Save(DefaultTemplate(m_group, sets, m_report.Columns()));
    // A group whose templates were all deleted gets its default back as a new template.
    if (m_list->count() == 0) {
        // With nothing to replace, the default is added under the group's name and then selected.
        Refill(TRep::AddTemplate(ReportGroupOf(m_group).Name, m_group, xml));
        return;
    }
    const int id = SelectedId();
    if (id == 0)
        return;
    if (!MessageHandler()->Confirm(TMessageHandler::Kind::Warning,
                                   QStringLiteral("确定要用默认样式替换%1吗? 它的设计将会丢失.").arg(SelectedTitle())))
        return;
    TRep::ReplaceTemplate(id, xml);
    Refill(id);
}

QPoint TReporterFrm::PlaceAtCursor(const QSize& window, const QPoint& cursor, const QRect& screen)
{
    const int w = window.width();
    const int h = window.height();
    int left;
    int top;
    // QRect::bottom() and right() are one less than top+height and left+width, hence the +1. For a
    // 360×260 window on a 1920×1080 screen, a cursor at (500,400) fits and gives (320,335). A
    // cursor at (1800,1000) does not fit and gives the centre, (780,410).
    if (cursor.y() + h > screen.bottom() + 1 || cursor.x() + w > screen.right() + 1) {
        left = screen.left() + (screen.width() - w) / 2;
        top = screen.top() + (screen.height() - h) / 2;
    } else {
        top = cursor.y() - h / 4;
        left = cursor.x() - w / 2;
    }
    // Only the top and left clamps leave a 10-pixel margin. The bottom and right clamps, applied
    // afterwards, put the window flush with the edge.
    if (top < screen.top())
        top = screen.top() + 10;
    if (left < screen.left())
        left = screen.left() + 10;
    if (top > screen.top() + screen.height() - h)
        top = screen.top() + screen.height() - h;
    if (left > screen.left() + screen.width() - w)
        left = screen.left() + screen.width() - w;
    return {left, top};
}

void TReporterFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // m_placed limits the move to the first show, so a dialog shown again stays where it was.
    if (m_placed)
        return;
    m_placed = true;
    const QPoint cursor = QCursor::pos();
    // screenAt returns null when the cursor is on no screen, so the primary screen is used
    // instead. If there is no screen at all, the window is not moved.
    QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        move(PlaceAtCursor(frameGeometry().size(), cursor, screen->geometry()));
}
