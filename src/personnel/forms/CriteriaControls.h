#pragma once

#include <QString>

class QWidget;
class TCustomWhere;
class TDBComboBox;
class TDBDateTimeEditEh;
class TDBEdit;

// Criteria controls of the personnel event lists, each bound to one field of the list's
// criteria record.
namespace CriteriaControls {

TDBEdit* Edit(QWidget* parent, TCustomWhere& criteria, const QString& field, const char* name);
// A drop-down offering the pick list of that label.
TDBComboBox* Choice(QWidget* parent, TCustomWhere& criteria, const QString& field, const char* name,
                    const QString& pickList);
TDBDateTimeEditEh* Date(QWidget* parent, TCustomWhere& criteria, const QString& field, const char* name);

} // namespace CriteriaControls
