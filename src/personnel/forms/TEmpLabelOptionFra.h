#pragma once

#include "ui/forms/TOptionFra.h"

class QLabel;
class QLineEdit;

// "字段定义": the names of the user-defined employee fields S1..S12, F1..F3, D1..D3.
// Saving makes them the program's captions and stores them under settings keys 101..118;
// windows opened afterwards show them.
class TEmpLabelOptionFra : public TOptionFra
{
    Q_OBJECT
public:
    explicit TEmpLabelOptionFra(QWidget* parent = nullptr);
    void LoadOptions() override;
    void SaveOptions() override;

private:
    QLabel* m_captions[18];
    QLineEdit* m_edits[18];
};
