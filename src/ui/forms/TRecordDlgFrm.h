#pragma once

#include "ui/forms/TRequiredFields.h"
#include "ui/forms/TaFrm.h"

#include <QList>
#include <QPair>

// A record's modal dialog: its fields above 确定(&O) and 取消. 确定 checks the required fields
// in order and then saves through the subclass; a save that succeeded closes the dialog.
class QPushButton;

class TRecordDlgFrm : public TaFrm
{
    Q_OBJECT
public:
    void Confirm();

protected:
    TRecordDlgFrm(const QString& objectName, const QString& caption, QWidget* parent);

    // The area the subclass puts its fields into.
    QWidget* Fields() const { return m_fields; }
    void AddRequired(QWidget* field, const QString& message) { m_required.Add(field, message); }
    // Puts 确定(&O), 取消 and the extra buttons (caption, objectName) under the fields, after
    // them in the Tab order, and gives the window its size. Call once the fields are made.
    QList<QPushButton*> AddButtons(int width, int height, const QList<QPair<QString, QString>>& extra = {});
    // Copies the controls into a record and saves it; true when it was saved.
    virtual bool Save() = 0;

private:
    QWidget* m_fields;
    TRequiredFields m_required;
};
