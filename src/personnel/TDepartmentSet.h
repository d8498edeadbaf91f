#pragma once

#include "data/TDBParameter.h"
#include "data/TQmClientDataSet.h"

#include <QHash>
#include <QString>

class TDatabase;

// Every department of table department in code order, with the position of each one's
// parent (FatherIdx) and its full name (Path). Codes have two digits per level: the parent
// of a code is the code less its last two characters. Lookups by code go through a hash
// that LoadAll rebuilds, so record sets of any size can show names and paths cheaply.
class TDepartmentSet : public TQmClientDataSet
{
public:
    // On AppDatabase unless another connection is given (tests of two workstations).
    explicit TDepartmentSet(TDatabase* db = nullptr);

    static constexpr int kNameSize = 30;
    static constexpr int kMaxChildren = 100; // suffixes 00 to 99

    TField* CodeFld() const { return m_code; }
    TField* NameFld() const { return m_name; }
    TField* NoteFld() const { return m_note; }
    TField* FatherIndexFld() const { return m_fatherIdx; }
    TField* PathFld() const { return m_path; }

    // Reloads every department and recomputes FatherIdx and Path; the cursor ends on the
    // first row.
    void LoadAll();
    // The path of the department with that code; empty when there is none.
    QString PathOf(const QString& code) const;
    QString NameOf(const QString& code) const;
    bool Contains(const QString& code) const { return m_byCode.contains(code); }

    // Creates a department under the parent (empty: a top-level one) with the next free
    // two-digit suffix and returns its code. The suffix is read and the row inserted under
    // the department table's key lock, so two workstations never receive the same code.
    // Refused with a message when the parent's suffixes are used up to 99 or the parent
    // no longer exists.
    QString AddChild(const QString& parentCode, const QString& name);
    // New name; the remark is cleared.
    void Rename(const QString& code, const QString& name);
    // Removes the department and every department below it. Refused with a message, and
    // nothing deleted, while any row refers to one of their codes (employment records of
    // on-job and departed people, dimissions, reinstatements, post moves, pay months); the
    // message names how many people those rows are. The check and the delete run in one
    // transaction under the department table's key lock. A database error is a message too.
    void DeleteBranch(const QString& code);

    // The parent's code: the code less its last two characters (empty for a top level).
    static QString ParentCode(const QString& code);

private:
    struct Entry
    {
        QString name;
        QString path;
        int version = 0; // RowVer as read: a rename names it
    };
    static QString CheckedName(const QString& name);
    // How many people rows refer to by a department code matching the pattern :Branch.
    int PeopleInBranch(const TDBParameters& branch) const;

    TDatabase* m_db;
    TField* m_code;
    TField* m_name;
    TField* m_note;
    TField* m_fatherIdx;
    TField* m_path;
    QHash<QString, Entry> m_byCode;
};

// The departments every window shares; filled at start-up and by every tree rebuild.
TDepartmentSet& Departments();
