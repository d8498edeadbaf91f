#pragma once

#include "app/TConnectionPrompt.h"

#include <QDialog>

class TDBConfigFrm : public QDialog, public TConnectionPrompt
{
    Q_OBJECT
public:
    explicit TDBConfigFrm(QWidget* parent = nullptr);
    QString ConnectionString() override;
    bool AskForSettings() override;
};
