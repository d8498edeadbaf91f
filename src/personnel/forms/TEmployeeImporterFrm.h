#pragma once

#include "ui/forms/TImportersFrm.h"

#include <QString>
#include <memory>

class TEmployeeImport;
class TEmponSet;

// "导入" of the on-job register: the import wizard driving a TEmployeeImport, which fills an
// empty employee set from the sheet and saves each person with his employment.
class TEmployeeImporterFrm : public TImportersFrm
{
    Q_OBJECT
public:
    explicit TEmployeeImporterFrm(QWidget* parent = nullptr);
    ~TEmployeeImporterFrm() override;

    // The preview's rows.
    TEmponSet& Employees() const;
    // The template's place: employee.xlsx in the user's data folder.
    static QString DefaultTemplateFile();

protected:
    TRowImport& RowImport() const override;

private:
    std::unique_ptr<TEmployeeImport> m_import;
};
