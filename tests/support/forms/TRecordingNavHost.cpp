#include "support/forms/TRecordingNavHost.h"

void TRecordingNavHost::AddNavEntry(QWidget* w, const QString& caption)
{
    entries.append({w, caption});
}

void TRecordingNavHost::RenameNavEntry(QWidget* w, const QString& caption)
{
    for (auto& e : entries)
        if (e.first == w)
            e.second = caption;
}

void TRecordingNavHost::RemoveNavEntry(QWidget* w)
{
    entries.removeIf([w](const QPair<QWidget*, QString>& e) { return e.first == w; });
}

QStringList TRecordingNavHost::Captions() const
{
    QStringList out;
    for (const auto& e : entries)
        out << e.second;
    return out;
}
