#include "personnel/forms/TEmployeeImporterFrm.h"

#include "personnel/TEmployeeImport.h"

#include <QDir>
#include <QStandardPaths>

TEmployeeImporterFrm::TEmployeeImporterFrm(QWidget* parent)
    : TImportersFrm(parent), m_import(std::make_unique<TEmployeeImport>())
{
    setObjectName(QStringLiteral("EmployeeImporterFrm"));
    SetTemplateFile(DefaultTemplateFile());
}

TEmployeeImporterFrm::~TEmployeeImporterFrm() = default;

TEmponSet& TEmployeeImporterFrm::Employees() const
{
    return m_import->Employees();
}

TRowImport& TEmployeeImporterFrm::RowImport() const
{
    return *m_import;
}

QString TEmployeeImporterFrm::DefaultTemplateFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return folder + QStringLiteral("/employee.xlsx");
}
