#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QStyledItemDelegate>
#include <QVariant>

class TDataSetModel;

// The cell editors of an editing grid: a drop-down of choices for lookup fields (each choice a
// key and its text; the key goes into the model), the default editors for the others.
class TGridCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using Choices = QList<QPair<QVariant, QString>>;

    explicit TGridCellDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    void SetChoices(int field, const Choices& choices) { m_choices.insert(field, choices); }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    const Choices* ChoicesOf(const QModelIndex& index) const;

    QHash<int, Choices> m_choices; // by field index
};
