#pragma once

#include "exchange/TRowImport.h"

#include <QSet>
#include <QString>
#include <memory>

class TDepartmentSet;
class TEmponSet;

// The import of employees (person and employment) into the on-job register: the importable
// fields of a profile, an empty TEmponSet as the rows, each row saved with its employee and
// empjoin rows by TEmponSet::SaveCurrent inside the import's transaction.
// - A department code must be one of the organisation's; a code the workbook holds as a
//   number (its leading zeros lost) is taken only when it is one as it stands. Every row
//   needs a name. The departments are read afresh for each filling and each check.
// - A 档案号 another person holds, or one that an earlier row takes, is imported only when the
//   user says so (as the profile editor asks). Inside the import's transaction, under the
//   file numbers' lock that another import waits for, a 档案号 someone filed since that
//   question refuses the import and nothing is written.
// - Identity numbers are checked before the file numbers (see ReviewIdentityNumbers).
class TEmployeeImport : public TRowImport
{
public:
    TEmployeeImport();
    ~TEmployeeImport() override;

    TEmponSet& Employees() const { return *m_set; }

    // The labels of S1..D3 are the user-defined captions of the (opened) set's fields.
    QList<TImportTarget> Targets() override;
    TDataSet& Rows() override;
    QVariant ConvertValue(const TField& field, const QVariant& value) const override;
    bool ConfirmRows() override;

protected:
    void OpenRows() override;
    QStringList RowProblems() override;
    // The file numbers' lock, their recheck, then the employees' keys in one go, so that each
    // row's save asks the database for none.
    void BeforeSaving(int rows) override;
    bool SaveRow() override;

private:
    // Identity numbers as the profile editor checks them: the 15-digit form becomes 18
    // characters and fills an empty birthday and sex; rows with a number that cannot be valid
    // are listed (是 imports them, 否 leaves them out, 取消 stops); numbers another person or an
    // earlier row holds are asked about. False: the user stopped the import.
    bool ReviewIdentityNumbers();

    std::unique_ptr<TEmponSet> m_set;
    std::unique_ptr<TDepartmentSet> m_departments;
    QSet<QString> m_numbersHeld; // the 档案号 in use when the user confirmed the rows
};
