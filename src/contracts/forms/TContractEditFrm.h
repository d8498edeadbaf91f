/*
 * Declares the contract editor: the generic entity editor over TContractSet and RContract, with
 * its own caption, new-record pick, save message and list.
 */
#pragma once

#include "contracts/TContractSet.h"
#include "ui/forms/TEntityEditFrm.h"

// "合同": one labour contract of an employee.
class TContractEditFrm : public TEntityEditFrm<TContractSet, RContract>
{
    Q_OBJECT
public:
    explicit TContractEditFrm(const RContract& record, ListOperations list = {}, QWidget* parent = nullptr);

protected:
    QString RecordCaption() const override;
    bool PrepareNewRecord() override;
    QString SavedMessage(bool wasNew) const override;
    void OpenList() override;
};
