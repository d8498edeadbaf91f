#pragma once

#include "data/TQmError.h"

#include <QString>

// The error text a call raises, or an empty text when it raises none.
template <typename F> QString ErrorOf(F call)
{
    try {
        call();
    } catch (const TQmError& error) {
        return error.Message();
    }
    return QString();
}
