#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// A named statement parameter (name without the colon) with its value.
struct TDBParameter
{
    QString Name;
    QVariant Value;
};

inline TDBParameter DBParam(const QString& name, const QVariant& value)
{
    return TDBParameter{name, value};
}

// A named parameter bound as a blob (pictures, report templates).
struct TxDBParameter
{
    QString Name;
    QByteArray Stream;
};

using TDBParameters = QList<TDBParameter>;
using TxDBParameters = QList<TxDBParameter>;
