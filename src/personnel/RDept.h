#pragma once

#include <QString>

// The department a picker hands to its caller.
struct RDept
{
    QString Code;    // empty for the root node "部门机构"
    QString Caption; // the node caption: code, hyphen, name ("0102-财务部")
    QString Path;    // the department's full name ("\\总部\财务部")
};
