#pragma once

#include "data/TQuerySet.h"
#include "personnel/REmployee.h"

// The employee table alone (recruitment and joining read and write persons through it).
class TEmployeeSet : public TQuerySet
{
public:
    TEmployeeSet();

    bool OpenById(int id);
    // The current row into the record, the photo read from its table.
    void ReadRecord(REmployee& employee) const;
    // Writes the record as a new or existing employee row; on success the record is read
    // back (new Id, photo).
    bool SaveRecord(REmployee& employee);
    // The same inside the caller's transaction: a failure raises TQmError (TRecordConflict
    // when the row changed elsewhere) and leaves the cache unchanged.
    void WriteRecord(REmployee& employee);
    // One person by key into the record; false when there is no such person.
    static bool FetchPerson(int id, REmployee& employee);
};
