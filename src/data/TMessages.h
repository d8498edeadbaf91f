#pragma once

#include <QString>

// The message boxes every window shares. They go through the installed TMessageHandler.
void ShowInfo(const QString& text);
bool ConfirmDelete(const QString& name = QString());
bool ConfirmDeleteNamed(const QString& name);
// For an action whose module is not part of this version yet: says so plainly.
void ShowNotAvailable(const QString& feature);
