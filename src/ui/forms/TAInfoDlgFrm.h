#pragma once

#include "ui/forms/TaFrm.h"

class QPushButton;

// A modal information window with Close and Help.
class TAInfoDlgFrm : public TaFrm
{
    Q_OBJECT
public:
    explicit TAInfoDlgFrm(QWidget* parent = nullptr);

    QWidget* ClientArea() const { return m_client; }
    QPushButton* CloseButton() const { return m_close; }

private:
    QWidget* m_client;
    QPushButton* m_close;
};
