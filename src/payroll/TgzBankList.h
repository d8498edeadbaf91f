#pragma once

#include "data/TQuerySet.h"
#include "exchange/TDataExporter.h"

#include <QString>
#include <QStringList>

// "代发工资清单": what a bank needs to pay one salary set's month: per employee of the set's
// sheet in that month 姓名, 身份证号, 工资帐号 and 实发 (the net pay rounded to the fen, 0 when
// empty), in the order of the employees' file numbers. Everyone on the sheet is listed, also
// those without an account number, so that the count and total agree with the sheet.
class TgzBankList : public TQuerySet
{
public:
    explicit TgzBankList(TDatabase* db = nullptr);

    // Reads the rows; refuses (TQmError) a set or a month that does not exist.
    int Open(int accountId, int year, int month);
    // The names of those listed without an account number.
    QStringList WithoutAccount() const;
    double Total() const { return double(m_totalFen) / 100.0; }
    int Count() const { return RecordCount(); }

    // The rows and a total line (姓名 "合计 N 人", 实发 the total): the workbook with the
    // pay as amount cells and the numbers as text cells, so identity and account numbers stay
    // as written; the CSV as the program writes every CSV (GBK, for Excel on a Chinese
    // system) for systems that read text. A spreadsheet opening the CSV reads long numbers
    // as numbers: the workbook is the file to open there.
    void WriteXlsx(const QString& fileName) const;
    void WriteCsv(const QString& fileName) const;

private:
    void Write(TExportFormat format, const QString& fileName) const;

    qint64 m_totalFen = 0;
};
