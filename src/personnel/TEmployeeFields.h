#pragma once

#include <QStringList>

class TDataSet;
struct REmployee;
struct REmpjoin;

// The employee columns as every employee store declares them, and the copying between a
// store's current row and the value records.
namespace TEmployeeFields {

// Declares Id .. D3 with their captions (a user-defined field without a caption is hidden), each text field as long as
// its column (TTextLimits); Age is a calculated field (year of today minus year of Birthday, empty without a birthday)
// when `calculatedAge` is set, else read from the query.
void AddEmployeeFields(TDataSet& ds, bool calculatedAge);
// Declares Code, BankId, YangBaoId, YiBaoId, Joindate, EmployType, ComeFrom, DutyDeptId and
// DutyName of empjoin.
void AddEmploymentFields(TDataSet& ds);
// The columns the registers show first when no layout is stored, in the order an officer
// scans them: 档案号, 姓名, 所在部门, 职务, 性别, 出生日期, 聘用日期, 联系电话, 学历.
const QStringList& RegisterColumns();
// RegisterColumns and after them the user-defined fields that have a caption (a field an
// officer has named is one to see); the registers show just these until a layout is stored.
QStringList RegisterColumnsWithNamedFields();

// The employee columns the statements write, in the order of the update statement.
const QStringList& WrittenColumns();

void ReadEmployee(const TDataSet& ds, REmployee& r);
void WriteEmployee(TDataSet& ds, const REmployee& r);
void ReadEmployment(const TDataSet& ds, REmpjoin& r);
void WriteEmployment(TDataSet& ds, const REmpjoin& r);

} // namespace TEmployeeFields
