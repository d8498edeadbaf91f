#pragma once

#include <QDialog>
#include <QPointer>
#include <utility>

// Shows a record's modal dialog (constructed from the record, a save callback and the parent,
// offering Record()) and takes the record back when the dialog was confirmed. True then.
template <typename Dialog, typename R, typename Callback> bool EditInDialog(R& record, Callback onSave, QWidget* parent)
{
    QPointer<Dialog> dialog = new Dialog(record, std::move(onSave), parent);
    const bool saved = dialog->exec() == QDialog::Accepted && dialog;
    if (saved)
        record = dialog->Record();
    delete dialog.data();
    return saved;
}
