#pragma once

#include "exchange/TWorkbookReader.h"
#include "exchange/TWorkbookSheet.h"
#include "exchange/TZipArchive.h"

#include <QHash>

class QXmlStreamReader;

// Reads the worksheets of an .xlsx held in memory: the sheet list of the workbook entry and
// its relationships, shared strings (rich-text runs joined, phonetic runs left out), the
// styles that make numbers dates, both date systems, cached formula results, sparse cells.
class TXlsxReader
{
public:
    // Raises TQmError naming fileName when the content is no workbook or is damaged.
    // control (may be null) follows the read and can stop it (TWorkbookReader::TControl).
    static QList<TWorkbookSheet> Read(const QString& fileName, const QByteArray& content,
                                      TWorkbookReader::TControl* control = nullptr);

    // The date (a QDate, or a QDateTime when it has a time of day) of a serial day number
    // of the 1900 or the 1904 date system; a null QVariant outside the years 1900 to 9999.
    static QVariant DateFromSerial(double serial, bool date1904);
    // Whether a number format code shows a date or a time (y, m, d, h, s outside quoted
    // text, escapes and bracketed colours, conditions and locales; [h] elapsed time counts).
    static bool IsDateFormat(QStringView code);
    // Whether a built-in number format (no code of its own in the workbook) is a date or time.
    static bool IsBuiltinDateFormat(int numFmtId);

private:
    struct TRelation
    {
        QString Type;
        QString Target;
    };

    TXlsxReader(QString fileName, TWorkbookReader::TControl* control);
    QList<TWorkbookSheet> ReadWorkbook(const QByteArray& content);
    QByteArray Entry(const QString& name);
    QHash<QString, TRelation> Relations(const QString& entryName);
    void ReadSharedStrings(const QString& entryName);
    void ReadStyles(const QString& entryName);
    // part and parts: which of the workbook's sheets this is, for the progress.
    TWorkbookSheet ReadSheet(const QString& sheetName, const QString& entryName, int part, int parts);
    QVariant CellValue(QStringView type, int style, const QString& value, const QString& inlineText,
                       QStringView ref) const;
    void CheckXml(const QXmlStreamReader& xml, const QString& entryName) const;

    QString m_fileName;
    TWorkbookReader::TControl* m_control;
    TZipArchive m_archive;
    QStringList m_sharedStrings;
    // Per cell format (the s attribute of a cell): whether its numbers are dates.
    QList<bool> m_dateStyles;
    bool m_date1904 = false;
};
