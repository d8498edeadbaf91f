#pragma once

#include "ui/forms/TaFrm.h"

#include <memory>

class TgzMonthSet;
class TqmGridcx;

// "打开": the pay months in a list (layout 29), on the month shown; 打开 or a double click
// chooses one.
class TgzMonthOpenFrm : public TaFrm
{
    Q_OBJECT
public:
    TgzMonthOpenFrm(int year, int month, QWidget* parent = nullptr);
    ~TgzMonthOpenFrm() override;

    TqmGridcx* Grid() const { return m_grid; }
    // The chosen month after 打开 (false when there is none).
    bool Chosen(int& year, int& month) const;

private:
    std::unique_ptr<TgzMonthSet> m_months;
    TqmGridcx* m_grid;
};

// Shows the dialog; true with the chosen month.
bool ChoosePayMonth(int& year, int& month, QWidget* parent = nullptr);
