#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

class TDataSet;

enum class TFieldKind
{
    Integer,
    WideString,
    Memo,
    Date,
    DateTime,
    Float,
    Boolean,
    Blob
};

// One column of a data set: its description and typed access to the current row.
class TField
{
public:
    using CalcFunction = std::function<QVariant(const TDataSet& dataSet, int row)>;

    TField(TDataSet* dataSet, int index, TFieldKind kind, const QString& name)
        : m_dataSet(dataSet), m_index(index), m_kind(kind), m_name(name)
    {
    }

    TDataSet* DataSet() const { return m_dataSet; }
    int Index() const { return m_index; }
    TFieldKind Kind() const { return m_kind; }
    const QString& FieldName() const { return m_name; }
    int Size() const { return m_size; }
    void SetSize(int size) { m_size = size; }
    // The most characters the field takes from an edit box: the size of a text field, else 0
    // (no limit).
    int MaxLength() const { return m_kind == TFieldKind::WideString && m_size > 0 ? m_size : 0; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    // The caption shown for the column: the display label, or the column name without one.
    QString DisplayLabel() const { return m_label.isEmpty() ? m_name : m_label; }
    void SetDisplayLabel(const QString& label) { m_label = label; }
    // Declared by the store (persistent) or taken over from a statement's extra columns.
    bool Declared() const { return m_declared; }
    void SetDeclared(bool declared) { m_declared = declared; }
    // A grid that edits its rows leaves a read-only field as it is.
    bool ReadOnly() const { return m_readOnly; }
    // Numbers stand right-aligned; a text of figures (a rate "12.50%") can ask for it too.
    bool RightAligned() const { return m_rightAligned || m_kind == TFieldKind::Integer || m_kind == TFieldKind::Float; }
    void SetRightAligned(bool right) { m_rightAligned = right; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // A calculated field that shows the text of a key (a lookup): editing it in a grid writes
    // the chosen key into this field instead.
    const QString& LookupKeyField() const { return m_lookupKey; }
    void SetLookupKeyField(const QString& name) { m_lookupKey = name; }
    bool Calculated() const { return bool(m_calc); }
    void SetCalculation(CalcFunction calc) { m_calc = std::move(calc); }
    const CalcFunction& Calculation() const { return m_calc; }

    // The value in the current row (the edit buffer while editing).
    QVariant Value() const;
    void SetValue(const QVariant& value);
    void Clear() { SetValue(QVariant()); }
    bool IsNull() const;
    QString AsString() const;
    int AsInteger() const;
    double AsFloat() const;
    bool AsBoolean() const;
    QDate AsDate() const;
    QDateTime AsDateTime() const;
    QByteArray AsBytes() const;

    // The value converted to this field's kind (a null stays an invalid QVariant).
    QVariant Coerce(const QVariant& value) const { return Coerce(m_kind, value); }
    static QVariant Coerce(TFieldKind kind, const QVariant& value);
    // Amounts: a number field with decimals (0-4) shows that many, with thousands
    // separators ("3,333.33"), and an export writes it as a number in that format; -1 (the
    // default) shows the value as it is.
    int Decimals() const { return m_decimals; }
    void SetDecimals(int decimals) { m_decimals = decimals; }
    // The text a grid shows for a value of this field.
    QString DisplayText(const QVariant& value) const;
    // "3,333.33": a number with the decimals and thousands separators.
    static QString AmountText(double value, int decimals);

private:
    TDataSet* m_dataSet;
    int m_index;
    TFieldKind m_kind;
    QString m_name;
    QString m_label;
    int m_size = 0;
    bool m_visible = true;
    bool m_declared = true;
    bool m_readOnly = false;
    bool m_rightAligned = false;
    int m_decimals = -1;
    QString m_lookupKey;
    CalcFunction m_calc;
};
