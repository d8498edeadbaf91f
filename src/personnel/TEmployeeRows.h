#pragma once

#include "personnel/REmpimg.h"

#include <QByteArray>
#include <QString>
#include <optional>

class TDataSet;

// The statements that store one person, shared by every employee store. They run inside the
// caller's transaction and raise TQmError naming the table when a statement does not affect
// exactly one row, or naming the field (by its caption) before a statement when a text does
// not fit its column (TTextLimits).
namespace TEmployeeRows {

// Writes the employee columns of the current row (update by Id, or insert under a new key,
// which the row's Id then holds), then the photo when one is given (empty bytes delete it).
void WriteEmployee(TDataSet& row, const std::optional<QByteArray>& photo);
// Writes the employment columns of the current row for its Id (insert or update); an empty
// department is stored as null. Dutydate takes the join date when the row is created only:
// afterwards it is the date of the latest post move. `inserted`: the employee row was
// inserted just before, so there is no employment row to look for.
void WriteEmployment(TDataSet& row, bool inserted = false);

// The name of another person whose employment record holds the 档案号 `code` (any person but `empId`); empty when
// nobody else holds it.
QString HolderOfCode(const QString& code, int empId);
// Asks "档案号 … 已被 … 使用, 仍要保存吗?" when another person holds the code; true when nobody else
// does or the user agrees to save anyway.
bool ConfirmCodeInUse(const QString& code, int empId);

QByteArray LoadPhoto(int empId);
void SavePhoto(int empId, const QByteArray& jpeg);
void LoadImages(int empId, REmpimgs& images);
// Inserts, updates and deletes by each image's state; afterwards the kept images are
// unchanged with their ids and the removed ones are gone from the list.
void SaveImages(int empId, REmpimgs& images);
// Decodes an image's bytes by content; a null picture when this program cannot show it.
QImage DecodeImage(const QByteArray& data);

} // namespace TEmployeeRows
