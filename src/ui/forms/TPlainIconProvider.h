#pragma once

#include <QAbstractFileIconProvider>
#include <QIcon>

// Icons and type texts of the file dialogs, taken from the name alone. Qt's own provider
// opens files to learn their types (for the icon and the type column); on Linux closing any
// descriptor of a file drops every POSIX lock the process holds on it, so a dialog showing
// the folder of the SQLite database would silently release the database's locks. This one
// never opens a file: folders and files get the style's icons, the type comes from the suffix.
class TPlainIconProvider : public QAbstractFileIconProvider
{
public:
    TPlainIconProvider();

    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

private:
    QIcon m_folder;
    QIcon m_file;
    QIcon m_drive;
};
