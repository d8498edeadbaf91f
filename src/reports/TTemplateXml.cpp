#include "reports/TTemplateXml.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

namespace {

const QString kRoot = QStringLiteral("report");

// ---- writing ----

QString Number(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

QString Flag(bool v)
{
    return v ? QStringLiteral("1") : QStringLiteral("0");
}

QString ColorText(const QColor& c)
{
    return c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

// XML 1.0 cannot carry most control characters; they never belong in a template anyway.
QString XmlSafe(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r')
            continue;
        if (u == 0xFFFE || u == 0xFFFF)
            continue;
        out.append(c);
    }
    return out;
}

QString AlignmentText(Qt::Alignment a)
{
    QStringList parts;
    if (a & Qt::AlignHCenter)
        parts << QStringLiteral("center");
    else if (a & Qt::AlignRight)
        parts << QStringLiteral("right");
    else if (a & Qt::AlignJustify)
        parts << QStringLiteral("justify");
    else
        parts << QStringLiteral("left");
    if (a & Qt::AlignTop)
        parts << QStringLiteral("top");
    else if (a & Qt::AlignBottom)
        parts << QStringLiteral("bottom");
    else
        parts << QStringLiteral("vcenter");
    return parts.join(QLatin1Char(' '));
}

QString SidesText(int sides)
{
    QStringList parts;
    if (sides & TReportFrame::Left)
        parts << QStringLiteral("left");
    if (sides & TReportFrame::Top)
        parts << QStringLiteral("top");
    if (sides & TReportFrame::Right)
        parts << QStringLiteral("right");
    if (sides & TReportFrame::Bottom)
        parts << QStringLiteral("bottom");
    return parts.join(QLatin1Char(' '));
}

void WriteObject(QXmlStreamWriter& w, const TReportObject& o)
{
    w.writeStartElement(TReportObject::KindName(o.ObjectKind));
    if (!o.Name.isEmpty())
        w.writeAttribute(QStringLiteral("name"), XmlSafe(o.Name));
    w.writeAttribute(QStringLiteral("x"), Number(o.Geometry.x()));
    w.writeAttribute(QStringLiteral("y"), Number(o.Geometry.y()));
    w.writeAttribute(QStringLiteral("width"), Number(o.Geometry.width()));
    w.writeAttribute(QStringLiteral("height"), Number(o.Geometry.height()));
    if (!o.Content.isEmpty())
        w.writeAttribute(QStringLiteral("content"), XmlSafe(o.Content));
    if (o.PrintsText()) {
        w.writeAttribute(QStringLiteral("align"), AlignmentText(o.Alignment));
        w.writeAttribute(QStringLiteral("wrap"), Flag(o.WordWrap));
        w.writeAttribute(QStringLiteral("grow"), Flag(o.CanGrow));
        if (!o.DisplayFormat.isEmpty())
            w.writeAttribute(QStringLiteral("format"), XmlSafe(o.DisplayFormat));
        if (o.TextColor != QColor(Qt::black))
            w.writeAttribute(QStringLiteral("color"), ColorText(o.TextColor));
    }
    if (o.StretchWithBand)
        w.writeAttribute(QStringLiteral("stretch"), Flag(true));
    if (o.Fill.isValid())
        w.writeAttribute(QStringLiteral("fill"), ColorText(o.Fill));
    if (o.ObjectKind == TReportObject::Kind::Picture) {
        w.writeAttribute(QStringLiteral("source"),
                         o.PictureFromFile ? QStringLiteral("file") : QStringLiteral("field"));
        w.writeAttribute(QStringLiteral("mode"), o.Picture == TReportObject::PictureMode::Stretch
                                                     ? QStringLiteral("stretch")
                                                     : QStringLiteral("zoom"));
    }
    if (o.PrintsText()) {
        w.writeStartElement(QStringLiteral("font"));
        w.writeAttribute(QStringLiteral("family"), XmlSafe(o.Font.Family));
        w.writeAttribute(QStringLiteral("size"), Number(o.Font.Size));
        w.writeAttribute(QStringLiteral("bold"), Flag(o.Font.Bold));
        w.writeAttribute(QStringLiteral("italic"), Flag(o.Font.Italic));
        w.writeAttribute(QStringLiteral("underline"), Flag(o.Font.Underline));
        w.writeEndElement();
    }
    w.writeStartElement(QStringLiteral("frame"));
    w.writeAttribute(QStringLiteral("sides"), SidesText(o.Frame.Sides));
    w.writeAttribute(QStringLiteral("width"), Number(o.Frame.Width));
    w.writeAttribute(QStringLiteral("color"), ColorText(o.Frame.Color));
    w.writeEndElement();
    w.writeEndElement();
}

void WriteBand(QXmlStreamWriter& w, const TReportBand& b)
{
    w.writeStartElement(QStringLiteral("band"));
    w.writeAttribute(QStringLiteral("kind"), TReportBand::KindName(b.BandKind));
    w.writeAttribute(QStringLiteral("height"), Number(b.Height));
    switch (b.BandKind) {
    case TReportBand::Kind::MasterData:
        w.writeAttribute(QStringLiteral("dataset"), XmlSafe(b.DataSet));
        break;
    case TReportBand::Kind::GroupHeader:
        w.writeAttribute(QStringLiteral("group"), QString::number(b.Group));
        w.writeAttribute(QStringLiteral("condition"), XmlSafe(b.Condition));
        w.writeAttribute(QStringLiteral("newPage"), Flag(b.StartNewPage));
        w.writeAttribute(QStringLiteral("repeat"), Flag(b.RepeatOnEveryPage));
        break;
    case TReportBand::Kind::GroupFooter:
        w.writeAttribute(QStringLiteral("group"), QString::number(b.Group));
        break;
    case TReportBand::Kind::PageHeader:
    case TReportBand::Kind::PageFooter:
        w.writeAttribute(QStringLiteral("firstPage"), Flag(b.PrintOnFirstPage));
        break;
    default:
        break;
    }
    for (const TReportObject& o : b.Objects)
        WriteObject(w, o);
    w.writeEndElement();
}

// ---- reading ----

struct LoadError
{
    QString message;
};

class Reader
{
public:
    explicit Reader(const QByteArray& xml) : m_xml(xml) {}

    TReportTemplate Read()
    {
        TReportTemplate report;
        if (!m_xml.readNextStartElement())
            Fail(QStringLiteral("没有找到报表模板的内容"));
        if (m_xml.name() != kRoot)
            Fail(QStringLiteral("这不是报表模板(根元素是 <%1>)").arg(m_xml.name().toString()));
        report.Title = Text(QStringLiteral("title"));
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("page"))
                ReadPage(report.Page);
            else if (m_xml.name() == QLatin1String("band"))
                report.Bands.append(ReadBand());
            else
                m_xml.skipCurrentElement();
        }
        CheckStream();
        report.SortBands();
        return report;
    }

private:
    [[noreturn]] void Fail(const QString& what)
    {
        throw LoadError{QStringLiteral("报表模板格式错误(第 %1 行): %2").arg(m_xml.lineNumber()).arg(what)};
    }

    void CheckStream()
    {
        if (m_xml.hasError())
            Fail(m_xml.errorString());
    }

    QString Text(const QString& name) const { return m_xml.attributes().value(name).toString(); }
    bool Has(const QString& name) const { return m_xml.attributes().hasAttribute(name); }

    double Real(const QString& name, double fallback, double low, double high)
    {
        if (!Has(name))
            return fallback;
        bool ok = false;
        const double v = QLocale::c().toDouble(Text(name).trimmed(), &ok);
        if (!ok || !std::isfinite(v))
            Fail(QStringLiteral("属性 %1 的值 \"%2\" 不是数字").arg(name, Text(name)));
        return std::clamp(v, low, high);
    }

    int Integer(const QString& name, int fallback, int low, int high)
    {
        if (!Has(name))
            return fallback;
        bool ok = false;
        const int v = Text(name).trimmed().toInt(&ok);
        if (!ok)
            Fail(QStringLiteral("属性 %1 的值 \"%2\" 不是整数").arg(name, Text(name)));
        return std::clamp(v, low, high);
    }

    bool Boolean(const QString& name, bool fallback)
    {
        if (!Has(name))
            return fallback;
        const QString v = Text(name).trimmed();
        if (v == QLatin1String("1") || v == QLatin1String("true"))
            return true;
        if (v == QLatin1String("0") || v == QLatin1String("false"))
            return false;
        Fail(QStringLiteral("属性 %1 的值 \"%2\" 应为 0 或 1").arg(name, v));
    }

    QColor Color(const QString& name, const QColor& fallback)
    {
        if (!Has(name))
            return fallback;
        const QColor c = QColor::fromString(Text(name).trimmed());
        if (!c.isValid())
            Fail(QStringLiteral("属性 %1 的值 \"%2\" 不是颜色").arg(name, Text(name)));
        return c;
    }

    void ReadPage(TReportPageSetup& page)
    {
        const QString paper = Text(QStringLiteral("paper"));
        if (!paper.isEmpty() && !TReportPageSetup::PaperFromName(paper, &page.PaperSize))
            Fail(QStringLiteral("未知的纸张 \"%1\"").arg(paper));
        const double lo = TReportPageSetup::kMinSide;
        const double hi = TReportPageSetup::kMaxSide;
        page.CustomSize = QSizeF(Real(QStringLiteral("width"), page.CustomSize.width(), lo, hi),
                                 Real(QStringLiteral("height"), page.CustomSize.height(), lo, hi));
        page.Landscape = Boolean(QStringLiteral("landscape"), false);
        page.Margins = QMarginsF(Real(QStringLiteral("left"), 10, 0, hi), Real(QStringLiteral("top"), 10, 0, hi),
                                 Real(QStringLiteral("right"), 10, 0, hi), Real(QStringLiteral("bottom"), 10, 0, hi));
        m_xml.skipCurrentElement();
    }

    TReportBand ReadBand()
    {
        TReportBand band;
        const QString kind = Text(QStringLiteral("kind"));
        if (!TReportBand::KindFromName(kind, &band.BandKind))
            Fail(QStringLiteral("未知的带类型 \"%1\"").arg(kind));
        band.Height = Real(QStringLiteral("height"), band.Height, 0, TReportPageSetup::kMaxSide);
        band.DataSet = Text(QStringLiteral("dataset")).trimmed();
        band.Condition = Text(QStringLiteral("condition"));
        band.Group = Integer(QStringLiteral("group"), 0, 0, 99);
        band.StartNewPage = Boolean(QStringLiteral("newPage"), false);
        band.RepeatOnEveryPage = Boolean(QStringLiteral("repeat"), false);
        band.PrintOnFirstPage = Boolean(QStringLiteral("firstPage"), true);
        while (m_xml.readNextStartElement()) {
            TReportObject::Kind objectKind;
            if (TReportObject::KindFromName(m_xml.name().toString(), &objectKind))
                band.Objects.append(ReadObject(objectKind));
            else
                m_xml.skipCurrentElement();
        }
        return band;
    }

    TReportObject ReadObject(TReportObject::Kind kind)
    {
        TReportObject o;
        o.ObjectKind = kind;
        const double hi = TReportPageSetup::kMaxSide;
        o.Name = Text(QStringLiteral("name"));
        o.Geometry = QRectF(Real(QStringLiteral("x"), 0, -hi, hi), Real(QStringLiteral("y"), 0, -hi, hi),
                            Real(QStringLiteral("width"), 0, 0, hi), Real(QStringLiteral("height"), 0, 0, hi));
        o.Content = Text(QStringLiteral("content"));
        o.Alignment = ReadAlignment(Text(QStringLiteral("align")));
        o.WordWrap = Boolean(QStringLiteral("wrap"), false);
        o.CanGrow = Boolean(QStringLiteral("grow"), false);
        o.StretchWithBand = Boolean(QStringLiteral("stretch"), false);
        o.DisplayFormat = Text(QStringLiteral("format"));
        o.TextColor = Color(QStringLiteral("color"), Qt::black);
        o.Fill = Color(QStringLiteral("fill"), QColor());
        const QString source = Text(QStringLiteral("source"));
        if (!source.isEmpty() && source != QLatin1String("file") && source != QLatin1String("field"))
            Fail(QStringLiteral("未知的图片来源 \"%1\"").arg(source));
        o.PictureFromFile = source == QLatin1String("file");
        const QString mode = Text(QStringLiteral("mode"));
        if (!mode.isEmpty() && mode != QLatin1String("zoom") && mode != QLatin1String("stretch"))
            Fail(QStringLiteral("未知的图片显示方式 \"%1\"").arg(mode));
        o.Picture =
            mode == QLatin1String("stretch") ? TReportObject::PictureMode::Stretch : TReportObject::PictureMode::Zoom;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("font")) {
                o.Font.Family = Has(QStringLiteral("family")) ? Text(QStringLiteral("family")) : o.Font.Family;
                o.Font.Size = Real(QStringLiteral("size"), o.Font.Size, 1, 500);
                o.Font.Bold = Boolean(QStringLiteral("bold"), false);
                o.Font.Italic = Boolean(QStringLiteral("italic"), false);
                o.Font.Underline = Boolean(QStringLiteral("underline"), false);
            } else if (m_xml.name() == QLatin1String("frame")) {
                o.Frame.Sides = ReadSides(Text(QStringLiteral("sides")));
                o.Frame.Width = Real(QStringLiteral("width"), o.Frame.Width, 0, 20);
                o.Frame.Color = Color(QStringLiteral("color"), Qt::black);
            }
            m_xml.skipCurrentElement();
        }
        return o;
    }

    Qt::Alignment ReadAlignment(const QString& text)
    {
        Qt::Alignment h = Qt::AlignLeft;
        Qt::Alignment v = Qt::AlignVCenter;
        for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (part == QLatin1String("left"))
                h = Qt::AlignLeft;
            else if (part == QLatin1String("center"))
                h = Qt::AlignHCenter;
            else if (part == QLatin1String("right"))
                h = Qt::AlignRight;
            else if (part == QLatin1String("justify"))
                h = Qt::AlignJustify;
            else if (part == QLatin1String("top"))
                v = Qt::AlignTop;
            else if (part == QLatin1String("vcenter"))
                v = Qt::AlignVCenter;
            else if (part == QLatin1String("bottom"))
                v = Qt::AlignBottom;
            else
                Fail(QStringLiteral("未知的对齐方式 \"%1\"").arg(part));
        }
        return h | v;
    }

    int ReadSides(const QString& text)
    {
        int sides = TReportFrame::None;
        for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (part == QLatin1String("left"))
                sides |= TReportFrame::Left;
            else if (part == QLatin1String("top"))
                sides |= TReportFrame::Top;
            else if (part == QLatin1String("right"))
                sides |= TReportFrame::Right;
            else if (part == QLatin1String("bottom"))
                sides |= TReportFrame::Bottom;
            else
                Fail(QStringLiteral("未知的边框 \"%1\"").arg(part));
        }
        return sides;
    }

    QXmlStreamReader m_xml;
};

} // namespace

QString TTemplateXml::FileFilter()
{
    return QStringLiteral("报表模板文件 (*.%1);;所有文件 (*)").arg(QLatin1String(kFileExtension));
}

QByteArray TTemplateXml::Save(const TReportTemplate& report)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(kRoot);
    w.writeAttribute(QStringLiteral("version"), QString::number(kVersion));
    if (!report.Title.isEmpty())
        w.writeAttribute(QStringLiteral("title"), XmlSafe(report.Title));

    const TReportPageSetup& page = report.Page;
    w.writeStartElement(QStringLiteral("page"));
    w.writeAttribute(QStringLiteral("paper"), TReportPageSetup::PaperName(page.PaperSize));
    if (page.PaperSize == TReportPageSetup::Paper::Custom) {
        w.writeAttribute(QStringLiteral("width"), Number(page.CustomSize.width()));
        w.writeAttribute(QStringLiteral("height"), Number(page.CustomSize.height()));
    }
    w.writeAttribute(QStringLiteral("landscape"), Flag(page.Landscape));
    w.writeAttribute(QStringLiteral("left"), Number(page.Margins.left()));
    w.writeAttribute(QStringLiteral("top"), Number(page.Margins.top()));
    w.writeAttribute(QStringLiteral("right"), Number(page.Margins.right()));
    w.writeAttribute(QStringLiteral("bottom"), Number(page.Margins.bottom()));
    w.writeEndElement();

    for (const TReportBand& band : report.Bands)
        WriteBand(w, band);
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

bool TTemplateXml::Load(const QByteArray& xml, TReportTemplate* report, QString* error)
{
    report->Clear();
    if (xml.trimmed().isEmpty()) {
        if (error)
            *error = QStringLiteral("报表模板是空的");
        return false;
    }
    try {
        Reader reader(xml);
        *report = reader.Read();
        return true;
    } catch (const LoadError& e) {
        report->Clear();
        if (error)
            *error = e.message;
        return false;
    }
}

bool TTemplateXml::SaveFile(const TReportTemplate& report, const QString& path, QString* error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(Save(report)) >= 0 && file.commit())
        return true;
    if (error)
        *error = QStringLiteral("无法写入文件 %1: %2").arg(path, file.errorString());
    return false;
}

bool TTemplateXml::LoadFile(const QString& path, TReportTemplate* report, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        report->Clear();
        if (error)
            *error = QStringLiteral("无法打开文件 %1: %2").arg(path, file.errorString());
        return false;
    }
    return Load(file.readAll(), report, error);
}
