#pragma once

#include "data/TEntitySet.h"
#include "data/TextsInUse.h"
#include "hr/RTrain.h"

// The training records with the employee's file number and name.
class TTrainSet : public TEntitySet<TTrainSet, RTrain>
{
public:
    static const TRecordDef<RTrain>& Definition();

    static int KeyOf(const RTrain& record) { return record.TrnId; }
    int ReportGroup() const override { return 25; }
    QString BaseSql() const override;
    QString KeyExpression() const override { return QStringLiteral("v.TrnId"); }
    QString PersonField() const override { return QStringLiteral("TrnEmpid"); }

    // The grades in use, for drop-downs.
    static QStringList TrnGrades() { return TextsInUse("Trains", "TrnGrade"); }
};
