#pragma once

#include "data/TDBParameter.h"
#include "data/TQmClientDataSet.h"
#include "data/TWhereBuilder.h"

#include <QDate>
#include <QString>
#include <QVariant>

class TDatabase;

// A criteria record: one in-memory row, always being inserted, that the criteria controls
// of a list window are bound to. Subclasses add one field per criterion, call Reset last
// in their constructor and build their condition text in Conditions.
class TCustomWhere : public TQmClientDataSet
{
public:
    TCustomWhere();

    // Every criterion becomes empty.
    virtual void Reset();
    // Writes pending control input into the row.
    void FlushEdits();

    // The condition text for the store's base statement: " and ..." per set criterion.
    virtual QString Conditions(const TDatabase& db) const = 0;
    // The values of the placeholders the condition text names (":Today"), bound when the
    // store opens: dates compared as dates, never pasted into the text.
    virtual TDBParameters Parameters() const { return {}; }
    // What a store's list statement takes of criteria that may be absent: the pending input
    // written, then the condition text, and its parameters into *params when asked for.
    static QString ConditionsOf(TCustomWhere* criteria, const TDatabase& db, TDBParameters* params = nullptr);
    // How many rows of a list's tables ("from t, u where t.A=u.B") the criteria select, by
    // one count query.
    int CountIn(TDatabase& db, const QString& tables);

    QVariant Value(const QString& name) const;
    void SetValue(const QString& name, const QVariant& value);
    // As typed: a text of one space is a set criterion.
    QString Text(const QString& name) const { return Value(name).toString(); }
    int Int(const QString& name) const { return Value(name).toInt(); }
    QVariant Date(const QString& name) const { return Value(name); }
};
