#pragma once

#include <QString>

// One reminder of the reminder strip: Check counts what needs attention and, when there is
// any, sets Text and answers true; OpenList opens the list of those records.
class THintObject
{
public:
    virtual ~THintObject() = default;

    QString Text;

    virtual bool Check() { return false; }
    virtual void OpenList() = 0;
};
