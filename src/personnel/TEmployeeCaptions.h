#pragma once

#include <QString>

// The captions of the user-defined employee fields S1..S12, F1..F3, D1..D3, kept under the
// settings keys 101..118 and loaded at start-up.
namespace TEmployeeCaptions {

constexpr int kFirstKey = 101;
constexpr int kCount = 18;

// The field name of position 0..17: "S1".."S12", "F1".."F3", "D1".."D3".
QString FieldName(int position);
// The caption of a user-defined field by position (empty until named).
QString Caption(int position);
void SetCaption(int position, const QString& caption);
// Reads the 18 captions from the settings store.
void Load();

} // namespace TEmployeeCaptions
