#pragma once

#include "data/TRecordSet.h"

// Every operator but "sa", for the login list and the operator administration.
class TOperatorSet : public TRecordSet
{
public:
    explicit TOperatorSet(TDatabase* db = nullptr);

    TField* UserIdField;
    TField* PasswdField;
    TField* NameField;
    TField* ContactField;
    TField* NoteField;
    TField* RightsField;

    // A new operator needs a password; it is stored hashed.
    void AddOperator(const QString& loginId, const QString& password, const QString& rights, const QString& note,
                     const QString& contact, const QString& name);
    // An empty password leaves the stored one unchanged.
    void UpdateOperator(const QString& loginId, const QString& password, const QString& rights, const QString& note,
                        const QString& contact, const QString& name);
    void DeleteOperator(const QString& loginId);
    QStringList LoginIds() const;
};
