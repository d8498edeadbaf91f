#include "personnel/forms/TEmpLabelOptionFra.h"

#include "personnel/TEmployeeCaptions.h"
#include "settings/TKeyValue2.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TqmEdit.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TEmpLabelOptionFra::TEmpLabelOptionFra(QWidget* parent) : TOptionFra(parent)
{
    setObjectName(QStringLiteral("EmpLabelOptionFra"));
    SetCaption(QStringLiteral("字段定义"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("职员(其他信息)字段定义"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    layout->addWidget(new QLabel(QStringLiteral("部份实例界面,您可能需要重新打开才能生效."), this));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    for (int i = 0; i < TEmployeeCaptions::kCount; ++i) {
        const QString field = TEmployeeCaptions::FieldName(i);
        m_captions[i] = new QLabel(this);
        m_captions[i]->setObjectName(QStringLiteral("lbl%1").arg(field));
        m_edits[i] = new TqmEdit(this);
        m_edits[i]->setObjectName(QStringLiteral("edt%1").arg(field));
        m_captions[i]->setBuddy(m_edits[i]);
        const int row = i % 9, column = (i / 9) * 2;
        grid->addWidget(m_captions[i], row, column, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(m_edits[i], row, column + 1);
    }
    layout->addLayout(grid);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* save = new QPushButton(QStringLiteral("保存(&S)"), this);
    save->setObjectName(QStringLiteral("btnSave1"));
    auto* cancel = new QPushButton(QStringLiteral("取消(&Q)"), this);
    cancel->setObjectName(QStringLiteral("btnCancel1"));
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // The page's own buttons close the options dialog it sits on.
    ConnectGuarded(save, &QPushButton::clicked, this, [this] {
        if (auto* dialog = qobject_cast<QDialog*>(window()))
            dialog->accept();
    });
    ConnectGuarded(cancel, &QPushButton::clicked, this, [this] {
        if (auto* dialog = qobject_cast<QDialog*>(window()))
            dialog->reject();
    });
    LoadOptions();
}

void TEmpLabelOptionFra::LoadOptions()
{
    for (int i = 0; i < TEmployeeCaptions::kCount; ++i) {
        const QString caption = TEmployeeCaptions::Caption(i);
        const QString shown = caption.isEmpty() ? TEmployeeCaptions::FieldName(i) : caption;
        m_captions[i]->setText(shown);
        m_edits[i]->setText(caption);
    }
}

void TEmpLabelOptionFra::SaveOptions()
{
    for (int i = 0; i < TEmployeeCaptions::kCount; ++i) {
        const QString caption = m_edits[i]->text().trimmed();
        AppSettings().SetStr(TEmployeeCaptions::kFirstKey + i, caption);
        TEmployeeCaptions::SetCaption(i, caption);
        m_captions[i]->setText(caption.isEmpty() ? TEmployeeCaptions::FieldName(i) : caption);
    }
}
