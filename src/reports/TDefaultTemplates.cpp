#include "reports/TDefaultTemplates.h"

#include "data/TDataSet.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCharWidth = 1.8;     // millimetres per character of a field's size at 9 points
constexpr double kPixelMm = 0.235;     // millimetres a grid pixel takes at the list's type size
constexpr double kListPoints = 8;      // type size of the list's cells
constexpr double kListRowHeight = 4.5; // one line of 8 points with its padding
constexpr double kDigitEm = 0.58;      // a digit's width in ems
constexpr double kPointMm = 25.4 / 72;
constexpr double kCellPadding = 0.6; // a cell's inner padding at each side, and a little over
const QColor kHeaderFill(0xF0, 0xF0, 0xF0);

TReportObject Text(const QString& content, const QRectF& box, Qt::Alignment align, double size = 9, bool bold = false)
{
    TReportObject o;
    o.ObjectKind = TReportObject::Kind::Text;
    o.Content = content;
    o.Geometry = box;
    o.Alignment = align;
    o.Font.Size = size;
    o.Font.Bold = bold;
    return o;
}

TReportObject Cell(TReportObject::Kind kind, const QString& content, const QRectF& box, Qt::Alignment align)
{
    TReportObject o = Text(content, box, align);
    o.ObjectKind = kind;
    o.Frame.Sides = TReportFrame::All;
    o.Frame.Width = 0.2;
    o.WordWrap = true;
    o.CanGrow = true;
    o.StretchWithBand = true;
    return o;
}

Qt::Alignment AlignmentOf(TFieldKind kind)
{
    switch (kind) {
    case TFieldKind::Integer:
    case TFieldKind::Float:
        return Qt::AlignRight | Qt::AlignVCenter;
    case TFieldKind::Date:
    case TFieldKind::DateTime:
    case TFieldKind::Boolean:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The digits a value of this kind needs to show whole in a list (0: none in particular).
double MinimumChars(TFieldKind kind)
{
    switch (kind) {
    case TFieldKind::Date:
        return 10;
    case TFieldKind::DateTime:
        return 16;
    case TFieldKind::Integer:
        return 4;
    case TFieldKind::Float:
        return 7;
    case TFieldKind::Boolean:
        return 2;
    default:
        return 0;
    }
}

// The narrowest a list's column may get: its numbers or date whole, two Chinese characters.
double LeastWidth(TFieldKind kind, double points)
{
    return std::max(MinimumChars(kind) * kDigitEm, 2.0) * points * kPointMm + 2 * kCellPadding;
}

// The characters a caption needs: Chinese characters count twice.
int TextChars(const QString& text)
{
    int chars = 0;
    for (QChar c : text)
        chars += c.unicode() >= 0x2E80 ? 2 : 1;
    return chars;
}

// The page header and footer both defaults share.
void AddPageBands(TReportTemplate& t)
{
    const double width = t.Page.PrintableRect().width();
    TReportBand& header = t.AddBand(TReportBand::Kind::PageHeader, 7);
    header.Objects << Text(QStringLiteral("[u_Company]"), QRectF(0, 0, width * 0.6, 6),
                           Qt::AlignLeft | Qt::AlignVCenter);
    header.Objects << Text(QStringLiteral("打印日期：[Date]"), QRectF(width * 0.6, 0, width * 0.4, 6),
                           Qt::AlignRight | Qt::AlignVCenter);
    TReportObject rule;
    rule.ObjectKind = TReportObject::Kind::Line;
    rule.Geometry = QRectF(0, 6.5, width, 0);
    rule.Frame.Width = 0.3;
    header.Objects << rule;

    TReportBand& footer = t.AddBand(TReportBand::Kind::PageFooter, 7);
    footer.Objects << Text(QStringLiteral("第 [Page#] 页 共 [TotalPages#] 页"), QRectF(0, 1, width, 6),
                           Qt::AlignHCenter | Qt::AlignVCenter);
}

} // namespace

int TDefaultTemplates::FieldChars(const TDataSet& set, int field)
{
    const TField* f = set.Field(field);
    int chars = 10;
    switch (f->Kind()) {
    case TFieldKind::Integer:
        chars = 8;
        break;
    case TFieldKind::Float:
        chars = 10;
        break;
    case TFieldKind::Date:
        chars = 10;
        break;
    case TFieldKind::DateTime:
        chars = 16;
        break;
    case TFieldKind::Boolean:
        chars = 4;
        break;
    case TFieldKind::Memo:
        chars = 30;
        break;
    case TFieldKind::WideString:
        chars = f->Size() > 0 ? std::clamp(f->Size(), 4, 40) : 12;
        break;
    case TFieldKind::Blob:
        chars = 0;
        break;
    }
    // One character more than the widest text, for the space inside the frame.
    return std::max(chars, std::min(TextChars(f->DisplayLabel()), 16)) + 1;
}

TReportTemplate TDefaultTemplates::ListTemplate(const TDataSet& rows, const QString& title, bool withCriteria,
                                                const QStringList& columns, const QList<int>& columnWidths, int rowsSet)
{
    const QString rowsName = QStringLiteral("d%1").arg(rowsSet);
    const QString headingName = QStringLiteral("d%1").arg(rowsSet == 0 ? 1 : 0);
    QList<int> fields;
    QList<double> natural; // millimetres at the list's type size
    if (columns.isEmpty()) {
        for (int f = 0; f < rows.FieldCount(); ++f)
            if (rows.Field(f)->Visible() && rows.Field(f)->Kind() != TFieldKind::Blob) {
                fields << f;
                natural << FieldChars(rows, f) * kCharWidth;
            }
    } else {
        const bool useWidths = columnWidths.size() == columns.size();
        for (int i = 0; i < columns.size(); ++i)
            if (const TField* f = rows.FindField(columns[i]); f && f->Kind() != TFieldKind::Blob) {
                fields << f->Index();
                natural << (useWidths ? std::max(columnWidths[i], 1) * kPixelMm
                                      : FieldChars(rows, f->Index()) * kCharWidth);
            }
    }
    double total = 0;
    for (double w : natural)
        total += w;

    TReportTemplate t;
    t.Title = title;
    t.Page.Margins = QMarginsF(10, 8, 10, 8);
    // Cells keep one line and cut what does not fit, so portrait is squeezed only a little.
    t.Page.Landscape = total > t.Page.PrintableRect().width() * 1.05;
    const double width = t.Page.PrintableRect().width();
    const double scale = total > 0 ? width / total : 1;
    // A table squeezed hard prints smaller (down to 6 points) in lower rows, so that its
    // cells still show their texts.
    const double points = scale >= 0.9 ? kListPoints : scale >= 0.7 ? kListPoints - 1 : kListPoints - 2;
    const double rowHeight = kListRowHeight - (kListPoints - points) * 0.5;
    // Numbers and dates get the room their texts need, every column two characters; the
    // other columns give that room up.
    QList<double> widths;
    double fixed = 0;
    double flexible = 0;
    for (int i = 0; i < fields.size(); ++i) {
        const double least = LeastWidth(rows.Field(fields[i])->Kind(), points);
        widths << std::max(natural[i] * scale, least);
        if (widths[i] == least)
            fixed += least;
        else
            flexible += widths[i];
    }
    if (flexible > 0 && fixed + flexible > width)
        for (int i = 0; i < fields.size(); ++i) {
            if (widths[i] != LeastWidth(rows.Field(fields[i])->Kind(), points))
                widths[i] *= std::max(width - fixed, 0.0) / flexible;
        }

    TReportBand& titleBand = t.AddBand(TReportBand::Kind::ReportTitle, withCriteria ? 18 : 13);
    titleBand.Objects << Text(title, QRectF(0, 1, width, 10), Qt::AlignHCenter | Qt::AlignVCenter, 16, true);
    if (withCriteria) {
        TReportObject criteria = Text(QStringLiteral("[FIELDS(%1)]").arg(headingName), QRectF(0, 12, width, 5),
                                      Qt::AlignLeft | Qt::AlignVCenter);
        criteria.WordWrap = true;
        criteria.CanGrow = true;
        titleBand.Objects << criteria;
    }
    AddPageBands(t);

    t.AddBand(TReportBand::Kind::ColumnHeader, rowHeight + 1);
    t.AddBand(TReportBand::Kind::MasterData, rowHeight).DataSet = rowsName;
    // Found again: adding a band may move the others.
    TReportBand& header = *t.FindBand(TReportBand::Kind::ColumnHeader);
    TReportBand& data = *t.FindBand(TReportBand::Kind::MasterData);
    double x = 0;
    for (int i = 0; i < fields.size(); ++i) {
        const TField* f = rows.Field(fields[i]);
        // The last column takes up what rounding left, so the table ends at the margin.
        const double w = i + 1 == fields.size() ? width - x : std::round(widths[i] * 10) / 10;
        TReportObject caption = Cell(TReportObject::Kind::Text, f->DisplayLabel(), QRectF(x, 0, w, rowHeight + 1),
                                     Qt::AlignHCenter | Qt::AlignVCenter);
        caption.Font.Size = points;
        caption.Font.Bold = true;
        caption.Fill = kHeaderFill;
        caption.Name = QStringLiteral("Header_%1").arg(f->FieldName());
        header.Objects << caption;
        // One line a row: a value wider than its cell is cut at the frame.
        TReportObject value = Cell(TReportObject::Kind::Field, QStringLiteral("%1.%2").arg(rowsName, f->FieldName()),
                                   QRectF(x, 0, w, rowHeight),
                                   f->RightAligned() ? Qt::AlignRight | Qt::AlignVCenter : AlignmentOf(f->Kind()));
        value.Font.Size = points;
        value.WordWrap = false;
        value.CanGrow = false;
        value.StretchWithBand = false;
        value.Name = f->FieldName();
        data.Objects << value;
        x += w;
    }

    TReportBand& summary = t.AddBand(TReportBand::Kind::ReportSummary, 8);
    summary.Objects << Text(QStringLiteral("共 [COUNT()] 条记录"), QRectF(0, 1, width, 6),
                            Qt::AlignLeft | Qt::AlignVCenter);
    return t;
}

void TDefaultTemplates::FormatNumbers(TReportTemplate& t, const TDataSet& rows, const QString& format, bool totals)
{
    TReportBand* data = t.FindBand(TReportBand::Kind::MasterData);
    TReportBand* summary = t.FindBand(TReportBand::Kind::ReportSummary);
    if (!data)
        return;
    QList<TReportObject> sums;
    double labelRight = 0; // where the amount columns begin: the room of "合计"
    bool numbersBegun = false;
    for (TReportObject& cell : data->Objects) {
        const TField* f = cell.ObjectKind == TReportObject::Kind::Field ? rows.FindField(cell.Name) : nullptr;
        const bool number = f && f->Kind() == TFieldKind::Float;
        if (!number) {
            if (!numbersBegun)
                labelRight = cell.Geometry.right();
            continue;
        }
        numbersBegun = true;
        cell.DisplayFormat = format;
        TReportObject sum = cell;
        sum.Name = QStringLiteral("Sum_%1").arg(f->FieldName());
        sum.Content = QStringLiteral("[SUM(%1)]").arg(cell.Content);
        sum.ObjectKind = TReportObject::Kind::Text;
        sum.Font.Bold = true;
        sum.Geometry.moveTop(0);
        sums << sum;
    }
    if (!totals || sums.isEmpty() || !summary)
        return;
    const double height = data->Height;
    // "合计" takes the text columns before the numbers, when there are any.
    if (labelRight > 0)
        summary->Objects << Text(QStringLiteral("合计"), QRectF(0, 0, labelRight, height), Qt::AlignCenter, 8, true);
    for (TReportObject& o : summary->Objects)
        if (o.Content.contains(QLatin1String("[COUNT()]")))
            o.Geometry.moveTop(o.Geometry.top() + height);
    summary->Objects << sums;
    summary->Height += height;
}

TReportTemplate TDefaultTemplates::CardTemplate(const TDataSet& record, const QString& title, const TDataSet* images)
{
    QList<int> shortFields;
    QList<int> longFields;
    int picture = -1;
    for (int f = 0; f < record.FieldCount(); ++f) {
        const TField* field = record.Field(f);
        if (!field->Visible())
            continue;
        if (field->Kind() == TFieldKind::Blob) {
            if (picture < 0)
                picture = f;
        } else if (field->Kind() == TFieldKind::Memo) {
            longFields << f;
        } else {
            shortFields << f;
        }
    }
    int imageField = -1;
    if (images)
        for (int f = 0; f < images->FieldCount() && imageField < 0; ++f)
            if (images->Field(f)->Visible() && images->Field(f)->Kind() == TFieldKind::Blob)
                imageField = f;
    // With images the card is the report title and the images are the rows that follow it.
    const bool withImages = imageField >= 0;

    TReportTemplate t;
    t.Title = title;
    t.Page.Margins = QMarginsF(15, 12, 15, 12);
    const QRectF area = t.Page.PrintableRect();
    const double width = area.width();
    constexpr double kTitleHeight = 14;

    TReportBand& titleBand = t.AddBand(TReportBand::Kind::ReportTitle, kTitleHeight);
    titleBand.Objects << Text(title, QRectF(0, 1, width, 10), Qt::AlignHCenter | Qt::AlignVCenter, 16, true);
    AddPageBands(t);

    double top = kTitleHeight;
    if (!withImages) {
        t.AddBand(TReportBand::Kind::MasterData, 10).DataSet = QStringLiteral("d0");
        top = 0;
    }
    // Found again: adding a band may move the others.
    TReportBand& card = *t.FindBand(withImages ? TReportBand::Kind::ReportTitle : TReportBand::Kind::MasterData);
    constexpr double kPhotoWidth = 32;
    constexpr double kPhotoHeight = 42;
    const double tableWidth = picture >= 0 ? width - kPhotoWidth - 3 : width;
    // The page minus the title, the page header and footer and the room between two cards.
    const double room = area.height() - kTitleHeight - 7 - 7 - 8;
    // The fewest pairs a line, then the lowest lines, that keep the card on one page; a memo
    // takes two lines across the page.
    double line = 7;
    int pairs = 1;
    auto heightOf = [&](int p, double l) {
        const double rows = std::ceil(double(shortFields.size()) / p) * l;
        return std::max(rows, picture >= 0 ? kPhotoHeight : 0.0) + longFields.size() * 2 * l;
    };
    bool fits = false;
    for (const double l : {7.0, 6.0, 5.5}) {
        for (int p = 1; p <= 3 && !fits; ++p)
            if (heightOf(p, l) <= room) {
                line = l;
                pairs = p;
                fits = true;
            }
        if (fits)
            break;
    }
    if (!fits) {
        line = 5.5;
        pairs = 3;
    }
    const double points = pairs == 3 || line < 6 ? 8 : 9;
    const double pairWidth = tableWidth / pairs;
    const double captionWidth = std::min(pairs == 1 ? 32.0 : 24.0, pairWidth * 0.4);

    auto addPair = [&](int field, const QRectF& box, double captionW, Qt::Alignment valueAlign) {
        const TField* f = record.Field(field);
        TReportObject caption =
            Cell(TReportObject::Kind::Text, f->DisplayLabel(), QRectF(box.left(), box.top(), captionW, line),
                 Qt::AlignHCenter | Qt::AlignVCenter);
        caption.Font.Size = points;
        caption.Fill = kHeaderFill;
        caption.CanGrow = false;
        caption.StretchWithBand = false;
        TReportObject value =
            Cell(TReportObject::Kind::Field, QStringLiteral("d0.%1").arg(f->FieldName()),
                 QRectF(box.left() + captionW, box.top(), box.width() - captionW, box.height()), valueAlign);
        value.Font.Size = points;
        value.Name = f->FieldName();
        value.StretchWithBand = false;
        card.Objects << caption << value;
    };

    double y = top;
    for (int i = 0; i < shortFields.size(); i += pairs) {
        for (int p = 0; p < pairs && i + p < shortFields.size(); ++p)
            addPair(shortFields[i + p], QRectF(p * pairWidth, y, pairWidth, line), captionWidth,
                    Qt::AlignLeft | Qt::AlignVCenter);
        y += line;
    }
    if (picture >= 0) {
        TReportObject photo;
        photo.ObjectKind = TReportObject::Kind::Picture;
        photo.Content = QStringLiteral("d0.%1").arg(record.Field(picture)->FieldName());
        photo.Name = record.Field(picture)->FieldName();
        photo.Geometry = QRectF(width - kPhotoWidth, top, kPhotoWidth, kPhotoHeight);
        photo.Frame.Sides = TReportFrame::All;
        card.Objects << photo;
        y = std::max(y, top + kPhotoHeight);
    }
    // A memo: its caption at the left, the text in a box across the page that grows.
    for (int f : longFields) {
        addPair(f, QRectF(0, y, width, 2 * line), captionWidth, Qt::AlignLeft | Qt::AlignTop);
        y += 2 * line;
    }
    card.Height = y + 8; // room between two cards, or before the images

    if (withImages) {
        // One image a row: its texts on a line, the picture below, as large as half a page.
        TReportBand& band = t.AddBand(TReportBand::Kind::MasterData, 10);
        band.DataSet = QStringLiteral("d1");
        QStringList texts;
        for (int f = 0; f < images->FieldCount(); ++f)
            if (images->Field(f)->Visible() && images->Field(f)->Kind() != TFieldKind::Blob)
                texts << QStringLiteral("[d1.%1]").arg(images->Field(f)->FieldName());
        band.Objects << Text(texts.join(QStringLiteral("  ")), QRectF(0, 0, width, 7), Qt::AlignLeft | Qt::AlignVCenter,
                             9, true);
        const double pictureHeight = std::floor(area.height() / 2 - 20);
        TReportObject image;
        image.ObjectKind = TReportObject::Kind::Picture;
        image.Content = QStringLiteral("d1.%1").arg(images->Field(imageField)->FieldName());
        image.Name = images->Field(imageField)->FieldName();
        image.Geometry = QRectF(0, 7, width, pictureHeight);
        band.Objects << image;
        band.Height = 7 + pictureHeight + 5;
    }
    return t;
}
