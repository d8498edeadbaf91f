#pragma once

#include <QString>

class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class TqmComboBox;

// Lays out an edit window's labelled fields in a grid, a few pairs to a row, and makes the
// usual controls with their object names and the lengths their columns take.
class TFormGrid
{
public:
    explicit TFormGrid(QWidget* area, int pairsPerRow = 2);

    // A labelled field in the next free place; a wide one takes a row of its own.
    void Add(const QString& label, QWidget* field, bool wide = false);

    QLineEdit* Line(const char* objectName, int maxLength = 0, bool readOnly = false);
    // An editable drop-down offering the choices (a pick list).
    TqmComboBox* Choice(const char* objectName, const QStringList& choices, int maxLength = 0);
    QPlainTextEdit* Memo(const char* objectName);

private:
    QWidget* m_area;
    QGridLayout* m_layout;
    int m_pairsPerRow;
    int m_row = 0;
    int m_column = 0; // of pairs
};
