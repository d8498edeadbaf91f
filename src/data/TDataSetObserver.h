#pragma once

// Told of every change of a data set, so that a view or a bound control follows it.
class TDataSetObserver
{
public:
    virtual ~TDataSetObserver() = default;
    virtual void DataSetAboutToReset() {}
    virtual void DataSetReset() {}
    virtual void RowAboutToBeInserted(int /*row*/) {}
    virtual void RowInserted(int /*row*/) {}
    virtual void RowAboutToBeRemoved(int /*row*/) {}
    virtual void RowRemoved(int /*row*/) {}
    virtual void RowChanged(int /*row*/) {}
    virtual void CurrentChanged(int /*row*/) {}
    // A value of the current row or of the edit buffer was set through its field; -1: the
    // edit buffer was started empty or dropped, so every field may show another value.
    virtual void CurrentValueChanged(int /*field*/) {}
    // Bound controls write their pending input into the current row.
    virtual void FlushRequested() {}
    // The data set is being destroyed.
    virtual void DataSetDestroyed() {}
};
