#pragma once

#include "ui/forms/TOptionFra.h"

class QSpinBox;

// An option page holding one reminder period: a labelled number box (0 to 100 days) that
// shows and saves the integer of one settings key.
class TRemindDaysFra : public TOptionFra
{
    Q_OBJECT
public:
    TRemindDaysFra(const QString& caption, const QString& label, int settingsKey, QWidget* parent = nullptr);
    void LoadOptions() override;
    void SaveOptions() override;

private:
    int m_key;
    QSpinBox* m_days;
};
