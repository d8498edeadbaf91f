#pragma once

#include "data/TDataSetObserver.h"

#include <QString>
#include <QVariant>
#include <functional>

class TDataSet;
class TField;

// Binds a control to one field of a data set's current row. The control is shown the
// field's value whenever the row or the value changes, and its input is written back
// into the field when it asks (editing finished) and when the data set asks for pending
// input (FlushEdits). Values the link writes itself are not shown back to the control.
class TFieldLink : private TDataSetObserver
{
public:
    using ShowFunction = std::function<void(const QVariant& value)>;
    // The control's input as a value for the field; raises TQmError when it does not convert.
    using InputFunction = std::function<QVariant(const TField& field)>;

    TFieldLink(ShowFunction show, InputFunction input);
    ~TFieldLink() override;
    TFieldLink(const TFieldLink&) = delete;
    TFieldLink& operator=(const TFieldLink&) = delete;

    // Binds to the named field (TQmError when there is none) and shows its value;
    // a null data set unbinds.
    void Bind(TDataSet* dataSet, const QString& fieldName);
    TDataSet* DataSet() const { return m_dataSet; }
    TField* Field() const;

    // Writes the control's input into the field when it differs from the field's value:
    // a browsing data set goes into editing first (appending a row when it has none).
    void Write();
    // Write for the control's own events (editing finished): an error is shown, not raised.
    void WriteOrShow();

private:
    void Refresh();
    void DataSetReset() override { Refresh(); }
    void CurrentChanged(int) override { Refresh(); }
    void RowChanged(int row) override;
    void CurrentValueChanged(int field) override;
    void FlushRequested() override { Write(); }
    void DataSetDestroyed() override;

    ShowFunction m_show;
    InputFunction m_input;
    TDataSet* m_dataSet = nullptr;
    QString m_fieldName;
    bool m_writing = false;
};
