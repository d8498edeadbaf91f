#include "personnel/TDeptIdField.h"

#include "data/TDataSet.h"
#include "personnel/TDepartmentSet.h"

TDeptIdField::TDeptIdField(TDataSet& dataSet, const QString& pathName, const QString& nameName, const QString& codeName)
{
    m_code = dataSet.AddField(TFieldKind::WideString, codeName, 50, true, QStringLiteral("部门编码"));
    const int code = m_code->Index();
    m_name = dataSet.AddCalcField(TFieldKind::WideString, nameName, QStringLiteral("部门名称"),
                                  [code](const TDataSet& data, int row) {
                                      return QVariant(Departments().NameOf(data.Value(row, code).toString()));
                                  });
    m_name->SetSize(TDepartmentSet::kNameSize);
    m_name->SetVisible(false);
    m_path = dataSet.AddCalcField(TFieldKind::WideString, pathName, QStringLiteral("所在部门"),
                                  [code](const TDataSet& data, int row) {
                                      return QVariant(Departments().PathOf(data.Value(row, code).toString()));
                                  });
    m_path->SetSize(250);
}
