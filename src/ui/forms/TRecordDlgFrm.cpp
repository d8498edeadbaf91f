#include "ui/forms/TRecordDlgFrm.h"

#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TButtonRow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TRecordDlgFrm::TRecordDlgFrm(const QString& objectName, const QString& caption, QWidget* parent)
    : TaFrm(parent), m_fields(new QWidget(this))
{
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fields, 1);
}

QList<QPushButton*> TRecordDlgFrm::AddButtons(int width, int height, const QList<QPair<QString, QString>>& extra)
{
    const QList<QPushButton*> row =
        AddDialogButtons(static_cast<QVBoxLayout*>(layout()), this,
                         QList<QPair<QString, QString>>{{QStringLiteral("确定(&O)"), QStringLiteral("btnOk1")},
                                                        {QStringLiteral("取消"), QStringLiteral("btnCancel1")}} +
                             extra,
                         [this] { Confirm(); });
    resize(width, height);
    return row;
}

void TRecordDlgFrm::Confirm()
{
    if (m_required.Check() && Save())
        accept();
}
