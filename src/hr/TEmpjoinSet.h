#pragma once

#include "data/TEntitySet.h"
#include "hr/RZpapply.h"
#include "personnel/REmpjoin.h"

// The joining register: the employment rows of people who joined through recruitment, one
// row per person with the person's data and the latest application. A row's Id is the
// person's id (0 before the joining is stored); the key of empjoin is the person.
class TEmpjoinSet : public TEntitySet<TEmpjoinSet, REmpjoin>
{
public:
    using TEntitySet::TEntitySet;
    // The department codes with their name and path lookups.
    static void AddOwnField(TDataSet& fields, const QString& column);

    static const TRecordDef<REmpjoin>& Definition();

    int ReportGroup() const override { return 29; }
    QString BaseSql() const override;
    QString KeyExpression() const override { return QStringLiteral("e.Id"); }
    // The record with the paths of its departments.
    void ReadRecord(REmpjoin& record) const override;

    // Writes the current joining for Save (right 9). A new joining is written only while the
    // person exists and has no employment yet, else "该人员已入职或已被删除" is raised (also
    // when another workstation joined the same person at the same moment). An empty current
    // department, post or post date of the person takes the joining's.
    bool SaveRow();

    // A new joining of the applicant: the person's and the application's data, "入职" today.
    static REmpjoin NewFromApplicant(const RZpapply& applicant);
    // In one transaction: refused (TQmError "…不能删除入职信息") while the person has left or
    // has any history after joining; otherwise the employment row goes and the person is an
    // applicant again. True when the row was deleted.
    static bool DeleteById(int id);
    // Whether the person has an employment row.
    static bool Joined(TDatabase& db, int empId);
    // The message of a refused delete, empty when the person's joining may go.
    static QString HistoryOf(TDatabase& db, int empId);
    // Prints the joining through report group 30: the person's employee row (d0), photo row
    // (d1), images (d2), applications (d3) and the joining row (d4).
    static void PrintJoining(int empId);
};
