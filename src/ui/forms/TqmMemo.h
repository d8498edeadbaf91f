#pragma once

#include <QPlainTextEdit>

// The program's multi-line box: aqua while it has the focus (yellow when read-only);
// Enter stays a line break.
class TqmMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TqmMemo(QWidget* parent = nullptr);
};
