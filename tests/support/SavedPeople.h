#pragma once

#include "personnel/REmpjoin.h"
#include "personnel/REmployee.h"

#include <functional>

// People saved and changed through the profile store (TEmponSet) as the profile editor saves them, for tests
// that need people to act on.

// Saves a new person without images; the person's key, or -1 when the save was refused. The records get
// their keys as the store sets them.
int SaveNewPerson(REmployee& person, REmpjoin& employment);
// Reads the person's saved profile, lets change alter it and saves it; false when the person cannot be read
// or the save was refused.
bool ChangeSavedPerson(int id, const std::function<void(REmployee&, REmpjoin&)>& change);
// Writes person `id` of that name straight into the employee and empjoin tables, file number A<id>, past the
// stores: the least a payroll test needs of a person.
void InsertBarePerson(int id, const QString& name);
