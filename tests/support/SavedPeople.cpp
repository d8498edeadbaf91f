#include "support/SavedPeople.h"

#include "personnel/TEmponSet.h"

int SaveNewPerson(REmployee& person, REmpjoin& employment)
{
    TEmponSet set;
    REmpimgs images;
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
    set.ReadRecords(person, employment, images);
    change(person, employment);
    return set.SaveRecord(person, employment, images);
}
