#pragma once

#include "data/TQmClientDataSet.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDataSet;

// The files an export can write. Every text format has CR LF line ends.
enum class TExportFormat
{
    Text,      // tab-separated text (.txt)
    ExcelText, // the same tab-separated text under an .xls name
    Html,      // one HTML table (.html)
    Csv,       // comma-separated text (.csv)
    Xlsx,      // an Excel workbook with number, date and text cells (.xlsx)
};

// The encoding of the text formats: UTF-8 with a byte-order mark, which spreadsheet programs
// recognise and which holds every character (𠀀 and others outside GBK among them), or
// GB 18030 for programs that read only the national encoding (it holds every character too).
enum class TTextEncoding
{
    Utf8WithBom,
    Gb18030,
};

// Writes chosen fields of a data set, every row, into a file: a title row of the fields'
// display labels, then one row per record with each value as the grids show it (dates as
// yyyy-MM-dd), except that separated text writes amounts without thousands separators
// (3333.33) so that they read back as numbers, and a workbook holds numbers and dates as
// typed cells. The data set's current row is not moved.
//
// A file is written under a temporary name in the target's folder and takes the target's
// name only when complete: an export that fails or is stopped leaves an earlier file of that
// name as it was and nothing half-written beside it.
class TDataExporter
{
public:
    explicit TDataExporter(const TDataSet& dataSet);

    // The fields written, by index, in this order. Empty (the default) means the visible
    // fields in field order.
    void SetFields(const QList<int>& fields);
    QList<int> Fields() const;
    QStringList Titles() const;

    // Called with (steps in all, steps done) before the first row, every ProgressStep() rows
    // and at the end: a step per row, and for a workbook as many steps again for its
    // compression, during which the calls go on about every 100 ms. A callback may stop the
    // export by throwing (TQmError::Abort for a user's cancel); the exception leaves Write
    // after the temporary file is removed.
    TCalcProgressEvent OnProgress;
    int ProgressStep() const { return m_progressStep; }
    void SetProgressStep(int rows) { m_progressStep = rows > 0 ? rows : 1; }

    // The encoding of the text formats (UTF-8 with a byte-order mark unless set).
    void SetEncoding(TTextEncoding encoding) { m_encoding = encoding; }
    TTextEncoding Encoding() const { return m_encoding; }

    // Writes every row in the format; raises TQmError with a message for the user when the
    // file cannot be written.
    void Write(TExportFormat format, const QString& fileName);

    // The pieces of the text formats.
    static QString EscapeHtml(const QString& text);
    // A field of separated text: quoted, inner quotes doubled, when it holds the separator, a
    // quote, CR or LF (RFC 4180); otherwise as it is.
    static QString QuoteField(const QString& text, QChar separator);
    // A cell of separated text that a spreadsheet would run as a formula (=, +, - or @ at the
    // start, followed by anything but a number) with an apostrophe in front, as spreadsheet
    // programs mark text; any other text as it is.
    static QString NeutraliseFormula(const QString& text);
    // The file name with its extension replaced by (or, without one, extended with) suffix.
    static QString ChangeFileExt(const QString& fileName, const QString& suffix);
    // What the user is told when a file cannot be written.
    static QString WriteErrorText(const QString& fileName);

private:
    // The value as the grids show it; with plainNumbers an amount has no thousands separators.
    QString CellText(int row, int field, bool plainNumbers = false) const;
    void ReportProgress(int steps, int position) const;
    void WriteSeparated(const QString& fileName, QChar separator, bool separatorAfterLast);
    void WriteHtml(const QString& fileName);
    void WriteXlsx(const QString& fileName);

    const TDataSet& m_dataSet;
    QList<int> m_fields;
    int m_progressStep = 500;
    TTextEncoding m_encoding = TTextEncoding::Utf8WithBom;
};
