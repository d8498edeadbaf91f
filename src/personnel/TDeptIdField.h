#pragma once

#include <QString>

class TDataSet;
class TField;

// The department code column of a record set together with its two lookups into
// Departments(): the department's name (hidden, "部门名称") and its path (shown, "所在部门").
// The lookups are calculated per row on read, so they follow every reload of Departments().
// Created with the path-lookup name, the name-lookup name and the code name, for example
// TDeptIdField(set.DataSet(), "DutyDeptPath", "DutyDeptName", "DutyDeptId").
class TDeptIdField
{
public:
    TDeptIdField(TDataSet& dataSet, const QString& pathName, const QString& nameName, const QString& codeName);

    TField* CodeFld() const { return m_code; }
    TField* NameFld() const { return m_name; }
    TField* PathFld() const { return m_path; }

private:
    TField* m_code;
    TField* m_name;
    TField* m_path;
};
