#pragma once

#include <QString>
#include <functional>

// The message boxes every window shares. They go through the installed TMessageHandler.
void ShowInfo(const QString& text);
bool ConfirmDelete(const QString& name = QString());
bool ConfirmDeleteNamed(const QString& name);
// For an action whose module is not part of this version yet: says so plainly.
void ShowNotAvailable(const QString& feature);

class TQmError;
// Shows an error (nothing for a silent one); one with details (a database failure) shows
// them in the box's details section and writes them to the log (category qmhrm.failures).
void ShowError(const TQmError& error);

// Runs one user action: an error raised inside ends that action only and is shown, unless
// it is silent (its reason was shown already); any other exception is shown as an internal
// error. Returns false when the action failed. Windows reach it through ConnectGuarded.
bool Guarded(const std::function<void()>& action);
