#pragma once

#include <QString>
#include <initializer_list>
#include <utility>

class QGridLayout;
class QWidget;
class TqmComboBox;
class TqmDateTimePicker;
class TqmEdit;
class TqmMemo;
class TqmNullableDateEdit;

// Lays out the controls of a personnel event window (post move, vacation, dimission,
// reinstatement): captioned controls three to a row, memos across the row, drop-downs
// filled from the pick list of their label (read when the window opens, so lists edited on
// the option page show).
class TEventFields
{
public:
    explicit TEventFields(QWidget* area);

    TqmEdit* ReadOnly(const QString& caption, const char* name);
    TqmEdit* Text(const QString& caption, const char* name);
    TqmDateTimePicker* Date(const QString& caption, const char* name);
    TqmNullableDateEdit* NullableDate(const QString& caption, const char* name);
    // An editable drop-down offering the pick list of that label (none for an empty label).
    TqmComboBox* Choice(const QString& caption, const char* name, const QString& pickList);
    TqmMemo* Memo(const QString& caption, const char* name);
    // A captioned control (the caption's buddy is `buddy`, else the control).
    void Put(const QString& caption, QWidget* control, QWidget* buddy = nullptr, int span = 1);
    void NextRow();
    // Text boxes and drop-downs take at most as many characters as their columns hold.
    static void LimitTo(const QString& table, std::initializer_list<std::pair<QWidget*, const char*>> columns);

private:
    QWidget* m_area;
    QGridLayout* m_grid;
    int m_row = 0;
    int m_column = 0;
};
