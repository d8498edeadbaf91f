#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QWidget;

// The fields a window needs filled, in the order they are checked, each with the message
// shown when it is empty (blanks alone count as empty; a control without a text of its own
// is judged by its "value" property, null being empty).
class TRequiredFields
{
public:
    void Add(QWidget* field, const QString& message);
    // Shows the message of the first empty field and gives that field the focus; false then.
    bool Check() const;

private:
    QList<QPair<QWidget*, QString>> m_fields;
};
