#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TReportData;

// The text of a report object compiled against the data of one layout: literal text with
// embedded expressions in square brackets.
//
//   [d0.Name]            a field of data set d0 (field names in any letter case)
//   [u_Company]          a report variable
//   [Page#] [TotalPages#] [Date] [Time]
//   [Line#]              the row's number in its innermost group (in the report without groups)
//   [SUM(d0.Salary)] [AVG(...)] [MIN(...)] [MAX(...)] [COUNT()] [COUNT(d0.Field)]
//                        over the rows of the scope: the group in group bands, the page in
//                        the page footer, the whole report elsewhere
//   [FIELDS(d1)]         "caption：value" of every visible, non-empty field of d1's row
//   [[                   a literal "["
//
// A fault (a missing data set or field, an unknown variable, a malformed expression) prints
// the error marker in place and is described once in the problem list at compile time.
class TReportExpression
{
public:
    static const QString& ErrorMarker();
    // Printed for [TotalPages#] until the page count is known; the engine replaces it.
    static constexpr QChar kTotalPagesMarker = QChar(0xE000);

    // Where an evaluation happens.
    struct Scope
    {
        int page = 1;
        int masterSet = -1; // the data set the master band runs over
        int row = -1;       // the current row of that set (-1: its first row)
        int first = 0;      // aggregate range of the master set's rows: [first, end)
        int end = -1;       // -1: to the last row
        int line = 0;       // [Line#]
    };
    // Aggregates computed once per range.
    using Cache = QHash<QString, QVariant>;

    TReportExpression() = default;
    static TReportExpression Compile(const QString& text, const TReportData& data, QStringList* problems);

    const QString& Source() const { return m_source; }
    bool IsEmpty() const { return m_segments.isEmpty(); }
    bool IsConstant() const { return m_constant; }
    bool UsesTotalPages() const { return m_totalPages; }
    bool HasErrors() const { return m_errors; }

    // The text for the scope; `raw` receives the value itself when the text is exactly one
    // field or aggregate (for exports that keep numbers as numbers).
    QString Evaluate(const TReportData& data, const Scope& scope, Cache* cache, const QString& format,
                     QVariant* raw = nullptr) const;

private:
    enum class Type
    {
        Literal,
        Field,
        Variable,
        Page,
        TotalPages,
        Line,
        Date,
        Time,
        Aggregate,
        RowFields,
        Error
    };
    enum class Function
    {
        Sum,
        Avg,
        Min,
        Max,
        Count
    };
    struct Segment
    {
        Type type = Type::Literal;
        QString text;
        int dataSet = -1;
        int field = -1;
        Function function = Function::Count;
    };

    static Segment Parse(const QString& inner, const TReportData& data, QStringList* problems);
    QVariant Value(const Segment& s, const TReportData& data, const Scope& scope, Cache* cache) const;
    static QVariant Aggregate(const Segment& s, const TReportData& data, const Scope& scope, Cache* cache);

    QString m_source;
    QList<Segment> m_segments;
    bool m_constant = true;
    bool m_totalPages = false;
    bool m_errors = false;
};
