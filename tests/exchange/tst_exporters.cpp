// Exports read back the way another program would read them: workbooks unzipped by an
// independent tool (Python's zipfile) and their XML parsed, text files decoded from UTF-8
// after their byte-order mark (or from GB 18030) and split by an RFC 4180 reader, HTML cells
// taken apart and unescaped.
//
// Not QuaZip: its own copy of the minizip functions, exported under the same names as the
// system minizip that libxlsxwriter calls, would take their place in this process.
#include "data/TQmClientDataSet.h"
#include "data/TQmError.h"
#include "data/TextUtils.h"
#include "exchange/TDataExporter.h"
#include "support/DataSetRows.h"
#include "support/TestBytes.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>
#include <QXmlStreamReader>
#include <cmath>

// Registered so that these enums can travel in QTest data columns and QVariants.
Q_DECLARE_METATYPE(TExportFormat)
Q_DECLARE_METATYPE(TFieldKind)
Q_DECLARE_METATYPE(TTextEncoding)

namespace {

using TTable = QList<QStringList>;

// Titles of the five visible fields that Fill adds, in field order. Titles() of an exporter with
// no chosen fields must equal this list.
const QStringList kTitles = {QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("出生日期"),
                             QStringLiteral("工资"), QStringLiteral("备注")};

// Code, name, birthday, salary, note; a hidden key after them.
void Fill(TQmClientDataSet& set, bool withRows)
{
    // The third argument is true for the five shown fields.
    set.AddField(TFieldKind::WideString, QStringLiteral("Code"), true, QStringLiteral("编号"));
    set.AddField(TFieldKind::WideString, QStringLiteral("Name"), true, QStringLiteral("姓名"));
    set.AddField(TFieldKind::Date, QStringLiteral("Birthday"), true, QStringLiteral("出生日期"));
    set.AddField(TFieldKind::Float, QStringLiteral("Salary"), true, QStringLiteral("工资"));
    set.AddField(TFieldKind::Memo, QStringLiteral("Note"), true, QStringLiteral("备注"));
    // Id is the one field added with false, the hidden one, and only SetFields by index 5 brings
    // it into an export.
    set.AddField(TFieldKind::Integer, QStringLiteral("Id"), false, QStringLiteral("序号"));
    // Every field is added before CreateDataSet, and rows come only after it.
    set.CreateDataSet();
    if (!withRows)
        return;
    // The rows hold what a writer must escape or keep: leading zeros, a comma, quotes, markup, CR
    // LF, a tab and a bare LF, a null date, a zero and a negative amount.
    const QList<QVariantList> rows = {
        {QStringLiteral("007"), QStringLiteral("张三"), QDate(1980, 5, 6), 3500.5,
         QStringLiteral("A & B <b>粗</b> \"引\""), 1},
        {QStringLiteral("0100"), QStringLiteral("李,四"), QVariant(), 0.0, QStringLiteral("第一行\r\n第二行"), 2},
        {QStringLiteral("00"), QStringLiteral("O'Neil \"Big\""), QDate(2001, 12, 31), -12.25,
         QStringLiteral("tab\there;\nend"), 3},
    };
    AppendRows(set.DataSet(), rows);
}

// The table each format should read back. Dates appear as yyyy-MM-dd and a null as an empty cell.
// 3500.5 and 0.0 appear as 3500.5 and 0, because Salary has no decimals set. There is no Id
// column.
TTable Expected(bool withRows)
{
    TTable table{kTitles};
    if (withRows) {
        table << QStringList{QStringLiteral("007"), QStringLiteral("张三"), QStringLiteral("1980-05-06"),
                             QStringLiteral("3500.5"), QStringLiteral("A & B <b>粗</b> \"引\"")}
              << QStringList{QStringLiteral("0100"), QStringLiteral("李,四"), QString(), QStringLiteral("0"),
                             QStringLiteral("第一行\r\n第二行")}
              << QStringList{QStringLiteral("00"), QStringLiteral("O'Neil \"Big\""), QStringLiteral("2001-12-31"),
                             QStringLiteral("-12.25"), QStringLiteral("tab\there;\nend")};
    }
    return table;
}

// Separated text as RFC 4180 describes it: a field that begins with a quote runs to the
// closing quote ("" inside stands for one quote); outside quotes a separator ends a field and
// CR LF, CR or LF ends a record.
TTable ReadSeparated(const QString& text, QChar separator)
{
    TTable table;
    QStringList record;
    QString field;
    // quoted holds between an opening quote and its closing one. atFieldStart holds until the
    // field has its first character, because only a quote in that place opens quoting.
    bool quoted = false;
    bool atFieldStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes, two quotes are one literal quote and i skips the second: the field
            // "a""b" reads as a"b.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                // A lone quote closes quoting. Characters after it, up to the next separator, are
                // still added to the field by the last branch.
                quoted = false;
            } else {
                field += c;
            }
            // Separators and line ends met inside quotes are kept, so a value holding CR LF stays
            // one field.
            continue;
        }
        // A quote after the field's first character does not open quoting; it falls to the last
        // branch and is kept.
        if (c == QLatin1Char('"') && atFieldStart) {
            quoted = true;
            atFieldStart = false;
        } else if (c == separator) {
            record << field;
            field.clear();
            atFieldStart = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF ends one record, not two; a lone CR or a lone LF also ends a record.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            record << field;
            table << record;
            record.clear();
            field.clear();
            atFieldStart = true;
        } else {
            field += c;
            atFieldStart = false;
        }
    }
    // Keeps a last record that has no line break after it. A text ending in CR LF has already
    // cleared both, so no empty record is added.
    if (!field.isEmpty() || !record.isEmpty())
        table << (record << field);
    return table;
}

QString UnescapeHtml(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    // &amp; is replaced last, so an escaped entity such as &amp;lt; turns into &lt; and not into
    // <.
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// The rows and cells of the exported table. Cell contents must carry no markup of their own.
TTable ReadHtmlTable(const QString& html)
{
    // The patterns follow the exporter's layout: CR LF after each closing tag, and each cell with
    // nowrap, with or without the text number format. The lazy .*? ends each match at the first
    // closing tag.
    static const QRegularExpression rowPattern(QStringLiteral("<tr>\r\n(.*?)</tr>\r\n"),
                                               QRegularExpression::DotMatchesEverythingOption);
    // The four backslashes in the literal become \\@ in the pattern, which matches the single
    // backslash before @ in the file.
    static const QRegularExpression cellPattern(
        QStringLiteral("<td nowrap(?: style=\"mso-number-format:'\\\\@'\")?>(.*?)</td>\r\n"),
        QRegularExpression::DotMatchesEverythingOption);
    TTable table;
    for (const auto& row : rowPattern.globalMatch(html)) {
        QStringList cells;
        for (const auto& cell : cellPattern.globalMatch(row.captured(1))) {
            const QString raw = cell.captured(1);
            // A raw <, > or quote in a cell means markup went out unescaped. The whole table is
            // then replaced by one message, so the comparison fails and shows the cell.
            if (raw.contains(QLatin1Char('<')) || raw.contains(QLatin1Char('>')) || raw.contains(QLatin1Char('"')))
                return {{QStringLiteral("unescaped markup: ") + raw}};
            cells << UnescapeHtml(raw);
        }
        table << cells;
    }
    return table;
}

// A spreadsheet's escape of control characters: _x000D_ stands for CR.
QString DecodeXlsxText(const QString& text)
{
    // Each _xHHHH_ becomes the character with that hex code, so _x0009_ gives a tab (code 9). The
    // text between matches is copied from last up to the start of the match.
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype last = 0;
    for (const auto& m : escape.globalMatch(text)) {
        out += text.mid(last, m.capturedStart() - last);
        out += QChar(m.captured(1).toUShort(nullptr, 16));
        last = m.capturedEnd();
    }
    return out + text.mid(last);
}

// One member of a zip archive; empty when there is no such member.
QByteArray ZipEntry(const QString& archive, const QString& name)
{
    // python3 must be on the path. The archive and member names go in as arguments instead of into
    // the script text, so paths need no quoting.
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, zipfile\n"
                                 "z = zipfile.ZipFile(sys.argv[1])\n"
                                 "if sys.argv[2] in z.namelist(): sys.stdout.buffer.write(z.read(sys.argv[2]))\n"),
                  archive, name});
    // A process that does not start, or that exits with a code other than 0, gives an empty array,
    // the same as a missing member. -1 waits with no time limit.
    if (!python.waitForFinished(-1) || python.exitCode() != 0)
        return QByteArray();
    return python.readAllStandardOutput();
}

// The text inside an element (all its <t> pieces for a rich or inline string).
QString ElementText(QXmlStreamReader& xml)
{
    // Called with the reader on a start element. end holds that element's name, so the loop joins
    // every <t> or <v> inside it and stops at the matching end tag.
    QString text;
    const QString end = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && (xml.name() == QLatin1String("t") || xml.name() == QLatin1String("v")))
            text += xml.readElementText();
        else if (xml.isEndElement() && xml.name() == end)
            break;
    }
    // Escapes are decoded after the pieces are joined.
    return DecodeXlsxText(text);
}

// A written cell: "number" or "text", its style's number format, and its value; a number
// in a date format is read as the date (and time) it counts.
struct TXlsxCell
{
    // number or text, as ReadXlsx sets it.
    QString type;
    // The number format code of the cell's style; "none" when the style index lies past the list
    // of cellXfs.
    QString format;
    QString value;
};

struct TWorkbookContent
{
    // Sheet row n is entry n - 1, and each row is padded with empty texts up to its last written
    // column.
    TTable table;
    // By reference, such as "B2".
    QHash<QString, TXlsxCell> cells;
    // The number format of each column (from 1) that has one.
    QHash<int, QString> columnFormats;
};

// A spreadsheet's date serial as text: days since 1899-12-30 (right from March 1900 on) and
// the time of day as the fraction.
QString SheetDateText(double serial)
{
    // For 45000.75: days is 45000 and seconds is qRound(0.75 × 86400) = 64800, so 18:00:00 is
    // added to the date. A whole serial has 0 seconds and prints the date alone.
    const double days = std::floor(serial);
    // qRound takes up the floating error of the fraction, so 8:30:15 comes back as 30615 seconds
    // and not as one second less.
    const int seconds = qRound((serial - days) * 86400);
    const QDateTime at(QDate(1899, 12, 30).addDays(qint64(days)), QTime(0, 0).addSecs(seconds));
    return at.toString(seconds ? QStringLiteral("yyyy-MM-dd hh:mm:ss") : QStringLiteral("yyyy-MM-dd"));
}

TWorkbookContent ReadXlsx(const QString& path)
{
    TWorkbookContent book;

    // Shared strings in file order, so the index in a cell of type s picks its text. With no
    // sharedStrings member the list stays empty.
    QStringList shared;
    QXmlStreamReader strings(ZipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd()) {
        strings.readNext();
        if (strings.isStartElement() && strings.name() == QLatin1String("si"))
            shared << ElementText(strings);
    }

    // Number formats by id: the workbook's own, and the built-in ones that matter here.
    QHash<int, QString> formatCodes{{0, QStringLiteral("General")}, {49, QStringLiteral("@")}};
    // Format codes indexed by the position of each xf in cellXfs, which is what a cell's s
    // attribute counts. An id not in formatCodes gives "?".
    QStringList styleFormats;
    QXmlStreamReader styles(ZipEntry(path, QStringLiteral("xl/styles.xml")));
    // Only xf entries inside cellXfs count. cellStyleXfs holds xf elements too, and they would
    // shift the indices.
    bool inCellXfs = false;
    while (!styles.atEnd()) {
        styles.readNext();
        const QXmlStreamAttributes a = styles.attributes();
        // The numFmts list comes before cellXfs in styles.xml, so custom codes are already in
        // formatCodes when the xf entries look them up.
        if (styles.isStartElement() && styles.name() == QLatin1String("numFmt"))
            formatCodes.insert(a.value(QLatin1String("numFmtId")).toInt(),
                               a.value(QLatin1String("formatCode")).toString());
        else if (styles.isStartElement() && styles.name() == QLatin1String("cellXfs"))
            inCellXfs = true;
        else if (styles.isEndElement() && styles.name() == QLatin1String("cellXfs"))
            inCellXfs = false;
        else if (inCellXfs && styles.isStartElement() && styles.name() == QLatin1String("xf"))
            styleFormats << formatCodes.value(a.value(QLatin1String("numFmtId")).toInt(), QStringLiteral("?"));
    }

    QXmlStreamReader sheet(ZipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    // Only references of capital letters and then digits, like B2, are split into column and row.
    static const QRegularExpression ref(QStringLiteral("^([A-Z]+)([0-9]+)$"));
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        const QXmlStreamAttributes a = sheet.attributes();
        // A missing style is the first, General.
        const QLatin1String styleAttribute(sheet.name() == QLatin1String("col") ? "style" : "s");
        const QString format = styleFormats.value(a.value(styleAttribute).toInt(), QStringLiteral("none"));
        if (sheet.name() == QLatin1String("col")) {
            // A col element spans min to max, and every column in that range gets the format, so a
            // range from 1 to 5 answers columnFormats.value(2).
            for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
                book.columnFormats.insert(c, format);
            continue;
        }
        if (sheet.name() != QLatin1String("c"))
            continue;
        const auto m = ref.match(a.value(QLatin1String("r")));
        int column = 0;
        // Letters are read in base 26 with A as 1: B gives 2, and AA gives 1 × 26 + 1 = 27.
        for (const QChar letter : m.captured(1))
            column = column * 26 + (letter.unicode() - 'A' + 1);
        const int row = m.captured(2).toInt();
        const QString type = a.value(QLatin1String("t")).toString();
        QString value = ElementText(sheet);
        // A cell of type s holds an index into the shared strings, and an index past the list
        // gives an empty text.
        if (type == QLatin1String("s"))
            value = shared.value(value.toInt());
        // A cell with no t or with t="n" is a number; str, inlineStr, b, e and s count as text.
        const bool isNumber = type.isEmpty() || type == QLatin1String("n");
        // A number whose format holds yy is a date, so its serial is turned into date text and the
        // tests compare that text and not the serial.
        if (isNumber && format.contains(QLatin1String("yy")))
            value = SheetDateText(value.toDouble());
        book.cells.insert(m.captured(0), {isNumber ? QStringLiteral("number") : QStringLiteral("text"), format, value});
        // Rows and columns before this cell are filled with empty entries, so the table has the
        // sheet's grid.
        while (book.table.size() < row)
            book.table << QStringList();
        QStringList& cells = book.table[row - 1];
        while (cells.size() < column)
            cells << QString();
        cells[column - 1] = value;
    }
    return book;
}

// A text file as a spreadsheet program reads it: UTF-8 after the byte-order mark that tells
// the encoding; a file without the mark is not taken.
QString Utf8Text(const QByteArray& bytes)
{
    // EF BB BF is the UTF-8 byte-order mark. Without it, a text that matches no expected table is
    // returned, so a missing mark fails the comparison.
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return QStringLiteral("(no byte-order mark)");
    return QString::fromUtf8(bytes.mid(3));
}

// Reads an exported file back into a table as the format's reader would.
TTable ReadBack(TExportFormat format, const QString& path, int columns)
{
    TTable table;
    switch (format) {
    case TExportFormat::Text:
    case TExportFormat::ExcelText:
        // Text and ExcelText are both read as tab-separated text.
        table = ReadSeparated(Utf8Text(FileBytes(path)), QLatin1Char('\t'));
        // Every line ends with a tab: the reader sees one empty field more.
        for (QStringList& record : table) {
            // With 5 titles, each record must have 6 fields and an empty sixth. That field is
            // dropped, so the result lines up with Expected.
            if (record.size() != columns + 1 || !record.last().isEmpty())
                return {{QStringLiteral("no tab after the last field")}};
            record.removeLast();
        }
        return table;
    case TExportFormat::Csv:
        return ReadSeparated(Utf8Text(FileBytes(path)), QLatin1Char(','));
    case TExportFormat::Html:
        return ReadHtmlTable(Utf8Text(FileBytes(path)));
    case TExportFormat::Xlsx:
        table = ReadXlsx(path).table;
        // Xlsx rows are padded to the column count, because ReadXlsx ends each row at its last
        // written cell and a null writes none.
        for (QStringList& record : table)
            while (record.size() < columns)
                record << QString();
        return table;
    }
    return table;
}

QString Suffix(TExportFormat format)
{
    switch (format) {
    case TExportFormat::Text:
        return QStringLiteral("txt");
    case TExportFormat::ExcelText:
        // ExcelText gets .xls although ReadBack reads it as tab-separated text.
        return QStringLiteral("xls");
    case TExportFormat::Csv:
        return QStringLiteral("csv");
    case TExportFormat::Html:
        return QStringLiteral("html");
    case TExportFormat::Xlsx:
        return QStringLiteral("xlsx");
    }
    return QString();
}

const QList<QPair<const char*, TExportFormat>>& Formats()
{
    // Row names and formats for every data function that loops over all five formats.
    static const QList<QPair<const char*, TExportFormat>> formats = {{"text", TExportFormat::Text},
                                                                     {"excel text", TExportFormat::ExcelText},
                                                                     {"csv", TExportFormat::Csv},
                                                                     {"html", TExportFormat::Html},
                                                                     {"xlsx", TExportFormat::Xlsx}};
    return formats;
}

void AddFormatRows()
{
    QTest::addColumn<TExportFormat>("format");
    for (const auto& f : Formats())
        QTest::newRow(f.first) << f.second;
}

QStringList FilesIn(const QString& folder)
{
    // Hidden entries are included, so a leftover temporary file whose name starts with a dot would
    // show up. Sorting by name gives lists that compare in a fixed order.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestExporters : public QObject
{
    Q_OBJECT
private slots:
    void readsBackTheRows_data()
    {
        QTest::addColumn<TExportFormat>("format");
        QTest::addColumn<bool>("withRows");
        // Each format twice: with three rows and with none.
        for (const auto& f : Formats()) {
            QTest::addRow("%s, rows", f.first) << f.second << true;
            QTest::addRow("%s, empty", f.first) << f.second << false;
        }
    }
    // Titles and values come back in their columns: leading zeros, commas, quotes, markup and
    // line breaks in values included; an empty data set gives the title row alone.
    void readsBackTheRows()
    {
        QFETCH(TExportFormat, format);
        QFETCH(bool, withRows);
        TQmClientDataSet set;
        Fill(set, withRows);
        // m_dir is shared by all test functions. Each format writes its own suffix, and a later
        // row of the same format overwrites the file.
        const QString path = m_dir.filePath(QStringLiteral("rows.") + Suffix(format));
        TDataExporter exporter(set.DataSet());
        exporter.Write(format, path);
        QCOMPARE(ReadBack(format, path, kTitles.size()), Expected(withRows));
    }

    void workbookCellsByKind_data()
    {
        QTest::addColumn<TFieldKind>("kind");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("calculated");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("columnFormat");
        // The kind names that ReadXlsx gives, and the format codes each column is expected to
        // carry.
        const QString number = QStringLiteral("number");
        const QString text = QStringLiteral("text");
        const QString general = QStringLiteral("General");
        const QString amount = QStringLiteral("#,##0.00");
        const QString date = QStringLiteral("yyyy-mm-dd");
        const QString at = QStringLiteral("@");
        // 3333.333 is stored whole; only the #,##0.00 format shows it with two places.
        QTest::newRow("amount") << TFieldKind::Float << 2 << false << QVariant(3333.333) << number
                                << QStringLiteral("3333.333") << amount << amount;
        QTest::newRow("amount in whole units")
            << TFieldKind::Float << 0 << false << QVariant(1234.5) << number << QStringLiteral("1234.5")
            << QStringLiteral("#,##0") << QStringLiteral("#,##0");
        // With decimals -1 a Float gets General, like an Integer.
        QTest::newRow("number") << TFieldKind::Float << -1 << false << QVariant(-12.25) << number
                                << QStringLiteral("-12.25") << general << general;
        QTest::newRow("integer") << TFieldKind::Integer << -1 << false << QVariant(160) << number
                                 << QStringLiteral("160") << general << general;
        // The stored serial comes back as date text, because ReadXlsx converts a number whose
        // format holds yy.
        QTest::newRow("date") << TFieldKind::Date << -1 << false << QVariant(QDate(1980, 5, 6)) << number
                              << QStringLiteral("1980-05-06") << date << date;
        QTest::newRow("date and time") << TFieldKind::DateTime << -1 << false
                                       << QVariant(QDateTime(QDate(2020, 3, 1), QTime(8, 30, 15))) << number
                                       << QStringLiteral("2020-03-01 08:30:15") << QStringLiteral("yyyy-mm-dd hh:mm:ss")
                                       << QStringLiteral("yyyy-mm-dd hh:mm:ss");
        // Before the spreadsheet's first year: kept as the grid shows it.
        QTest::newRow("date before 1900") << TFieldKind::Date << -1 << false << QVariant(QDate(1899, 1, 1)) << text
                                          << QStringLiteral("1899-01-01") << at << date;
        QTest::newRow("identity number") << TFieldKind::WideString << -1 << false
                                         << QVariant(QStringLiteral("110101199003070012")) << text
                                         << QStringLiteral("110101199003070012") << at << at;
        QTest::newRow("code with leading zeros")
            << TFieldKind::WideString << -1 << false << QVariant(QStringLiteral("000123")) << text
            << QStringLiteral("000123") << at << at;
        // A truth value is written as the text 是, not as a number.
        QTest::newRow("truth value") << TFieldKind::Boolean << -1 << false << QVariant(true) << text
                                     << QStringLiteral("是") << at << at;
        // A null writes no cell, so B2 reads as an empty TXlsxCell, while column 2 still carries
        // the format.
        QTest::newRow("null amount") << TFieldKind::Float << 2 << false << QVariant() << QString() << QString()
                                     << QString() << amount;
        QTest::newRow("null date") << TFieldKind::Date << -1 << false << QVariant() << QString() << QString()
                                   << QString() << date;
        QTest::newRow("null text") << TFieldKind::WideString << -1 << false << QVariant() << QString() << QString()
                                   << QString() << at;
        QTest::newRow("calculated amount")
            << TFieldKind::Float << 2 << true << QVariant(12.5) << number << QStringLiteral("12.5") << amount << amount;
        // A calculated Date field whose function returns a text still gives a date cell in a date
        // format.
        QTest::newRow("calculated date from text")
            << TFieldKind::Date << -1 << true << QVariant(QStringLiteral("2024-02-29")) << number
            << QStringLiteral("2024-02-29") << date << date;
        QTest::newRow("lookup text") << TFieldKind::WideString << -1 << true << QVariant(QStringLiteral("007")) << text
                                     << QStringLiteral("007") << at << at;
    }
    // Numbers and dates are typed cells that a spreadsheet sums and sorts; texts keep codes and
    // identity numbers as written; a null is no cell. The column carries its cells' format.
    void workbookCellsByKind()
    {
        QFETCH(TFieldKind, kind);
        QFETCH(int, decimals);
        QFETCH(bool, calculated);
        QFETCH(QVariant, value);
        QFETCH(QString, type);
        QFETCH(QString, shown);
        QFETCH(QString, format);
        QFETCH(QString, columnFormat);
        TQmClientDataSet set;
        set.AddField(TFieldKind::WideString, QStringLiteral("Code"), true, QStringLiteral("编号"));
        // A calculated field is added to the data set with a function that returns the row's value
        // whatever the row; a stored field is added through AddField.
        TField* field = calculated ? set.DataSet().AddCalcField(kind, QStringLiteral("Value"), QStringLiteral("值"),
                                                                [value](const TDataSet&, int) { return value; })
                                   : set.AddField(kind, QStringLiteral("Value"), true, QStringLiteral("值"));
        field->SetDecimals(decimals);
        set.CreateDataSet();
        TDataSet& ds = set.DataSet();
        ds.Append();
        ds.SetCurrentValue(0, QStringLiteral("001"));
        // Only a stored field can be set; the calculated one gets its value from the function.
        if (!calculated)
            ds.SetCurrentValue(1, value);
        ds.Post();

        const QString path = m_dir.filePath(QStringLiteral("kinds.xlsx"));
        TDataExporter(ds).Write(TExportFormat::Xlsx, path);
        const TWorkbookContent book = ReadXlsx(path);
        // Column B, row 2: the Value field's cell under its title in row 1.
        const TXlsxCell cell = book.cells.value(QStringLiteral("B2"));
        QCOMPARE(cell.type, type);
        QCOMPARE(cell.value, shown);
        QCOMPARE(cell.format, format);
        QCOMPARE(book.columnFormats.value(2), columnFormat);
        // The title stays text over every column.
        QCOMPARE(book.cells.value(QStringLiteral("B1")).type, QStringLiteral("text"));
        QCOMPARE(book.cells.value(QStringLiteral("B1")).format, QStringLiteral("@"));
    }

    void amountsByFormat_data()
    {
        QTest::addColumn<TExportFormat>("format");
        QTest::addColumn<QStringList>("expected");
        // Rounded to two places without separators, so -0.001 becomes 0.00 with no sign.
        const QStringList plain = {QStringLiteral("3333.33"), QStringLiteral("1234567.89"), QStringLiteral("0.00")};
        QTest::newRow("text") << TExportFormat::Text << plain;
        QTest::newRow("excel text") << TExportFormat::ExcelText << plain;
        QTest::newRow("csv") << TExportFormat::Csv << plain;
        QTest::newRow("html") << TExportFormat::Html
                              << QStringList{QStringLiteral("3,333.33"), QStringLiteral("1,234,567.89"),
                                             QStringLiteral("0.00")};
        // The workbook keeps the full doubles, -0.001 included, and only its format rounds them.
        QTest::newRow("xlsx") << TExportFormat::Xlsx
                              << QStringList{QStringLiteral("3333.333"), QStringLiteral("1234567.891"),
                                             QStringLiteral("-0.001")};
    }
    // Separated text writes amounts rounded to the field's decimals without thousands
    // separators, so that they read back as numbers; the page shows them as the grid does; the
    // workbook holds the value itself, shown by its number format.
    void amountsByFormat()
    {
        QFETCH(TExportFormat, format);
        QFETCH(QStringList, expected);
        TQmClientDataSet set;
        set.AddField(TFieldKind::Float, QStringLiteral("Pay"), true, QStringLiteral("实发"))->SetDecimals(2);
        set.CreateDataSet();
        TDataSet& ds = set.DataSet();
        // Three rows, plus the title row that ReadBack returns, make four records.
        for (const double pay : {3333.333, 1234567.891, -0.001}) {
            ds.Append();
            ds.SetCurrentValue(0, pay);
            ds.Post();
        }
        const QString path = m_dir.filePath(QStringLiteral("amounts.") + Suffix(format));
        TDataExporter(ds).Write(format, path);
        const TTable table = ReadBack(format, path, 1);
        QCOMPARE(table.size(), 4);
        QStringList values;
        // Starts at 1 to skip the title row.
        for (qsizetype row = 1; row < table.size(); ++row)
            values << table[row].value(0);
        QCOMPARE(values, expected);
    }

    void separatedTextBytes_data()
    {
        QTest::addColumn<TExportFormat>("format");
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<TTextEncoding>("encoding");
        // The byte-order mark, then 编号 姓名 张三 in UTF-8: E7BC96 E58FB7, E5A793 E5908D, E5BCA0 E4B889.
        const QByteArray utf8Titles("\xEF\xBB\xBF\xe7\xbc\x96\xe5\x8f\xb7");
        QTest::newRow("text") << TExportFormat::Text
                              << utf8Titles + "\t\xe5\xa7\x93\xe5\x90\x8d\t\r\n007\t\xe5\xbc\xa0\xe4\xb8\x89\t\r\n"
                              << TTextEncoding::Utf8WithBom;
        // The CSV row has commas and no separator after the last field, unlike the tab row above.
        QTest::newRow("csv") << TExportFormat::Csv
                             << utf8Titles + ",\xe5\xa7\x93\xe5\x90\x8d\r\n007,\xe5\xbc\xa0\xe4\xb8\x89\r\n"
                             << TTextEncoding::Utf8WithBom;
        // In GB 18030 (as in GBK): B1E0 BAC5, D0D5 C3FB, D5C5 C8FD, no byte-order mark.
        QTest::newRow("csv in GB 18030") << TExportFormat::Csv
                                         << QByteArray("\xb1\xe0\xba\xc5,\xd0\xd5\xc3\xfb\r\n007,\xd5\xc5\xc8\xfd\r\n")
                                         << TTextEncoding::Gb18030;
    }
    // The encoding's bytes, CR LF after every record; a tab after the last field of the
    // tab-separated text, none after the last CSV field.
    void separatedTextBytes()
    {
        QFETCH(TExportFormat, format);
        QFETCH(QByteArray, start);
        QFETCH(TTextEncoding, encoding);
        TQmClientDataSet set;
        Fill(set, true);
        TDataExporter exporter(set.DataSet());
        // Code and Name only, which keeps the expected start short.
        exporter.SetFields({0, 1});
        exporter.SetEncoding(encoding);
        const QString path = m_dir.filePath(QStringLiteral("bytes.") + Suffix(format));
        exporter.Write(format, path);
        const QByteArray bytes = FileBytes(path);
        QVERIFY2(bytes.startsWith(start), bytes.toHex(' ').constData());
        QVERIFY(bytes.endsWith("\r\n"));
        // Four CR LF pairs (the title row and three data rows) and exactly as many LF bytes, so no
        // bare LF is written anywhere.
        QCOMPARE(bytes.count("\r\n"), 4);
        QCOMPARE(bytes.count('\n'), 4);
    }

    // The page as the grids have always written it, with its values escaped and the
    // encoding declared.
    void htmlPage()
    {
        TQmClientDataSet set;
        set.AddField(TFieldKind::WideString, QStringLiteral("Name"), true, QStringLiteral("名称<1>"));
        set.CreateDataSet();
        set.DataSet().Append();
        set.DataSet().SetCurrentValue(0, QStringLiteral("R&D \"研发\""));
        set.DataSet().Post();
        const QString path = m_dir.filePath(QStringLiteral("page.html"));
        TDataExporter(set.DataSet()).Write(TExportFormat::Html, path);
        // \\@ in the literal is one backslash before @ in the file. The whole page is compared
        // byte for byte.
        const QString expected = QStringLiteral(
            "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
            "<title></title>\r\n</head>\r\n<body>\r\n<table>\r\n"
            "<tr>\r\n<td nowrap style=\"mso-number-format:'\\@'\">名称&lt;1&gt;</td>\r\n</tr>\r\n"
            "<tr>\r\n<td nowrap style=\"mso-number-format:'\\@'\">R&amp;D &quot;研发&quot;</td>\r\n</tr>\r\n"
            "</table>\r\n</body>\r\n</html>\r\n");
        // The page also starts with the UTF-8 byte-order mark.
        QCOMPARE(FileBytes(path), "\xEF\xBB\xBF" + expected.toUtf8());
    }

    // Text that a spreadsheet would run as a formula is written with an apostrophe in front,
    // in titles and cells of CSV and text; numbers with a sign and plain text stay as they are.
    void formulaCellsAreWrittenAsText_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("written");
        // same rows expect the text unchanged; marked rows expect an apostrophe in front.
        const auto same = [](const char* name, const QString& text) { QTest::newRow(name) << text << text; };
        const auto marked = [](const char* name, const QString& text) {
            QTest::newRow(name) << text << QLatin1Char('\'') + text;
        };
        marked("equals", QStringLiteral("=1+1"));
        marked("hyperlink", QStringLiteral("=HYPERLINK(\"http://x.example/?\"&A1,\"点此\")"));
        marked("plus and text", QStringLiteral("+cmd|' /C calc'!A0"));
        // A sign followed by anything but a plain number is marked: -2+3 is a formula, and
        // -3333.33 below is not.
        marked("minus and text", QStringLiteral("-2+3"));
        marked("at", QStringLiteral("@SUM(A1:A9)"));
        // With spaces after +, the phone number is marked; the same digits without spaces pass as
        // a signed number.
        marked("a phone number with spaces", QStringLiteral("+86 138 0000 0001"));
        same("negative amount", QStringLiteral("-3333.33"));
        same("signed number", QStringLiteral("+8613800000001"));
        same("a lone minus", QStringLiteral("-"));
        same("plain text", QStringLiteral("张三=李四"));
        same("empty", QString());
    }
    void formulaCellsAreWrittenAsText()
    {
        QFETCH(QString, cell);
        QFETCH(QString, written);
        // NeutraliseFormula is checked alone, then through CSV and text, where the title =姓名 also
        // gains its apostrophe.
        QCOMPARE(TDataExporter::NeutraliseFormula(cell), written);
        TQmClientDataSet set;
        set.AddField(TFieldKind::WideString, QStringLiteral("Name"), true, QStringLiteral("=姓名"));
        set.CreateDataSet();
        set.DataSet().Append();
        set.DataSet().SetCurrentValue(0, cell);
        set.DataSet().Post();
        for (const TExportFormat format : {TExportFormat::Csv, TExportFormat::Text}) {
            const QString path = m_dir.filePath(QStringLiteral("formula.") + Suffix(format));
            TDataExporter(set.DataSet()).Write(format, path);
            const TTable table = ReadBack(format, path, 1);
            QCOMPARE(table, (TTable{{QStringLiteral("'=姓名")}, {written}}));
        }
    }

    // Characters outside GBK (𠀀, U+20000, and the rare name characters like it) come back
    // whole from UTF-8 and from GB 18030, in text, CSV and HTML; the page declares its encoding.
    void charactersOutsideGbkSurvive_data()
    {
        QTest::addColumn<TExportFormat>("format");
        QTest::addColumn<TTextEncoding>("encoding");
        for (const TExportFormat format : {TExportFormat::Text, TExportFormat::Csv, TExportFormat::Html}) {
            const QString name = Suffix(format);
            QTest::newRow(qPrintable(name + QStringLiteral(" UTF-8"))) << format << TTextEncoding::Utf8WithBom;
            QTest::newRow(qPrintable(name + QStringLiteral(" GB 18030"))) << format << TTextEncoding::Gb18030;
        }
    }
    void charactersOutsideGbkSurvive()
    {
        QFETCH(TExportFormat, format);
        QFETCH(TTextEncoding, encoding);
        const QString rare = QStringLiteral("王𠀀䶮");
        // ToGbk turns characters GBK cannot hold into '?', so this text needs UTF-8 or GB 18030 to
        // come back whole.
        QVERIFY(ToGbk(rare).contains('?')); // what GBK made of it
        TQmClientDataSet set;
        set.AddField(TFieldKind::WideString, QStringLiteral("Name"), true, QStringLiteral("姓名"));
        set.CreateDataSet();
        set.DataSet().Append();
        set.DataSet().SetCurrentValue(0, rare);
        set.DataSet().Post();
        const QString path = m_dir.filePath(QStringLiteral("rare.") + Suffix(format));
        TDataExporter exporter(set.DataSet());
        exporter.SetEncoding(encoding);
        exporter.Write(format, path);
        const QByteArray bytes = FileBytes(path);
        // A UTF-8 file must carry the mark before it is decoded; a GB 18030 file is decoded whole,
        // and the next check requires that it has no mark.
        const QString text = encoding == TTextEncoding::Utf8WithBom
                                 ? Utf8Text(bytes)
                                 : QTextCodec::codecForName("GB18030")->toUnicode(bytes);
        QVERIFY2(text.contains(rare), qPrintable(text));
        QCOMPARE(bytes.startsWith("\xEF\xBB\xBF"), encoding == TTextEncoding::Utf8WithBom);
        if (format == TExportFormat::Html)
            QVERIFY(text.contains(encoding == TTextEncoding::Utf8WithBom ? QStringLiteral("charset=utf-8")
                                                                         : QStringLiteral("charset=gb18030")));
    }

    // A spreadsheet opening the page keeps codes and identity numbers as text; numbers stay numbers.
    void htmlMarksTextCellsAsText()
    {
        TQmClientDataSet set;
        set.AddField(TFieldKind::WideString, QStringLiteral("IdCode"), true, QStringLiteral("身份证号"));
        set.AddField(TFieldKind::Integer, QStringLiteral("Stature"), true, QStringLiteral("身高"));
        set.CreateDataSet();
        set.DataSet().Append();
        set.DataSet().SetCurrentValue(0, QStringLiteral("110101199003070012"));
        set.DataSet().SetCurrentValue(1, 172);
        set.DataSet().Post();
        const QString path = m_dir.filePath(QStringLiteral("codes.html"));
        TDataExporter(set.DataSet()).Write(TExportFormat::Html, path);
        const QString text = Utf8Text(FileBytes(path));
        // In one row, the text cell carries the @ number format and the integer cell has plain
        // nowrap.
        QVERIFY(text.contains(
            QStringLiteral("<tr>\r\n<td nowrap style=\"mso-number-format:'\\@'\">110101199003070012</td>\r\n"
                           "<td nowrap>172</td>\r\n</tr>")));
    }

    void chosenFieldsInTheirOrder_data() { AddFormatRows(); }
    // Chosen fields are written in the chosen order, hidden ones too; by default the visible
    // fields in field order.
    void chosenFieldsInTheirOrder()
    {
        QFETCH(TExportFormat, format);
        TQmClientDataSet set;
        Fill(set, true);
        TDataExporter exporter(set.DataSet());
        // Before SetFields the titles are the visible fields in field order, without Id.
        QCOMPARE(exporter.Titles(), kTitles);
        // Indices are field positions: 5 is the hidden Id, 1 is Name and 0 is Code.
        exporter.SetFields({5, 1, 0});
        const QString path = m_dir.filePath(QStringLiteral("chosen.") + Suffix(format));
        exporter.Write(format, path);
        const TTable table = ReadBack(format, path, 3);
        QCOMPARE(table.value(0), (QStringList{QStringLiteral("序号"), QStringLiteral("姓名"), QStringLiteral("编号")}));
        // Table row 3 is the third data row, whose Id is 3.
        QCOMPARE(table.value(3),
                 (QStringList{QStringLiteral("3"), QStringLiteral("O'Neil \"Big\""), QStringLiteral("00")}));
    }

    void unwritableTarget_data()
    {
        QTest::addColumn<TExportFormat>("format");
        QTest::addColumn<bool>("folderMissing");
        for (const auto& f : Formats()) {
            QTest::addRow("%s, missing folder", f.first) << f.second << true;
            QTest::addRow("%s, name of a folder", f.first) << f.second << false;
        }
    }
    // A target that cannot be written is a message naming the file, and nothing is left.
    void unwritableTarget()
    {
        QFETCH(TExportFormat, format);
        QFETCH(bool, folderMissing);
        QTemporaryDir dir;
        // Either the parent folder does not exist, or a folder already has the file's name.
        const QString path = folderMissing ? dir.filePath(QStringLiteral("missing/out.") + Suffix(format))
                                           : dir.filePath(QStringLiteral("taken.") + Suffix(format));
        if (!folderMissing)
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.") + Suffix(format)));
        // The listing is taken before the export, so a partial or temporary file left behind would
        // show as a difference.
        const QStringList before = FilesIn(dir.path());
        TQmClientDataSet set;
        Fill(set, true);
        try {
            TDataExporter(set.DataSet()).Write(format, path);
            QFAIL("the export did not fail");
        } catch (const TQmError& e) {
            // The error is not silent, and its message begins with the path in native form.
            QVERIFY(!e.Silent());
            QVERIFY2(e.Message().startsWith(QStringLiteral("无法写入文件 ") + QDir::toNativeSeparators(path)),
                     qPrintable(e.Message()));
        }
        QCOMPARE(FilesIn(dir.path()), before);
        // The failed export does not create the missing folder.
        QVERIFY(!folderMissing || !QFileInfo::exists(QFileInfo(path).path()));
    }

    void stoppedExportKeepsEarlierFile_data() { AddFormatRows(); }
    // Stopping in the middle (a cancelled progress dialog) leaves the earlier file whole.
    void stoppedExportKeepsEarlierFile()
    {
        QFETCH(TExportFormat, format);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kept.") + Suffix(format));
        QVERIFY(WriteFile(path, "earlier export"));
        TQmClientDataSet set;
        Fill(set, true);
        TDataExporter exporter(set.DataSet());
        // A step of 1 reports every position, so the handler reaches position 2 before the three
        // rows are all written.
        exporter.SetProgressStep(1);
        // Throwing from OnProgress stops Write partway through the file.
        exporter.OnProgress = [](int, int position) {
            if (position == 2)
                throw TQmError::Abort(QStringLiteral("取消"));
        };
        QVERIFY_THROWS_EXCEPTION(TQmError, exporter.Write(format, path));
        // The earlier file keeps its bytes, and no temporary file is left beside it.
        QCOMPARE(FileBytes(path), QByteArray("earlier export"));
        QCOMPARE(FilesIn(dir.path()), QStringList{QStringLiteral("kept.") + Suffix(format)});
        // Without the interruption the same export replaces it.
        exporter.OnProgress = nullptr;
        // The same exporter without the handler writes the whole table over the earlier file.
        exporter.Write(format, path);
        QCOMPARE(ReadBack(format, path, kTitles.size()), Expected(true));
        QCOMPARE(FilesIn(dir.path()), QStringList{QStringLiteral("kept.") + Suffix(format)});
    }

    void progressRunsFromStartToEnd_data() { AddFormatRows(); }
    void progressRunsFromStartToEnd()
    {
        QFETCH(TExportFormat, format);
        TQmClientDataSet set;
        Fill(set, true);
        TDataExporter exporter(set.DataSet());
        exporter.SetProgressStep(2);
        QList<int> positions;
        QSet<int> steps;
        // Totals are kept in a set, so the check that follows demands the same total in every
        // call.
        exporter.OnProgress = [&](int count, int position) {
            steps << count;
            positions << position;
        };
        exporter.Write(format, m_dir.filePath(QStringLiteral("progress.") + Suffix(format)));
        QCOMPARE(steps.size(), 1);
        // The total is at least 3, the number of rows.
        QVERIFY(*steps.begin() >= 3);
        // Positions start at 0, end at the total, never go back, and include 2, a multiple of the
        // step.
        QCOMPARE(positions.first(), 0);
        QCOMPARE(positions.last(), *steps.begin());
        QVERIFY(std::is_sorted(positions.begin(), positions.end()));
        QVERIFY(positions.contains(2));
    }

    void changeFileExt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("replaced") << QStringLiteral("report.txt") << QStringLiteral("report.xls");
        QTest::newRow("added") << QStringLiteral("report") << QStringLiteral("report.xls");
        // A dot in a folder name is not an extension, so the suffix is added to the file name.
        QTest::newRow("dot in a folder") << QStringLiteral("/home/a.b/report")
                                         << QStringLiteral("/home/a.b/report.xls");
        // Only the part after the last dot is replaced.
        QTest::newRow("last dot only") << QStringLiteral("人员.2024.csv") << QStringLiteral("人员.2024.xls");
    }
    void changeFileExt()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(TDataExporter::ChangeFileExt(name, QStringLiteral("xls")), expected);
    }

private:
    // One temporary folder for the whole test object, removed with it.
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestExporters)
#include "tst_exporters.moc"
