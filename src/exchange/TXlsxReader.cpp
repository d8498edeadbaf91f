/*
 * Reads an .xlsx package held in memory: the archive is opened from the bytes, the package
 * relationships locate the workbook part, the workbook lists the sheets with their relationship
 * ids and hidden state, and the workbook's own relationships lead to the shared texts, the styles
 * and each worksheet part. Shared texts and the per-style date flags are read before any sheet,
 * because cells refer to both by index. Each worksheet is streamed through QXmlStreamReader into a
 * TWorkbookSheetBuilder, with cancel and progress checked through TControl. A malformed part
 * raises DamagedError, NotWorkbookError or TooLargeError naming the file.
 */
#include "exchange/TXlsxReader.h"

#include "exchange/TWorkbookReader.h"
#include "exchange/TWorkbookSheetBuilder.h"

#include <QDate>
#include <QDateTime>
#include <QUrl>
#include <QXmlStreamReader>
#include <cmath>

namespace {

constexpr int kMaxRows = TWorkbookSheetBuilder::kMaxRows;
constexpr int kMaxColumns = TWorkbookSheetBuilder::kMaxColumns;
// The most distinct texts a workbook's shared table may hold (50,000 people with 40 texts each).
constexpr qsizetype kMaxSharedTexts = 2000000;
// 9999-12-31 in the 1900 date system, the last day Excel shows.
constexpr double kMaxSerial = 2958466;
constexpr qint64 kMsPerDay = 86400000;

// Texts of the entries may carry characters as _xHHHH_ (a carriage return as _x000D_, an
// underscore before such a pattern as _x005F_).
QString DecodeEscapes(QString text)
{
    // Without "_x" there is nothing to decode, so the text is returned untouched.
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString decoded;
    decoded.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A pattern needs seven characters, "_xHHHH_", all inside the text; four non-hex digits
        // leave the underscore as a plain character.
        if (text[i] == u'_' && i + 6 < n && text[i + 1] == u'x' && text[i + 6] == u'_') {
            bool ok = false;
            const ushort code = QStringView(text).mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                decoded.append(QChar(code));
                // Decoding resumes after the closing underscore, so "_x005F_x000D_" gives
                // "_x000D_" as literal text rather than a carriage return.
                i += 6;
                continue;
            }
        }
        decoded.append(text[i]);
    }
    return decoded;
}

// The text of a string item (<si>, <is>) at its start element: plain <t>, or the <t> of its
// rich-text runs joined; phonetic runs (<rPh>) and their properties are left out. Ends at
// the item's end element.
QString ReadStringItem(QXmlStreamReader& xml)
{
    QString text;
    // Loops over the item's children until its end element: a direct <t> is taken, a <r> run is
    // searched for its own <t>, and anything else (rPh, rPr) is skipped whole.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"t") {
            text += xml.readElementText();
        } else if (xml.name() == u"r") {
            while (xml.readNextStartElement()) {
                if (xml.name() == u"t")
                    text += xml.readElementText();
                else
                    xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    // Escapes are decoded once on the joined text.
    return DecodeEscapes(std::move(text));
}

// The 0-based column of a cell reference such as "C7"; -1 when it names none.
int ColumnOf(QStringView ref)
{
    // Only the leading letters count, at most four, either case: "C7" gives 3 − 1 = 2, "AB12"
    // gives 1 × 26 + 2 − 1 = 27.
    int column = 0;
    qsizetype i = 0;
    for (; i < ref.size() && i < 4; ++i) {
        const char16_t c = ref[i].unicode();
        if (c >= u'A' && c <= u'Z')
            column = column * 26 + (c - u'A' + 1);
        else if (c >= u'a' && c <= u'z')
            column = column * 26 + (c - u'a' + 1);
        else
            break;
    }
    // No leading letter, or a column past XFD (16,384), names no column: "XFD1" gives 16383,
    // "XFE1" gives -1.
    if (i == 0 || column > kMaxColumns)
        return -1;
    return column - 1;
}

// Relationship targets are URIs relative to the folder of their source entry, or absolute
// from the package root.
QString ResolveEntry(const QString& sourceFolder, const QString& target)
{
    // Percent escapes are decoded and backslashes turned into slashes before the path is joined.
    const QString decoded = QUrl::fromPercentEncoding(target.toUtf8()).replace(u'\\', u'/');
    // A leading slash means from the package root; otherwise the target joins the source folder,
    // e.g. "xl/" + "worksheets/sheet1.xml".
    const QString path = decoded.startsWith(u'/') ? decoded.mid(1) : sourceFolder + decoded;
    QStringList segments;
    for (const QString& segment : path.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            // A ".." at the root is dropped, so a resolved name never climbs above the package
            // root; "../media/a.png" from "xl/worksheets/" gives "xl/media/a.png".
            if (!segments.isEmpty())
                segments.removeLast();
        } else {
            segments.append(segment);
        }
    }
    return segments.join(u'/');
}

QString FolderOf(const QString& entryName)
{
    // "xl/workbook.xml" gives "xl/"; a name without a slash lies at the root and gives an empty
    // folder.
    const qsizetype slash = entryName.lastIndexOf(u'/');
    return slash < 0 ? QString() : entryName.left(slash + 1);
}

bool IsTrue(QStringView value)
{
    // Only "1" or "true" in any case are true; "0", "false", an empty or a missing value are
    // false.
    return value == u"1" || value.compare(u"true", Qt::CaseInsensitive) == 0;
}

// The relationship id of a <sheet>: r:id, whatever prefix the relationships namespace has.
QString RelationId(const QXmlStreamAttributes& attributes)
{
    for (const QXmlStreamAttribute& attribute : attributes) {
        // An unprefixed id attribute has no namespace URI, so only a prefixed one such as r:id is
        // taken.
        if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty())
            return attribute.value().toString();
    }
    return QString();
}

QVariant DateOrDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return QVariant();
    // A date-time at exactly midnight becomes a plain QDate; an invalid one becomes null, which
    // SetCell leaves empty.
    if (dateTime.time().msecsSinceStartOfDay() == 0)
        return dateTime.date();
    return dateTime;
}

} // namespace

TXlsxReader::TXlsxReader(QString fileName, TWorkbookReader::TControl* control)
    : m_fileName(std::move(fileName)), m_control(control)
{
}

QList<TWorkbookSheet> TXlsxReader::Read(const QString& fileName, const QByteArray& content,
                                        TWorkbookReader::TControl* control)
{
    // A fresh reader per call keeps the shared texts, date styles and date system of one workbook
    // apart from any other.
    TXlsxReader reader(fileName, control);
    return reader.ReadWorkbook(content);
}

QList<TWorkbookSheet> TXlsxReader::ReadWorkbook(const QByteArray& content)
{
    if (!m_archive.Open(content))
        throw TWorkbookReader::DamagedError(m_fileName, m_archive.ErrorText());
    QString workbookEntry;
    // Relations of an empty name read "_rels/.rels", the package's own relationships; without an
    // officeDocument relation the usual workbook part name is tried.
    for (const TRelation& relation : Relations(QString())) {
        if (relation.Type.endsWith(QLatin1String("/officeDocument")))
            workbookEntry = relation.Target;
    }
    if (workbookEntry.isEmpty())
        workbookEntry = QStringLiteral("xl/workbook.xml");
    if (!m_archive.Contains(workbookEntry))
        throw TWorkbookReader::NotWorkbookError(m_fileName);

    struct TSheetEntry
    {
        QString Name;
        QString RelationId;
        bool Hidden;
    };
    QList<TSheetEntry> entries;
    {
        const QByteArray data = Entry(workbookEntry);
        QXmlStreamReader xml(data);
        // CheckXml runs first, so a parse error is reported as damage with its line rather than as
        // not a workbook.
        if (!xml.readNextStartElement() || xml.name() != u"workbook") {
            CheckXml(xml, workbookEntry);
            throw TWorkbookReader::NotWorkbookError(m_fileName);
        }
        // The whole part is scanned in document order, so sheet entries keep the workbook's sheet
        // order.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"workbookPr") {
                // The flag picks the date system DateFromSerial counts from for every sheet.
                m_date1904 = IsTrue(xml.attributes().value(QLatin1String("date1904")));
            } else if (xml.name() == u"sheet") {
                const QXmlStreamAttributes attributes = xml.attributes();
                const QStringView state = attributes.value(QLatin1String("state"));
                entries.append({attributes.value(QLatin1String("name")).toString(), RelationId(attributes),
                                state == u"hidden" || state == u"veryHidden"});
            }
        }
        CheckXml(xml, workbookEntry);
    }

    const QHash<QString, TRelation> relations = Relations(workbookEntry);
    // Shared texts and styles must be read here, before any sheet, because CellValue looks both up
    // by index.
    for (const TRelation& relation : relations) {
        if (relation.Type.endsWith(QLatin1String("/sharedStrings")))
            ReadSharedStrings(relation.Target);
        else if (relation.Type.endsWith(QLatin1String("/styles")))
            ReadStyles(relation.Target);
    }

    QList<TWorkbookSheet> sheets;
    // part numbers the worksheets read, for progress out of all sheet entries.
    int part = 0;
    for (const TSheetEntry& entry : entries) {
        const auto relation = relations.constFind(entry.RelationId);
        if (relation == relations.cend())
            throw TWorkbookReader::DamagedError(m_fileName, QStringLiteral("找不到工作表 %1 的内容").arg(entry.Name));
        // Chart sheets and macro sheets hold no table.
        if (!relation->Type.endsWith(QLatin1String("/worksheet")))
            continue;
        sheets.append(ReadSheet(entry.Name, relation->Target, part++, int(entries.size())));
        // Hidden is set after Finish because the builder knows nothing of the workbook's sheet
        // states.
        sheets.last().Hidden = entry.Hidden;
    }
    return sheets;
}

QByteArray TXlsxReader::Entry(const QString& name)
{
    // Cancel is checked before each part is read, so a stop also takes effect between parts, not
    // only inside a sheet.
    TWorkbookReader::CheckCancel(m_control);
    QByteArray content;
    if (!m_archive.ReadEntry(name, content)) {
        // An entry the archive refuses for its unpacked size is reported as too large; any other
        // failure as damage with the archive's reason.
        if (m_archive.TooLarge())
            throw TWorkbookReader::TooLargeError(m_fileName);
        throw TWorkbookReader::DamagedError(m_fileName, m_archive.ErrorText());
    }
    return content;
}

void TXlsxReader::CheckXml(const QXmlStreamReader& xml, const QString& entryName) const
{
    // The message names the part, the parser's line number and its error text.
    if (xml.hasError())
        throw TWorkbookReader::DamagedError(
            m_fileName, QStringLiteral("%1 第 %2 行: %3").arg(entryName).arg(xml.lineNumber()).arg(xml.errorString()));
}

QHash<QString, TXlsxReader::TRelation> TXlsxReader::Relations(const QString& entryName)
{
    const QString folder = FolderOf(entryName);
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; an empty name gives "_rels/.rels".
    const QString relsName = folder + QStringLiteral("_rels/") + entryName.mid(folder.size()) + QStringLiteral(".rels");
    QHash<QString, TRelation> relations;
    // A part without a relationships part simply has no relations; that is not an error.
    if (!m_archive.Contains(relsName))
        return relations;
    const QByteArray data = Entry(relsName);
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship")
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        // External targets point outside the package and are left out; internal targets are
        // resolved against the folder of the source part.
        if (attributes.value(QLatin1String("TargetMode")).compare(u"External", Qt::CaseInsensitive) == 0)
            continue;
        // Keyed by Id, so a repeated Id keeps the last relationship, since QHash::insert replaces.
        relations.insert(attributes.value(QLatin1String("Id")).toString(),
                         {attributes.value(QLatin1String("Type")).toString(),
                          ResolveEntry(folder, attributes.value(QLatin1String("Target")).toString())});
    }
    CheckXml(xml, relsName);
    return relations;
}

void TXlsxReader::ReadSharedStrings(const QString& entryName)
{
    const QByteArray data = Entry(entryName);
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"sst") {
            // uniqueCount is only a reserve hint; a missing or bad value reads as 0 and reserves
            // nothing.
            const int count = xml.attributes().value(QLatin1String("uniqueCount")).toInt();
            if (count > 0 && count < kMaxRows)
                m_sharedStrings.reserve(count);
        } else if (xml.name() == u"si") {
            // Each text costs about 120 bytes held: more than an import of people uses is refused
            // before it fills the memory (200 MB of tiny texts would be 13 million of them).
            if (m_sharedStrings.size() >= kMaxSharedTexts)
                throw TWorkbookReader::TooLargeError(m_fileName);
            // A text's index in the list is its position among the <si> items, the index that "s"
            // cells use.
            m_sharedStrings.append(ReadStringItem(xml));
        }
    }
    CheckXml(xml, entryName);
}

void TXlsxReader::ReadStyles(const QString& entryName)
{
    const QByteArray data = Entry(entryName);
    QXmlStreamReader xml(data);
    // Custom format id to date flag; a numFmt only takes effect for xf entries read after it, as
    // the part is streamed once.
    QHash<int, bool> customFormats;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"numFmt") {
            const QXmlStreamAttributes attributes = xml.attributes();
            customFormats.insert(attributes.value(QLatin1String("numFmtId")).toInt(),
                                 IsDateFormat(attributes.value(QLatin1String("formatCode"))));
        } else if (xml.name() == u"cellXfs") {
            // Only direct xf children of cellXfs are counted, so each flag's index equals the
            // style index in a cell's s attribute.
            while (xml.readNextStartElement()) {
                if (xml.name() == u"xf") {
                    const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                    const auto custom = customFormats.constFind(id);
                    // A custom format with the same id wins over the built-in reading of that id.
                    m_dateStyles.append(custom != customFormats.cend() ? *custom : IsBuiltinDateFormat(id));
                }
                // Each child is skipped to its end, so nested elements such as alignment are never
                // taken for xf entries.
                xml.skipCurrentElement();
            }
        }
    }
    CheckXml(xml, entryName);
}

TWorkbookSheet TXlsxReader::ReadSheet(const QString& sheetName, const QString& entryName, int part, int parts)
{
    const QByteArray data = Entry(entryName);
    QXmlStreamReader xml(data);
    // The sheet's elements are told by their local names alone (also under a prefix such as
    // x:row); leaving namespaces unresolved saves about a tenth of the time of a large sheet.
    xml.setNamespaceProcessing(false);
    TWorkbookSheetBuilder builder(sheetName, m_fileName);
    bool inSheetData = false;
    int row = 0;
    int column = -1;
    int tokens = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // Every 65,536 tokens the read checks Cancel and updates progress: part 1 of 4 half done
        // gives 1000 × 1.5 / 4 = 375.
        if (m_control && ++tokens % 65536 == 0) {
            TWorkbookReader::CheckCancel(m_control);
            // characterOffset counts characters while size counts bytes, so the fraction can
            // drift; min clamps it to 1.
            const double done = data.isEmpty() ? 1.0 : double(xml.characterOffset()) / double(data.size());
            m_control->Permille.store(int(1000.0 * (part + std::min(done, 1.0)) / std::max(parts, 1)));
        }
        // Leaving sheetData stops row and cell handling, so only row and c elements inside it are
        // read.
        if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == u"sheetData")
                inSheetData = false;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"sheetData") {
            inSheetData = true;
        } else if (inSheetData && xml.name() == u"row") {
            const QXmlStreamAttributes attributes = xml.attributes();
            const QStringView number = attributes.value(QLatin1String("r"));
            if (number.isEmpty()) {
                row = std::min(row, kMaxRows) + 1; // the builder refuses a row past the last
            } else {
                bool ok = false;
                // Row numbers need not ascend or be unique; the builder counts every start toward
                // kMaxRows.
                row = number.toInt(&ok);
                if (!ok || row < 1)
                    throw TWorkbookReader::DamagedError(
                        m_fileName, QStringLiteral("%1: 行号 %2 无效").arg(entryName, number.toString()));
            }
            builder.StartRow(row);
            // Resetting to -1 makes a first cell without a reference land in column A.
            column = -1;
        } else if (inSheetData && xml.name() == u"c") {
            const QXmlStreamAttributes attributes = xml.attributes();
            const QStringView ref = attributes.value(QLatin1String("r"));
            if (ref.isEmpty()) {
                // A cell without a reference takes the column after the previous cell of the row.
                ++column;
            } else {
                column = ColumnOf(ref);
                if (column < 0)
                    throw TWorkbookReader::DamagedError(
                        m_fileName, QStringLiteral("%1: 单元格 %2 无效").arg(entryName, ref.toString()));
            }
            // Only an unreferenced cell after column 16383 can get here, as ColumnOf refuses
            // larger references.
            if (column >= kMaxColumns)
                throw TWorkbookReader::DamagedError(m_fileName,
                                                    QStringLiteral("%1: 列数超过 %2").arg(entryName).arg(kMaxColumns));
            QString value;
            QString inlineText;
            bool formula = false;
            bool hasValue = false;
            // <v> holds the value or shared-text index, <is> an inline text; any other child is
            // skipped, and an <f> marks a formula.
            while (xml.readNextStartElement()) {
                if (xml.name() == u"v") {
                    value = xml.readElementText();
                    hasValue = true;
                } else if (xml.name() == u"is") {
                    inlineText = ReadStringItem(xml);
                } else {
                    formula = formula || xml.name() == u"f";
                    xml.skipCurrentElement();
                }
            }
            // A formula with a cached <v> reads as that value; only one without it is recorded as
            // unanswered.
            if (formula && !hasValue)
                builder.SetFormulaWithoutValue(column);
            else
                builder.SetCell(column,
                                CellValue(attributes.value(QLatin1String("t")),
                                          attributes.value(QLatin1String("s")).toInt(), value, inlineText, ref));
        }
    }
    CheckXml(xml, entryName);
    return builder.Finish();
}

QVariant TXlsxReader::CellValue(QStringView type, int style, const QString& value, const QString& inlineText,
                                QStringView ref) const
{
    // The order matters: text types are settled before the empty check, so an empty inline or str
    // text stays an empty text, which SetCell drops anyway.
    if (type == u"s") {
        bool ok = false;
        const int index = value.toInt(&ok);
        // With three shared texts, index "3" or a non-number is damage rather than an empty cell.
        if (!ok || index < 0 || index >= m_sharedStrings.size())
            throw TWorkbookReader::DamagedError(
                m_fileName, QStringLiteral("单元格 %1 引用了不存在的共享文本 %2").arg(ref.toString(), value));
        return m_sharedStrings.at(index);
    }
    if (type == u"inlineStr")
        return inlineText;
    // Formula texts and error cells both come back as their decoded text.
    if (type == u"str" || type == u"e")
        return DecodeEscapes(value);
    // A number or boolean cell without <v> is empty.
    if (value.isEmpty())
        return QVariant();
    if (type == u"b")
        return IsTrue(value);
    if (type == u"d") {
        // Ten characters or fewer are read as a date alone, longer text as an ISO date-time; text
        // that fails both is kept as it stands.
        const QVariant date = value.size() <= 10
                                  ? DateOrDateTime(QDateTime(QDate::fromString(value, Qt::ISODate), QTime(0, 0)))
                                  : DateOrDateTime(QDateTime::fromString(value, Qt::ISODateWithMs));
        return date.isValid() ? date : QVariant(value);
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    // A value that is not a number, under no known type, is kept as text.
    if (!ok)
        return value;
    // Only a known style flagged as a date turns the number into a date; an out-of-range serial
    // stays a number.
    if (style >= 0 && style < m_dateStyles.size() && m_dateStyles[style]) {
        const QVariant date = DateFromSerial(number, m_date1904);
        if (date.isValid())
            return date;
    }
    return number;
}

QVariant TXlsxReader::DateFromSerial(double serial, bool date1904)
{
    // Negative, infinite, NaN or serials from kMaxSerial on give null, which leaves the caller
    // with the plain number.
    if (!std::isfinite(serial) || serial < 0 || serial >= kMaxSerial)
        return QVariant();
    // Rounding to whole milliseconds before splitting keeps floating error from turning a whole
    // day into 23:59:59.999 of the day before.
    const qint64 ms = std::llround(serial * double(kMsPerDay));
    const qint64 days = ms / kMsPerDay;
    const int msOfDay = int(ms % kMsPerDay);
    // The 1900 system counts a 29 February 1900 that never was (serial 60): serials before
    // it are one day later than a count from 1899-12-30 gives.
    QDate base(1899, 12, 30);
    if (date1904)
        base = QDate(1904, 1, 1);
    else if (days >= 1 && days < 60)
        base = QDate(1899, 12, 31);
    const QDate date = base.addDays(days);
    // A whole serial gives a QDate; a fraction gives a QDateTime, so 0.5 is noon on the epoch day.
    if (msOfDay == 0)
        return date;
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(msOfDay));
}

bool TXlsxReader::IsDateFormat(QStringView code)
{
    // Scans the code for a date or time letter outside literals: "yyyy-mm-dd" is a date, "0.00"
    // and "[Red]0" are not.
    const qsizetype n = code.size();
    for (qsizetype i = 0; i < n; ++i) {
        switch (code[i].unicode()) {
        case u'"':
            // A quoted literal is skipped to its closing quote, so "\"days\" 0" is no date; an
            // unclosed quote means no date.
            i = code.indexOf(u'"', i + 1);
            if (i < 0)
                return false;
            break;
        case u'\\':
        case u'_':
        case u'*':
            // Backslash escapes, _ widths and * fills each take the next character as a literal,
            // which is skipped.
            ++i;
            break;
        case u'[': {
            const qsizetype end = code.indexOf(u']', i + 1);
            if (end < 0)
                return false;
            // [h], [mm], [ss]: elapsed time; anything else (colours, conditions, locales) is not.
            const QStringView inner = code.mid(i + 1, end - i - 1);
            bool elapsed = !inner.isEmpty();
            for (QChar c : inner)
                elapsed = elapsed && QStringView(u"hHmMsS").contains(c);
            if (elapsed)
                return true;
            // The scan resumes after the closing bracket, so colours, conditions and locale tags
            // never count as date letters.
            i = end;
            break;
        }
        case u'y':
        case u'Y':
        case u'm':
        case u'M':
        case u'd':
        case u'D':
        case u'h':
        case u'H':
        case u's':
        case u'S':
            return true;
        default:
            break;
        }
    }
    return false;
}

bool TXlsxReader::IsBuiltinDateFormat(int numFmtId)
{
    // 14-22 dates and times, 45-47 minutes and seconds; 27-36 and 50-58 the dates and times
    // of the Chinese, Japanese and Korean locales.
    return (numFmtId >= 14 && numFmtId <= 22) || (numFmtId >= 27 && numFmtId <= 36) ||
           (numFmtId >= 45 && numFmtId <= 47) || (numFmtId >= 50 && numFmtId <= 58);
}
