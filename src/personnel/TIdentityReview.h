#pragma once

#include "personnel/REmployee.h"

#include <QString>

// What an editor asks about a person's 身份证号 before the person is saved: a number that
// cannot be valid (saved only when the user says so), the 15-digit form (stored in its
// 18-character form), an empty 出生日期 or 性别 (filled from the number), one that
// disagrees with the number (the user chooses which stays), and a number another person
// holds already (saved only when the user says so).
class TIdentityReview
{
public:
    // Reviews e.IdCode and the fields it carries, changing e as the user agrees. False when
    // the user declined: the save does not go ahead and the editor stays as typed.
    static bool Review(REmployee& e);
    // The name of another person (not empId) holding the number in either form, "" when none.
    static QString HolderOf(const QString& number, int empId);
};
