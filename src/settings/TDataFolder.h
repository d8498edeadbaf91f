#pragma once

#include <QString>

// Where cfg.ini and the embedded database live. Beside the program when its folder can be
// written (a build, a copied folder), as the program has always kept them; in the user's
// data folder ($XDG_DATA_HOME/qmhrm, ~/.local/share/qmhrm) when it cannot, or when the folder
// is an installed package's (it holds the file kPackageMarker, which even root never writes
// into). The user's folder is made at the first start and given a copy of the cfg.ini that
// ships beside the program. Pictures, help pages and the helper programs stay beside it.
class TDataFolder
{
public:
    static constexpr const char* kConfigFileName = "cfg.ini";
    static constexpr const char* kDatabaseFileName = "qmhrm.db";
    static constexpr const char* kPackageMarker = "installed-package";

    // The folder of cfg.ini for this process, decided by Choose at the first call.
    static QString ConfigFolder();
    // True when ConfigFolder is the program's own folder.
    static bool BesideProgram();
    // What went wrong making or seeding the user's folder at the decision; empty when nothing.
    static QString SetupError();
    // The embedded database's file: beside the program the database layer's own file (named
    // after the program, which creates it), in the user's folder kDatabaseFileName, created
    // empty here when missing; the schema fills an empty file when it is connected.
    static QString EmbeddedDatabase();

    // The user's data folder of the project, the same for each of its programs.
    static QString UserFolder();
    // True when the program keeps its data in programFolder: the folder exists, holds no
    // package marker, and may be written, by this user and by its permission bits (root may
    // write anywhere, but a folder nobody may write is left alone).
    static bool KeepsDataBeside(const QString& programFolder);
    // The decision: programFolder when KeepsDataBeside, else userFolder, made when missing and
    // given a copy of programFolder's cfg.ini (readable and writable by its owner only) when
    // it has none. error tells what could not be done; the folder is returned all the same.
    static QString Choose(const QString& programFolder, const QString& userFolder, QString& error);
};
