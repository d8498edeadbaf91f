#include "app/forms/TToolsFrm.h"

#include "app/TLink.h"
#include "app/TLinkSet.h"
#include "app/forms/TToolEditorFrm.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "ui/forms/ConnectGuarded.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TToolsFrm::TToolsFrm(QWidget* parent) : TAInfoDlgFrm(parent)
{
    setObjectName(QStringLiteral("ToolsFrm"));
    setWindowTitle(QStringLiteral("工具菜单设置"));
    auto* layout = new QHBoxLayout(ClientArea());
    m_list = new QListWidget(ClientArea());
    m_list->setObjectName(QStringLiteral("ListBox1"));
    layout->addWidget(m_list, 1);
    // The buttons and hints keep a column of their own width, so that the wrapped hints get
    // the height they need.
    auto* column = new QWidget(ClientArea());
    column->setFixedWidth(180);
    auto* side = new QVBoxLayout(column);
    side->setContentsMargins(0, 0, 0, 0);
    auto button = [this, side](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, side->parentWidget());
        b->setObjectName(QLatin1String(name));
        side->addWidget(b);
        return b;
    };
    QPushButton* create = button(QStringLiteral("创建新链接..."), "Button1");
    QPushButton* properties = button(QStringLiteral("属性..."), "Button2");
    QPushButton* remove = button(QStringLiteral("删除(&D)"), "Button3");
    for (const QString& hint : {QStringLiteral("要新建链接，请单击“创建新链接”按钮。"),
                                QStringLiteral("要删除或修改项目，请先选定列表中的项目，然后单击“删除”或“属性”按钮")}) {
        auto* label = new QLabel(hint, column);
        label->setWordWrap(true);
        // Sized for its wrapped lines once: a box layout shares out wrapped labels' heights
        // by their unwrapped hints and cut the longer hint.
        label->setFixedSize(column->width(), label->heightForWidth(column->width()));
        side->addWidget(label);
    }
    side->addStretch(1);
    layout->addWidget(column);
    ConnectGuarded(create, &QPushButton::clicked, this, &TToolsFrm::NewLink);
    ConnectGuarded(properties, &QPushButton::clicked, this, &TToolsFrm::EditLink);
    ConnectGuarded(m_list, &QListWidget::itemDoubleClicked, this, &TToolsFrm::EditLink);
    ConnectGuarded(remove, &QPushButton::clicked, this, &TToolsFrm::DeleteLink);
    FillList();
    resize(460, 320);
}

void TToolsFrm::FillList()
{
    m_list->clear();
    TLinkSet links;
    TDataSet& ds = links.DataSet();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        auto* item = new QListWidgetItem(links.TitleField->AsString(), m_list);
        item->setData(Qt::UserRole, links.IdField->AsInteger());
    }
}

int TToolsFrm::SelectedId() const
{
    QListWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected()) {
        ShowInfo(QStringLiteral("请先从列表中选中一个项目再操作."));
        throw TQmError::Abort(QStringLiteral("没有选中项目"));
    }
    return item->data(Qt::UserRole).toInt();
}

void TToolsFrm::NewLink()
{
    TToolEditorFrm editor(-1, this);
    if (editor.exec() == QDialog::Accepted)
        FillList();
}

void TToolsFrm::EditLink()
{
    const int id = SelectedId();
    QListWidgetItem* item = m_list->currentItem();
    TToolEditorFrm editor(id, this);
    if (editor.exec() == QDialog::Accepted)
        item->setText(editor.Link().Title);
}

void TToolsFrm::DeleteLink()
{
    const int id = SelectedId();
    QListWidgetItem* item = m_list->currentItem();
    if (!ConfirmDelete(item->text()))
        return;
    TLink link;
    link.Id = id;
    link.DeleteLink();
    delete item;
}
