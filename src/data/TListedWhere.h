#pragma once

#include "data/TCustomWhere.h"

#include <initializer_list>
#include <vector>

// A criteria record whose criteria are each written once: the field the criteria controls are
// bound to (a range's two fields, name1 from and name2 to) with the condition it puts on a
// column of the list statement. Fields are added, and conditions made, in the order listed.
class TListedWhere : public TCustomWhere
{
public:
    QString Conditions(const TDatabase& db) const override;

protected:
    enum class Match
    {
        Key,        // an integer, set when above 0: column=value
        Contains,   // a text: the column contains it
        StartsWith, // a text: the column starts with it
        Equals,     // a text: the column is it
        DateRange,  // two dates: the column from the first to the second
        IntRange,   // two integers compared as numbers
        FloatRange, // two numbers with decimals
    };
    // A criterion's field(s) made by AddField, without a definition size.
    static constexpr int kPlainField = -2;

    struct Criterion
    {
        Match match;
        const char* name;
        const char* column;
        int size = 0; // the definition size of AddFieldDef, or kPlainField
        const char* caption = nullptr;
        const char* toCaption = nullptr; // a range's second field
    };

    // Adds the criteria's fields and remembers their conditions; call Reset after the last field.
    void List(std::initializer_list<Criterion> criteria);
    // Conditions beyond the listed ones, made after them (an expiry state).
    virtual void AddMoreConditions(TWhereBuilder& where) const {}

private:
    void AddCriterionField(const Criterion& criterion, TFieldKind kind, const QString& name, const char* caption);

    std::vector<Criterion> m_criteria;
};
