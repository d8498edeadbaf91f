#pragma once

#include "data/TEntitySet.h"
#include "hr/RTrain.h"

// The training records with the employee's file number and name.
class TTrainSet : public TEntitySet<TTrainSet, RTrain>
{
public:
    TTrainSet();

    static int KeyOf(const RTrain& record) { return record.TrnId; }
    QString TableName() const override { return QStringLiteral("Trains"); }
    int ReportGroup() const override { return 25; }
    QString BaseSql() const override;
    QString KeyExpression() const override { return QStringLiteral("v.TrnId"); }
    QString KeyColumn() const override { return QStringLiteral("TrnId"); }
    QString PersonField() const override { return QStringLiteral("TrnEmpid"); }
    QString UpdateSql() const override;
    QString InsertSql() const override;
    void ReadRecord(RTrain& record) const override;
    void WriteRecord(const RTrain& record) override;

    // The grades in use, for drop-downs.
    static QStringList TrnGrades();
};
