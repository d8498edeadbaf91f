/*
 * Saves people through TEmponSet the way the profile editor does, or writes bare rows past it for
 * payroll tests.
 */
#include "support/SavedPeople.h"

#include "data/TDatabase.h"
#include "personnel/TEmponSet.h"

int SaveNewPerson(REmployee& person, REmpjoin& employment)
{
    TEmponSet set;
    REmpimgs images;
    // The key is read from person after the save, because SaveRecord assigns it there.
    return set.SaveRecord(person, employment, images) ? person.Id : -1;
}

bool ChangeSavedPerson(int id, const std::function<void(REmployee&, REmpjoin&)>& change)
{
    TEmponSet set;
    if (!set.OpenById(id))
        return false;
    set.FlushEdits();
    REmployee person;
    REmpjoin employment;
    REmpimgs images;
    // The saved records are read after the edits are flushed, so change starts from the stored
    // profile and the same images are saved back.
    set.ReadRecords(person, employment, images);
    change(person, employment);
    return set.SaveRecord(person, employment, images);
}

void InsertBarePerson(int id, const QString& name)
{
    TDatabase& db = AppDatabase();
    db.ExecSql(QStringLiteral("insert into employee(Id, Name) values (:Id, :Name)"),
               {{QStringLiteral("Id"), id}, {QStringLiteral("Name"), name}});
    // The employment row's code is A followed by the id, so id 12 gets A12.
    db.ExecSql(QStringLiteral("insert into empjoin(EmpId, Code) values (:Id, :Code)"),
               {{QStringLiteral("Id"), id}, {QStringLiteral("Code"), QStringLiteral("A%1").arg(id)}});
}
