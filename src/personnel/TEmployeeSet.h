#pragma once

#include "data/TQuerySet.h"
#include "personnel/REmployee.h"

// The employee table alone (recruitment and joining read and write persons through it).
class TEmployeeSet : public TQuerySet
{
public:
    TEmployeeSet();

    bool OpenById(int id);
    // Writes the record as a new or existing employee row; on success the record is read
    // back (new Id, photo).
    bool SaveRecord(REmployee& employee);
};
