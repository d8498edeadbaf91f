#pragma once

#include <QDialog>
#include <QList>
#include <QPair>

class QComboBox;
class QLineEdit;

// "修改": one field and the value every selected row receives. OK needs a chosen field.
class TBatchUpdateFrm : public QDialog
{
    Q_OBJECT
public:
    // items: (caption, field name) in column order.
    explicit TBatchUpdateFrm(const QList<QPair<QString, QString>>& items, QWidget* parent = nullptr);

    QString FieldName() const;
    QString Value() const;

    void accept() override;

private:
    QList<QPair<QString, QString>> m_items;
    QComboBox* m_field;
    QLineEdit* m_value;
};
