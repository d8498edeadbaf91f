#pragma once

#include "ui/forms/TImportersFrm.h"

#include <QSet>
#include <QString>
#include <memory>

class TDepartmentSet;
class TEmponSet;

// "导入" of the on-job register: employees (person and employment) from a sheet, saved each
// with its employee and empjoin rows through TEmponSet. The preview is an empty employee
// set filled from the sheet. A department code must be one of the organisation's; a code
// the workbook holds as a number (its leading zeros lost) is taken only when it is one.
class TEmployeeImporterFrm : public TImportersFrm
{
    Q_OBJECT
public:
    explicit TEmployeeImporterFrm(QWidget* parent = nullptr);
    ~TEmployeeImporterFrm() override;

    TEmponSet& Employees() const { return *m_set; }
    // The template's place: employee.xlsx in the user's data folder.
    static QString DefaultTemplateFile();

protected:
    void BuildMapping() override;
    void FillPreview() override;
    TDataSet& PreviewSet() override;
    QVariant ConvertValue(const TField& field, const QVariant& value) const override;
    // Inside the import's transaction, under a lock that another import waits for: a 档案号
    // that someone took since ConfirmRows refuses the import (nothing is written); then the
    // employees' keys in one go, so that each row's save asks the database for none.
    void BeforeSaving(int rows) override;
    bool SaveRow() override;
    QStringList CheckRows() override;
    // A 档案号 another person holds, or one that several rows share, is imported only when the
    // user says so (as the profile editor asks).
    bool ConfirmRows() override;

private:
    std::unique_ptr<TEmponSet> m_set;
    // The organisation's departments, read afresh for each preview and import.
    std::unique_ptr<TDepartmentSet> m_departments;
    QSet<QString> m_numbersHeld; // the 档案号 in use when the user confirmed the rows
};
