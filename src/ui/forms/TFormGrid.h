#pragma once

// Whole types, so that a window may keep the boxes as the Qt classes they derive from.
#include "ui/forms/TqmEdit.h"
#include "ui/forms/TqmMemo.h"

#include <QString>
#include <QStringList>

class QGridLayout;
class QPushButton;
class QWidget;
class TqmComboBox;
class TqmDateTimePicker;
class TqmNullableDateEdit;

// Lays out an edit window's captioned controls in a grid, a number of them to a row, and
// makes the program's controls for it: named, painted in the focus colour while they have
// the focus, text boxes and drop-downs taking at most as many characters as their column of
// the window's table holds. Controls are made first and placed with Add, so that a window
// may place them in another order than the one Tab follows (the order they were made in).
class TFormGrid
{
public:
    // perRow: captioned controls to a row; table: the table whose text columns limit the
    // boxes made with a column name (none: no limits from columns).
    explicit TFormGrid(QWidget* area, int perRow = 2, const QString& table = QString());

    // The area the controls are placed in.
    QWidget* Area() const { return m_area; }

    // Places a captioned control in the next free place; a wide one takes a row of its own.
    // Returns the control.
    template <typename W> W* Add(const QString& caption, W* control, bool wide = false)
    {
        Place(caption, control, control, wide);
        return control;
    }
    // Places a box with a "..." button at its right (named buttonName) in one place; the
    // caption belongs to the box. Returns the button.
    QPushButton* AddWithButton(const QString& caption, QWidget* box, const char* buttonName);
    // Puts a box and a "..." button (named buttonName) at its right into one row, a widget
    // made in the box's parent, for a layout to place. Returns the button, whose parent is
    // the row.
    static QPushButton* AttachPickButton(QWidget* box, const char* buttonName);
    // The next control starts a new row.
    void NextRow();

    // A text box of at most maxLength characters (0: no limit); a read-only one still stops
    // the Tab key.
    TqmEdit* Line(const char* objectName, int maxLength = 0, bool readOnly = false);
    // A text box taking as many characters as its column holds.
    TqmEdit* Text(const char* objectName, const char* column);
    // A box that only shows a value: read-only and passed over by Tab.
    TqmEdit* ReadOnly(const char* objectName);
    // An editable drop-down offering the choices, taking as many characters as its column
    // holds (none: no limit).
    TqmComboBox* Choice(const char* objectName, const QStringList& choices, const char* column = nullptr);
    // An editable drop-down offering an empty entry and the pick list of that label (only the
    // empty entry for an empty label), read when the window opens so that lists edited on
    // the option page show.
    TqmComboBox* PickList(const char* objectName, const QString& label, const char* column = nullptr);
    // A multi-line box of at most eight lines; Tab leaves it.
    TqmMemo* Memo(const char* objectName);
    TqmDateTimePicker* Date(const char* objectName);
    TqmNullableDateEdit* NullableDate(const char* objectName);

private:
    void Place(const QString& caption, QWidget* control, QWidget* buddy, bool wide);
    int ColumnLength(const char* column) const;

    QWidget* m_area;
    QGridLayout* m_layout;
    QString m_table;
    int m_perRow;
    int m_row = 0;
    int m_column = 0; // of captioned controls
};
