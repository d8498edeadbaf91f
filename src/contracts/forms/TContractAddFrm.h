#pragma once

#include "contracts/forms/TContractEditFrm.h"

struct REmployee;
struct REmpjoin;

// "合同" opened without a list (the main window's 签订合同): starts blank with its fields
// disabled and saves, steps and deletes by key.
class TContractAddFrm : public TContractEditFrm
{
    Q_OBJECT
public:
    explicit TContractAddFrm(QWidget* parent = nullptr);

    // Opens the window, registered, for a new contract of that employee.
    static TContractAddFrm* OpenFor(const REmployee& employee, const REmpjoin& employment);
};
