#include "ui/forms/TStoredValuesDlg.h"

#include "data/TMessageHandler.h"
#include "data/TMessages.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TStoredValuesDlg::TStoredValuesDlg(const QList<TRecordConflict::Difference>& differences, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TStoredValuesDlg"));
    setWindowTitle(QStringLiteral("数据库中现在保存的内容"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QTableWidget(int(differences.size()), 3, this);
    grid->setObjectName(QStringLiteral("gridStoredValues"));
    grid->setHorizontalHeaderLabels({QStringLiteral("项目"), QStringLiteral("您的修改"), QStringLiteral("已保存的值")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    for (int row = 0; row < differences.size(); ++row) {
        const TRecordConflict::Difference& d = differences[row];
        grid->setItem(row, 0, new QTableWidgetItem(d.caption));
        grid->setItem(row, 1, new QTableWidgetItem(d.mine));
        grid->setItem(row, 2, new QTableWidgetItem(d.stored));
    }
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(grid, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("关闭"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(560, 320);
}

void TStoredValuesDlg::ShowConflict(const TRecordConflict& conflict, QWidget* parent)
{
    if (conflict.Deleted() || conflict.Differences().isEmpty()) {
        ShowInfo(conflict.Message());
        return;
    }
    if (!MessageHandler()->Confirm(TMessageHandler::Kind::Question,
                                   conflict.Message() + QStringLiteral("\r\n\r\n要查看数据库中现在保存的内容吗?")))
        return;
    QPointer<TStoredValuesDlg> dialog = new TStoredValuesDlg(conflict.Differences(), parent);
    dialog->exec();
    delete dialog.data();
}
