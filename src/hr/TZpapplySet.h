#pragma once

#include "data/TEntitySet.h"
#include "hr/RZpapply.h"
#include "personnel/REmpimg.h"
#include "personnel/REmployee.h"

// The applications of people who have not joined, with the person's data and the job's
// name. An applicant is a person (employee row, photo, images) without employment and an
// application; the store saves the three together in one transaction, and deleting an
// application removes the person with it only when nothing else of the person remains.
class TZpapplySet : public TEntitySet<TZpapplySet, RZpapply>
{
public:
    using TEntitySet::TEntitySet;
    static const TRecordDef<RZpapply>& Definition();

    int ReportGroup() const override { return 27; }
    QString BaseSql() const override;
    QString KeyExpression() const override { return QStringLiteral("Zpapply.Id"); }

    // The current row's person, application and images.
    void ReadApplicant(REmployee& employee, RZpapply& apply, REmpimgs& images) const;
    // The person's name, sex, birthday, native place, telephone and identity number as the
    // application shows them.
    static void CopyPersonInto(const REmployee& person, RZpapply& apply);
    // Saves person, application and images in one transaction (right 9 or 37). On success
    // the three are read back (new ids) and the cached row shows the change; on failure
    // the reason was shown and nothing of it stays in the database or the cache.
    bool SaveApplicant(REmployee& employee, RZpapply& apply, REmpimgs& images);

    // Without an open set: one application by key (direction 0 this, 1 next, 2 previous).
    static bool NavigateApplicant(int id, int direction, REmployee& employee, RZpapply& apply, REmpimgs& images);
    // Right 38, then in one transaction: the application, and the person with photo and
    // images when the person has no other application. A person who joined meanwhile is
    // left alone (TQmError "该人员已入职,不能删除"). True when the application was deleted.
    static bool DeleteById(int id);
    // The person already in the applicants (no employment) under that name and identity
    // number (either form), 0 when there is none or the number is empty.
    static int ExistingApplicant(const QString& name, const QString& idCode);
    // Prints the person through report group 28: the employee row (d0), the photo row (d1)
    // and the scanned images (d2).
    static void PrintApplicant(int empId);
    // Prints a person through a report group: the employee row (d0), the photo row (d1), the
    // scanned images (d2), then the caller's sets (d3, ...); "not available" without printing.
    static void PrintPerson(int reportGroup, int empId, const QList<TDataSet*>& more = {});
};
