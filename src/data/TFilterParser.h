#pragma once

#include "data/TFilterNode.h"

#include <QString>
#include <memory>

class TDataSet;

// The filter language of the data sets, as the filter dialog writes it:
//
//   Name like '%张%' or (Age >= 30 and Birthday < '1980-01-01') and Sex <> '男'
//
// - conditions: a field name (letter case ignored; [Name] for an odd name), an operator and
//   a value: = <> < > <= >= (also !=), like and not like with "%" for any run and "_" for
//   one character ("[%]", "[_]", "[[]" for the character itself), is null and is not null (= null and <> null mean the
//   same);
// - values: texts in single quotes ('it''s': a doubled quote is one quote), numbers,
//   dates as 'yyyy-MM-dd' (or #yyyy-MM-dd#), date-times as 'yyyy-MM-dd hh:mm:ss', Boolean
//   fields against 0/1 or True/False;
// - conditions joined by and / or (and binds closer), grouped by brackets (at most 200
//   levels inside one another).
//
// Texts compare without regard to letter case for = <> and like (as the databases do), and
// in Chinese collation for < > <= >=. A condition on a null cell is false, whatever the
// operator (not like and <> included), except is null.
class TFilterParser
{
public:
    // Compiles a filter text against the fields of a data set. An empty (or blank) text
    // gives no node: every row matches. A malformed text raises TQmError with a Chinese
    // message naming the fault and where it is.
    static std::unique_ptr<TFilterNode> Compile(const QString& text, const TDataSet& dataSet);
};
