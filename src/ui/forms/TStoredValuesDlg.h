#pragma once

#include "data/TRecordConflict.h"

#include <QDialog>

// Beside a refused save: what the user typed and what the database holds now, one row per
// field that differs, so that the user can redo the edit on the stored record.
class TStoredValuesDlg : public QDialog
{
public:
    TStoredValuesDlg(const QList<TRecordConflict::Difference>& differences, QWidget* parent = nullptr);

    // Tells the user why the save was refused; for a record changed elsewhere offers the
    // stored values.
    static void ShowConflict(const TRecordConflict& conflict, QWidget* parent);
};
