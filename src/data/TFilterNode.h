#pragma once

// One node of a compiled filter: tells whether a stored row of its data set satisfies it.
// Nodes read the cells of their data set's columns directly, so a compiled filter is valid
// only while the data set keeps its fields.
class TFilterNode
{
public:
    virtual ~TFilterNode() = default;
    virtual bool Matches(int storedRow) const = 0;
};
