#pragma once

#include "ui/forms/TaFrm.h"

#include <functional>

class QCheckBox;
class QSpinBox;

// "新建工资表": the year and month of a new pay month and whether the previous month's values
// are copied. 确定 checks them and hands them to the create callback, whose answer decides
// whether the dialog closes.
class TgzMonthNewFrm : public TaFrm
{
    Q_OBJECT
public:
    using CreateCallback = std::function<bool(int year, int month, bool copy)>;

    TgzMonthNewFrm(int year, int month, CreateCallback onCreate, QWidget* parent = nullptr);
    void Confirm();

private:
    CreateCallback m_onCreate;
    QSpinBox* m_year;
    QSpinBox* m_month;
    QCheckBox* m_copy;
};
