#pragma once

#include "data/TDatabase.h"
#include "data/TQmClientDataSet.h"
#include "payroll/RgzAccount.h"
#include "reports/TReportTemplate.h"

// Pay slips (工资条) of one salary set's month: a row per employee and item that has a value,
// with this month's amount, the amount of the year to date (this month included), and the
// employee's net pay in figures and in capitals. They print through report groups 37 (strips
// to cut, several to a page) and 38 (one slip to a page), whose default templates are built
// here and can be changed in the designer; or each employee's slip becomes a PDF of its own.
class TgzPaySlips
{
public:
    static constexpr int kStripGroup = 37;
    static constexpr int kPageGroup = 38;

    explicit TgzPaySlips(TDatabase& db = AppDatabase());

    // Reads the stored values of the month (what the sheet saved). Returns the employees.
    int Open(const RgzAccount& account, int year, int month);
    TQmClientDataSet& Slips() { return m_slips; }
    int Employees() const { return m_employees; }

    // The default template of a group: strips, or with onePerPage a slip to a page.
    static TReportTemplate SlipTemplate(bool onePerPage);
    // The one-a-page layout the PDFs use: the group's first stored template (as the designer
    // left it), else the default one.
    static TReportTemplate PageTemplate(TDatabase& db = AppDatabase());
    // Writes "档案号-姓名-2026年11月.pdf" for every employee into folder with the template;
    // returns how many were written. Raises TQmError naming a file that cannot be written.
    int WritePdfs(const TReportTemplate& slipTemplate, const QString& folder) const;

private:
    TDatabase& m_db;
    TQmClientDataSet m_slips;
    int m_employees = 0;
    QString m_period;
};
