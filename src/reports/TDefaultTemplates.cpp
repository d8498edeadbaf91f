#include "reports/TDefaultTemplates.h"

#include "data/TDataSet.h"

#include <algorithm>

namespace {

constexpr double kCharWidth = 1.8; // millimetres per character of a field's size at 9 points
constexpr double kRowHeight = 6;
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
                                                const QStringList& columns)
{
    QList<int> fields;
    if (columns.isEmpty()) {
        for (int f = 0; f < rows.FieldCount(); ++f)
            if (rows.Field(f)->Visible() && rows.Field(f)->Kind() != TFieldKind::Blob)
                fields << f;
    } else {
        for (const QString& name : columns)
            if (const TField* f = rows.FindField(name); f && f->Kind() != TFieldKind::Blob)
                fields << f->Index();
    }
    double natural = 0;
    QList<double> widths;
    for (int f : fields) {
        widths << FieldChars(rows, f) * kCharWidth;
        natural += widths.last();
    }

    TReportTemplate t;
    t.Title = title;
    t.Page.Margins = QMarginsF(10, 10, 10, 10);
    // Wrapping cells take some squeezing before landscape is worth its smaller rows a page.
    t.Page.Landscape = natural > t.Page.PrintableRect().width() * 1.15;
    const double width = t.Page.PrintableRect().width();

    TReportBand& titleBand = t.AddBand(TReportBand::Kind::ReportTitle, withCriteria ? 18 : 13);
    titleBand.Objects << Text(title, QRectF(0, 1, width, 10), Qt::AlignHCenter | Qt::AlignVCenter, 16, true);
    if (withCriteria) {
        TReportObject criteria =
            Text(QStringLiteral("[FIELDS(d1)]"), QRectF(0, 12, width, 5), Qt::AlignLeft | Qt::AlignVCenter);
        criteria.WordWrap = true;
        criteria.CanGrow = true;
        titleBand.Objects << criteria;
    }
    AddPageBands(t);

    TReportBand& header = t.AddBand(TReportBand::Kind::ColumnHeader, 7);
    TReportBand& data = t.AddBand(TReportBand::Kind::MasterData, kRowHeight);
    data.DataSet = QStringLiteral("d0");
    const double scale = natural > 0 ? width / natural : 1;
    double x = 0;
    for (int i = 0; i < fields.size(); ++i) {
        const TField* f = rows.Field(fields[i]);
        // The last column takes up what rounding left, so the table ends at the margin.
        const double w = i + 1 == fields.size() ? width - x : std::round(widths[i] * scale * 10) / 10;
        TReportObject caption =
            Cell(TReportObject::Kind::Text, f->DisplayLabel(), QRectF(x, 0, w, 7), Qt::AlignHCenter | Qt::AlignVCenter);
        caption.Font.Bold = true;
        caption.Fill = kHeaderFill;
        caption.Name = QStringLiteral("Header_%1").arg(f->FieldName());
        header.Objects << caption;
        TReportObject value = Cell(TReportObject::Kind::Field, QStringLiteral("d0.%1").arg(f->FieldName()),
                                   QRectF(x, 0, w, kRowHeight), AlignmentOf(f->Kind()));
        value.Name = f->FieldName();
        data.Objects << value;
        x += w;
    }

    TReportBand& summary = t.AddBand(TReportBand::Kind::ReportSummary, 8);
    summary.Objects << Text(QStringLiteral("共 [COUNT()] 条记录"), QRectF(0, 1, width, 6),
                            Qt::AlignLeft | Qt::AlignVCenter);
    return t;
}

TReportTemplate TDefaultTemplates::CardTemplate(const TDataSet& record, const QString& title)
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
        } else if (field->Kind() == TFieldKind::Memo || FieldChars(record, f) > 40) {
            longFields << f;
        } else {
            shortFields << f;
        }
    }

    TReportTemplate t;
    t.Title = title;
    t.Page.Margins = QMarginsF(15, 12, 15, 12);
    const QRectF area = t.Page.PrintableRect();
    const double width = area.width();

    TReportBand& titleBand = t.AddBand(TReportBand::Kind::ReportTitle, 14);
    titleBand.Objects << Text(title, QRectF(0, 1, width, 10), Qt::AlignHCenter | Qt::AlignVCenter, 16, true);
    AddPageBands(t);

    TReportBand& card = t.AddBand(TReportBand::Kind::MasterData, 10);
    card.DataSet = QStringLiteral("d0");
    constexpr double kPhotoWidth = 32;
    constexpr double kPhotoHeight = 42;
    constexpr double kLine = 7;
    const double tableWidth = picture >= 0 ? width - kPhotoWidth - 3 : width;
    // Two pairs a line when one pair a line would not fit on a page.
    const double room = area.height() - 14 - 7 - 7 - longFields.size() * 3 * kLine - 10;
    const int pairs = shortFields.size() * kLine > room ? 2 : 1;
    const double pairWidth = tableWidth / pairs;
    const double captionWidth = std::min(32.0, pairWidth * 0.35);

    auto addPair = [&](int field, const QRectF& box, double captionW) {
        const TField* f = record.Field(field);
        TReportObject caption =
            Cell(TReportObject::Kind::Text, f->DisplayLabel(), QRectF(box.left(), box.top(), captionW, box.height()),
                 Qt::AlignHCenter | Qt::AlignVCenter);
        caption.Fill = kHeaderFill;
        caption.CanGrow = false;
        caption.StretchWithBand = false;
        TReportObject value = Cell(TReportObject::Kind::Field, QStringLiteral("d0.%1").arg(f->FieldName()),
                                   QRectF(box.left() + captionW, box.top(), box.width() - captionW, box.height()),
                                   Qt::AlignLeft | Qt::AlignVCenter);
        value.Name = f->FieldName();
        value.CanGrow = false;
        value.StretchWithBand = false;
        card.Objects << caption << value;
    };

    double y = 0;
    for (int i = 0; i < shortFields.size(); i += pairs) {
        for (int p = 0; p < pairs && i + p < shortFields.size(); ++p)
            addPair(shortFields[i + p], QRectF(p * pairWidth, y, pairWidth, kLine), captionWidth);
        y += kLine;
    }
    if (picture >= 0) {
        TReportObject photo;
        photo.ObjectKind = TReportObject::Kind::Picture;
        photo.Content = QStringLiteral("d0.%1").arg(record.Field(picture)->FieldName());
        photo.Name = record.Field(picture)->FieldName();
        photo.Geometry = QRectF(width - kPhotoWidth, 0, kPhotoWidth, kPhotoHeight);
        photo.Frame.Sides = TReportFrame::All;
        card.Objects << photo;
        y = std::max(y, kPhotoHeight);
    }
    // A long text: its caption on a line of its own, the text in a box below that grows.
    for (int f : longFields) {
        const TField* field = record.Field(f);
        TReportObject caption = Cell(TReportObject::Kind::Text, field->DisplayLabel(), QRectF(0, y, width, kLine),
                                     Qt::AlignLeft | Qt::AlignVCenter);
        caption.Fill = kHeaderFill;
        caption.CanGrow = false;
        caption.StretchWithBand = false;
        TReportObject value = Cell(TReportObject::Kind::Field, QStringLiteral("d0.%1").arg(field->FieldName()),
                                   QRectF(0, y + kLine, width, 2 * kLine), Qt::AlignLeft | Qt::AlignTop);
        value.Name = field->FieldName();
        value.StretchWithBand = false;
        card.Objects << caption << value;
        y += 3 * kLine;
    }
    card.Height = y + 8; // room between two cards
    return t;
}
