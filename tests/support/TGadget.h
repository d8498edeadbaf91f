#pragma once

#include "data/TCustomWhere.h"
#include "data/TEntitySet.h"

#include <QDate>
#include <QVariant>

// A small entity with the shapes of the real ones (a key, texts, a date, a number, a flag),
// for the tests of the patterns every module builds on.
struct RGadget
{
    int Id = 0;
    QString Name;
    QString Kind;
    QVariant Made; // date or null
    double Price = 0;
    bool Active = false;
    int RowVer = 0; // the version read: a save names it
};

class TGadgetWhere : public TCustomWhere
{
public:
    TGadgetWhere();
    QString Conditions(const TDatabase& db) const override;
};

class TGadgetSet : public TEntitySet<TGadgetSet, RGadget>
{
public:
    TGadgetSet();
    QString TableName() const override { return QStringLiteral("gadget"); }
    QString BaseSql() const override { return QStringLiteral("select g.* from gadget g where 1=1 %s"); }
    QString KeyExpression() const override { return QStringLiteral("g.Id"); }
    QString UpdateSql() const override;
    QString InsertSql() const override;
    void ReadRecord(RGadget& r) const override;
    void WriteRecord(const RGadget& r) override;

    // Creates table gadget on AppDatabase with the rows 1, 2, 3, 4 and 7.
    static void CreateTable();
    static void Insert(int id, const QString& name, const QString& kind, const QDate& made);
    // The stored rows of table gadget that meet the condition (a "where ..." text; none: all).
    static int StoredCount(const QString& where = QString());
};
