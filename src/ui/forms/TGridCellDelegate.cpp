#include "ui/forms/TGridCellDelegate.h"

#include "data/TDataSet.h"
#include "data/TDataSetModel.h"

#include <QComboBox>

const TGridCellDelegate::Choices* TGridCellDelegate::ChoicesOf(const QModelIndex& index) const
{
    const auto* model = qobject_cast<const TDataSetModel*>(index.model());
    if (!model)
        return nullptr;
    const auto it = m_choices.constFind(model->FieldOfColumn(index.column()));
    return it == m_choices.constEnd() ? nullptr : &*it;
}

QWidget* TGridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    const Choices* choices = ChoicesOf(index);
    if (!choices)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("cellChoice1"));
    for (const auto& [key, text] : *choices)
        box->addItem(text, key);
    return box;
}

void TGridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* box = qobject_cast<QComboBox*>(editor);
    if (!box || !ChoicesOf(index)) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const auto* model = qobject_cast<const TDataSetModel*>(index.model());
    const TField* field = model->DataSet()->Field(model->FieldOfColumn(index.column()));
    const QVariant key =
        model->DataSet()->Value(index.row(), model->DataSet()->FieldByName(field->LookupKeyField())->Index());
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).isNull() == key.isNull() && (key.isNull() || box->itemData(i) == key)) {
            box->setCurrentIndex(i);
            return;
        }
    box->setCurrentIndex(-1);
}

void TGridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* box = qobject_cast<QComboBox*>(editor);
    if (!box || !ChoicesOf(index)) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    if (box->currentIndex() >= 0)
        model->setData(index, box->currentData(), Qt::EditRole);
}
