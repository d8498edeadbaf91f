#include "ui/forms/TBatchUpdateFrm.h"

#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TButtonRow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TBatchUpdateFrm::TBatchUpdateFrm(const QList<QPair<QString, QString>>& items, QWidget* parent)
    : QDialog(parent), m_items(items)
{
    setObjectName(QStringLiteral("BatchUpdateFrm"));
    setWindowTitle(QStringLiteral("修改"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("批量更新"), this);
    auto* form = new QFormLayout(group);
    m_field = new QComboBox(group);
    m_field->setObjectName(QStringLiteral("Items"));
    for (const auto& [caption, field] : items)
        m_field->addItem(caption, field);
    m_field->setCurrentIndex(-1);
    m_value = new QLineEdit(group);
    m_value->setObjectName(QStringLiteral("Value"));
    form->addRow(QStringLiteral("项目"), m_field);
    form->addRow(QStringLiteral("值为"), m_value);
    layout->addWidget(group);
    AddDialogButtons(
        layout, this,
        {{QStringLiteral("确定"), QStringLiteral("btnOk1")}, {QStringLiteral("取消"), QStringLiteral("btnCancel1")}},
        [this] { accept(); });
}

QString TBatchUpdateFrm::FieldName() const
{
    return m_field->currentData().toString();
}

QString TBatchUpdateFrm::Value() const
{
    return m_value->text();
}

void TBatchUpdateFrm::accept()
{
    if (m_field->currentIndex() >= 0)
        QDialog::accept();
}
