#include "reports/TReportEngine.h"

#include "data/PictureFile.h"
#include "data/TDataSet.h"
#include "data/TQmError.h"

#include <algorithm>

namespace {

constexpr double kEpsilon = 1e-6;

QString BandLabel(const TReportBand& band)
{
    QString label = TReportBand::KindCaption(band.BandKind);
    if (band.IsGroupBand())
        label += QString::number(band.Group + 1);
    return label;
}

void AddProblem(QStringList& problems, const QString& text)
{
    if (!problems.contains(text))
        problems.append(text);
}

// The parts of a primitive that come from its object alone.
TReportPrimitive FromObject(const TReportObject& o)
{
    TReportPrimitive p;
    p.Rect = o.Geometry;
    p.Frame = o.Frame;
    p.Fill = o.Fill;
    switch (o.ObjectKind) {
    case TReportObject::Kind::Text:
    case TReportObject::Kind::Field:
        p.PrimitiveKind = TReportPrimitive::Kind::Text;
        p.Font = o.Font;
        p.Alignment = o.Alignment;
        p.Color = o.TextColor;
        break;
    case TReportObject::Kind::Picture:
        p.PrimitiveKind = TReportPrimitive::Kind::Image;
        p.KeepAspect = o.Picture == TReportObject::PictureMode::Zoom;
        break;
    case TReportObject::Kind::Line:
        p.PrimitiveKind = TReportPrimitive::Kind::Line;
        p.Color = o.Frame.Color;
        break;
    case TReportObject::Kind::Rect:
        p.PrimitiveKind = TReportPrimitive::Kind::Rect;
        break;
    }
    return p;
}

// Breaks the primitive's text into lines for its box; returns the height the lines need.
double BreakText(TReportPrimitive& p, TTextMeasurer& measurer, bool wrap)
{
    p.Lines.clear();
    if (p.Text.isEmpty())
        return 0;
    const double inner = p.Rect.width() - 2 * TReportEngine::kPaddingX;
    for (const TTextMeasurer::Line& line : measurer.Break(p.Font, p.Text, inner, wrap))
        p.Lines.append({line.text, 0, 0, line.width});
    if (p.Lines.size() > 1) {
        if (p.Unbroken.isEmpty())
            p.Unbroken = p.Text;
        QStringList texts;
        for (const auto& line : p.Lines)
            texts << line.text;
        p.Text = texts.join(QLatin1Char('\n'));
    }
    return p.Lines.size() * measurer.FontMetrics(p.Font).height + 2 * TReportEngine::kPaddingY;
}

} // namespace

TReportEngine::TReportEngine(const TReportTemplate& report, const TReportData& data) : m_template(report), m_data(data)
{
}

TReportEngine::~TReportEngine() = default;

// ---- compiling ----

TReportEngine::CompiledBand TReportEngine::CompileBand(const TReportBand& band)
{
    CompiledBand c;
    c.band = &band;
    c.texts.resize(size_t(band.Objects.size()));
    QStringList problems;
    for (int i = 0; i < band.Objects.size(); ++i) {
        const TReportObject& o = band.Objects[i];
        if (o.PrintsText()) {
            c.texts[size_t(i)] = TReportExpression::Compile(o.ExpressionText(), m_data, &problems);
        } else if (o.ObjectKind == TReportObject::Kind::Picture && !o.Content.trimmed().isEmpty()) {
            if (!o.PictureFromFile) {
                c.texts[size_t(i)] = TReportExpression::Compile(
                    QLatin1Char('[') + o.Content.trimmed() + QLatin1Char(']'), m_data, &problems);
            } else if (!m_files.contains(o.Content)) {
                QImage image;
                try {
                    if (!image.loadFromData(ReadPictureFile(o.Content)))
                        problems << QStringLiteral("图片文件 %1 无法读取").arg(o.Content);
                } catch (const TQmError& e) {
                    problems << e.Message(); // too large or unreadable, with the file's name
                }
                m_files.insert(o.Content, image);
            }
        }
    }
    for (const QString& problem : problems)
        AddProblem(m_doc.Problems, BandLabel(band) + QStringLiteral(": ") + problem);
    return c;
}

const TReportEngine::CompiledBand* TReportEngine::Band(TReportBand::Kind kind) const
{
    for (const CompiledBand& band : m_bands)
        if (band.band->BandKind == kind)
            return &band;
    return nullptr;
}

void TReportEngine::Compile()
{
    m_bands.reserve(size_t(m_template.Bands.size()));
    for (const TReportBand& band : m_template.Bands)
        m_bands.push_back(CompileBand(band));

    for (const CompiledBand& band : m_bands) {
        if (band.band->BandKind != TReportBand::Kind::MasterData)
            continue;
        if (m_master) {
            AddProblem(m_doc.Problems, QStringLiteral("模板中有多个主数据带, 只打印第一个"));
            break;
        }
        m_master = &band;
    }
    if (m_master && !m_master->band->DataSet.trimmed().isEmpty()) {
        m_masterSet = m_data.DataSetIndex(m_master->band->DataSet);
        if (m_masterSet < 0)
            AddProblem(m_doc.Problems,
                       QStringLiteral("主数据带: 没有数据集 %1").arg(m_master->band->DataSet.trimmed()));
    }

    const int groups = m_template.GroupCount();
    for (int level = 0; level < groups; ++level) {
        const CompiledBand* header = nullptr;
        const CompiledBand* footer = nullptr;
        for (const CompiledBand& band : m_bands) {
            if (band.band->Group != level)
                continue;
            if (band.band->BandKind == TReportBand::Kind::GroupHeader && !header)
                header = &band;
            if (band.band->BandKind == TReportBand::Kind::GroupFooter && !footer)
                footer = &band;
        }
        m_groupHeaders.push_back(header);
        m_groupFooters.push_back(footer);
        QStringList problems;
        m_conditions.push_back(TReportExpression::Compile(header->band->Condition, m_data, &problems));
        for (const QString& problem : problems)
            AddProblem(m_doc.Problems, BandLabel(*header->band) + QStringLiteral(" 分组条件: ") + problem);
    }
    for (const CompiledBand& band : m_bands)
        if (band.band->IsGroupBand() && band.band->Group >= groups)
            AddProblem(m_doc.Problems, QStringLiteral("%1 没有对应的分组页眉, 不打印").arg(BandLabel(*band.band)));
    if (groups > 0 && m_masterSet < 0)
        AddProblem(m_doc.Problems, QStringLiteral("分组需要绑定了数据集的主数据带, 分组带不打印"));
}

// ---- laying out one band ----

void TReportEngine::PlaceText(TReportPrimitive& p, TTextMeasurer& measurer, double /*height*/)
{
    if (p.Lines.isEmpty())
        return;
    const TTextMeasurer::Metrics m = measurer.FontMetrics(p.Font);
    const double innerWidth = p.Rect.width() - 2 * kPaddingX;
    const double total = p.Lines.size() * m.height;
    double top = kPaddingY;
    if (p.Alignment & Qt::AlignBottom)
        top = p.Rect.height() - kPaddingY - total;
    else if (!(p.Alignment & Qt::AlignTop))
        top = (p.Rect.height() - total) / 2;
    double share = 0;
    if (p.Alignment & Qt::AlignHCenter)
        share = 0.5;
    else if (p.Alignment & Qt::AlignRight)
        share = 1;
    p.Clip = top < 0 || top + total > p.Rect.height() + kEpsilon;
    int keep = 0;
    for (int k = 0; k < p.Lines.size(); ++k) {
        TReportPrimitive::TextLine& line = p.Lines[k];
        const double lineTop = top + k * m.height;
        if (k > 0 && lineTop >= p.Rect.height())
            break; // wholly outside the box
        line.baseline = lineTop + m.ascent;
        line.x = kPaddingX + (innerWidth - line.width) * share;
        if (line.width > innerWidth + kEpsilon) {
            // A line wider than its box shows its beginning, whatever the alignment.
            line.x = kPaddingX;
            p.Clip = true;
        }
        keep = k + 1;
    }
    p.Lines.resize(keep);
}

TReportPrimitive TReportEngine::DesignPrimitive(const TReportObject& object, TTextMeasurer& measurer)
{
    TReportPrimitive p = FromObject(object);
    if (object.PrintsText()) {
        p.Text = object.ExpressionText();
        BreakText(p, measurer, object.WordWrap);
        PlaceText(p, measurer, p.Rect.height());
    }
    return p;
}

QImage TReportEngine::PictureOf(const CompiledBand& band, int index, const TReportExpression::Scope& scope)
{
    const TReportObject& o = band.band->Objects[index];
    if (o.PictureFromFile)
        return m_files.value(o.Content);
    const TReportExpression& e = band.texts[size_t(index)];
    if (e.IsEmpty() || e.HasErrors())
        return QImage();
    QVariant raw;
    e.Evaluate(m_data, scope, &m_cache, QString(), &raw);
    const QByteArray bytes = raw.toByteArray();
    return bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
}

TReportEngine::Instance TReportEngine::LayoutBand(const CompiledBand& band, const TReportExpression::Scope& scope,
                                                  int row)
{
    const TReportBand& b = *band.band;
    const int count = int(b.Objects.size());
    Instance inst;
    inst.primitives.reserve(count);
    bool grew = false;
    for (int i = 0; i < count; ++i) {
        const TReportObject& o = b.Objects[i];
        TReportPrimitive p = FromObject(o);
        p.Band = b.BandKind;
        p.Row = row;
        p.Object = i;
        if (o.PrintsText()) {
            const TReportExpression& e = band.texts[size_t(i)];
            p.Text = e.Evaluate(m_data, scope, &m_cache, o.DisplayFormat, &p.Value);
            if (e.UsesTotalPages())
                inst.late = true;
            const double needed = BreakText(p, m_measurer, o.WordWrap);
            if (o.CanGrow && needed > p.Rect.height()) {
                p.Rect.setHeight(needed);
                grew = true;
            }
        } else if (o.ObjectKind == TReportObject::Kind::Picture) {
            p.Image = PictureOf(band, i, scope);
        }
        inst.primitives.append(std::move(p));
    }
    double height = b.Height;
    if (grew) {
        // Objects below one that grew move down by its growth, so that a growing text never
        // covers what was designed under it.
        std::vector<int> order(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            order[size_t(i)] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int c) { return b.Objects[a].Geometry.top() < b.Objects[c].Geometry.top(); });
        std::vector<double> shift(static_cast<size_t>(count), 0.0);
        for (size_t k = 0; k < order.size(); ++k) {
            const int i = order[k];
            const QRectF& design = b.Objects[i].Geometry;
            for (size_t j = 0; j < k; ++j) {
                const int above = order[j];
                const QRectF& other = b.Objects[above].Geometry;
                const bool below = other.bottom() <= design.top() + kEpsilon;
                const bool overlaps =
                    other.left() < design.right() - kEpsilon && design.left() < other.right() - kEpsilon;
                if (below && overlaps) {
                    const double growth = inst.primitives[above].Rect.height() - other.height();
                    shift[size_t(i)] = std::max(shift[size_t(i)], shift[size_t(above)] + growth);
                }
            }
            QRectF& placed = inst.primitives[i].Rect;
            placed.translate(0, shift[size_t(i)]);
            // The band keeps the designed space below whatever moved or grew.
            if (placed.bottom() > design.bottom() + kEpsilon)
                height = std::max(height, placed.bottom() + std::max(0.0, b.Height - design.bottom()));
        }
    }
    for (int i = 0; i < count; ++i) {
        TReportPrimitive& p = inst.primitives[i];
        if (b.Objects[i].StretchWithBand && p.Rect.bottom() < height)
            p.Rect.setBottom(height);
        if (p.PrimitiveKind == TReportPrimitive::Kind::Text)
            PlaceText(p, m_measurer, p.Rect.height());
    }
    inst.height = height;
    return inst;
}

// ---- the flow of pages ----

TReportExpression::Scope TReportEngine::ReportScope(int row) const
{
    TReportExpression::Scope s;
    s.page = int(m_doc.Pages.size());
    s.masterSet = m_masterSet;
    s.row = row >= 0 ? row : m_currentRow;
    return s;
}

void TReportEngine::Place(Instance& instance, bool body)
{
    TReportPage& page = m_doc.Pages.last();
    const double available = std::max(m_bottom - m_y, 0.0);
    const TReportBand::Kind kind =
        instance.primitives.isEmpty() ? TReportBand::Kind::MasterData : instance.primitives.first().Band;
    if (instance.height > available + kEpsilon) {
        // Taller than what a page can hold: print what fits.
        if (!instance.primitives.isEmpty() && !m_clipped.contains(kind)) {
            m_clipped.append(kind);
            AddProblem(
                m_doc.Problems,
                QStringLiteral("%1 比页面可打印的高度还高, 超出部分没有打印").arg(TReportBand::KindCaption(kind)));
        }
        QList<TReportPrimitive> kept;
        for (TReportPrimitive& p : instance.primitives) {
            if (p.Rect.top() >= available)
                continue;
            if (p.Rect.bottom() > available) {
                p.Rect.setBottom(available);
                p.Clip = true;
            }
            kept.append(std::move(p));
        }
        instance.primitives = std::move(kept);
        instance.height = available;
    }
    const int pageIndex = int(m_doc.Pages.size()) - 1;
    for (TReportPrimitive& p : instance.primitives) {
        p.Rect.translate(m_area.left(), m_y);
        if (instance.late && p.Text.contains(TReportExpression::kTotalPagesMarker))
            m_late.append({pageIndex, int(page.Primitives.size())});
        page.Primitives.append(std::move(p));
    }
    m_y += instance.height;
    if (body)
        m_pageHasBody = true;
}

void TReportEngine::NewPage()
{
    TReportPage page;
    page.Size = m_template.Page.PageSize();
    m_doc.Pages.append(page);
    const int number = int(m_doc.Pages.size());
    m_y = m_area.top();
    m_bottom = m_area.bottom();
    if (const CompiledBand* footer = Band(TReportBand::Kind::PageFooter))
        if (number > 1 || footer->band->PrintOnFirstPage)
            m_bottom -= std::min(footer->band->Height, m_area.height());
    m_pageHasBody = false;
    m_pageFirstRow = -1;
    m_pageEndRow = -1;

    if (const CompiledBand* header = Band(TReportBand::Kind::PageHeader))
        if (number > 1 || header->band->PrintOnFirstPage) {
            Instance inst = LayoutBand(*header, ReportScope(-1), -1);
            Place(inst, false);
        }
    if (number == 1)
        if (const CompiledBand* title = Band(TReportBand::Kind::ReportTitle)) {
            Instance inst = LayoutBand(*title, ReportScope(-1), -1);
            // Printed matter: a band that does not fit below the title goes to the next page.
            Place(inst, true);
        }
    if (!m_inData)
        return;
    if (const CompiledBand* columns = Band(TReportBand::Kind::ColumnHeader)) {
        Instance inst = LayoutBand(*columns, ReportScope(-1), -1);
        Place(inst, false);
    }
    for (size_t level = 0; level < m_groupHeaders.size(); ++level) {
        if (m_groupStart[level] < 0 || !m_groupHeaders[level]->band->RepeatOnEveryPage)
            continue;
        TReportExpression::Scope scope = ReportScope(-1);
        scope.first = m_groupStart[level];
        scope.end = m_groupEnd[level];
        Instance inst = LayoutBand(*m_groupHeaders[level], scope, -1);
        Place(inst, false);
    }
}

void TReportEngine::FinishPage()
{
    const CompiledBand* footer = Band(TReportBand::Kind::PageFooter);
    const int number = int(m_doc.Pages.size());
    if (!footer || (number == 1 && !footer->band->PrintOnFirstPage))
        return;
    TReportExpression::Scope scope = ReportScope(-1);
    scope.first = m_pageFirstRow >= 0 ? m_pageFirstRow : 0;
    scope.end = m_pageFirstRow >= 0 ? m_pageEndRow : 0;
    Instance inst = LayoutBand(*footer, scope, -1);
    // The footer keeps its designed height at the bottom of the page.
    const double height = std::min(footer->band->Height, m_area.height());
    m_y = m_area.bottom() - height;
    m_bottom = m_area.bottom();
    inst.height = std::min(inst.height, height);
    Place(inst, false);
}

double TReportEngine::HeightOf(const CompiledBand& band, const TReportExpression::Scope& scope, int row)
{
    return LayoutBand(band, scope, row).height;
}

void TReportEngine::PrintBand(const CompiledBand& band, const TReportExpression::Scope& given, int row, double keepWith,
                              bool body)
{
    TReportExpression::Scope scope = given;
    scope.page = int(m_doc.Pages.size());
    Instance inst = LayoutBand(band, scope, row);
    if (m_pageHasBody && m_y + inst.height + keepWith > m_bottom + kEpsilon) {
        FinishPage();
        NewPage();
        scope.page = int(m_doc.Pages.size());
        inst = LayoutBand(band, scope, row);
    }
    Place(inst, body);
}

void TReportEngine::PrintRows()
{
    const TDataSet& set = *m_data.DataSet(m_masterSet);
    const int rows = set.RecordCount();
    const int levels = m_masterSet >= 0 ? int(m_groupHeaders.size()) : 0;

    // The group keys of every row.
    std::vector<std::vector<QString>> keys(static_cast<size_t>(levels),
                                           std::vector<QString>(static_cast<size_t>(rows)));
    for (int level = 0; level < levels; ++level)
        for (int r = 0; r < rows; ++r)
            keys[size_t(level)][size_t(r)] =
                m_conditions[size_t(level)].Evaluate(m_data, ReportScope(r), &m_cache, QString());
    auto sameGroup = [&](int level, int a, int b) {
        for (int l = 0; l <= level; ++l)
            if (keys[size_t(l)][size_t(a)] != keys[size_t(l)][size_t(b)])
                return false;
        return true;
    };
    m_groupStart.assign(size_t(levels), -1);
    m_groupEnd.assign(size_t(levels), -1);

    auto rowScope = [&](int r) {
        TReportExpression::Scope scope = ReportScope(r);
        scope.line = r - (levels > 0 ? m_groupStart[size_t(levels - 1)] : 0) + 1;
        return scope;
    };
    auto groupScope = [&](int level, int first, int end, int row) {
        TReportExpression::Scope scope = ReportScope(row);
        scope.first = first;
        scope.end = end;
        return scope;
    };
    // The height of what must follow a header on its page: the next group header or the row.
    auto following = [&](int level, int r) {
        if (level + 1 < levels) {
            int end = r + 1;
            while (end < rows && sameGroup(level + 1, end, r))
                ++end;
            return HeightOf(*m_groupHeaders[size_t(level + 1)], groupScope(level + 1, r, end, r), -1);
        }
        return HeightOf(*m_master, rowScope(r), r);
    };

    m_currentRow = 0;
    if (const CompiledBand* columns = Band(TReportBand::Kind::ColumnHeader))
        PrintBand(*columns, ReportScope(0), -1, rows > 0 ? following(-1, 0) : 0, false);
    m_inData = true;

    for (int r = 0; r < rows; ++r) {
        m_currentRow = r;
        int opened = levels;
        if (r == 0)
            opened = 0;
        else
            for (int level = 0; level < levels; ++level)
                if (keys[size_t(level)][size_t(r)] != keys[size_t(level)][size_t(r - 1)]) {
                    opened = level;
                    break;
                }
        for (int level = levels - 1; level >= opened && r > 0; --level) {
            m_currentRow = r - 1;
            if (const CompiledBand* footer = m_groupFooters[size_t(level)])
                PrintBand(*footer, groupScope(level, m_groupStart[size_t(level)], r, r - 1), -1);
            m_groupStart[size_t(level)] = -1;
        }
        m_currentRow = r;
        for (int level = opened; level < levels; ++level)
            m_groupStart[size_t(level)] = -1;
        for (int level = opened; level < levels; ++level) {
            int end = r + 1;
            while (end < rows && sameGroup(level, end, r))
                ++end;
            const CompiledBand& header = *m_groupHeaders[size_t(level)];
            if (header.band->StartNewPage && m_pageHasBody) {
                FinishPage();
                NewPage();
            }
            PrintBand(header, groupScope(level, r, end, r), -1, following(level, r));
            m_groupStart[size_t(level)] = r;
            m_groupEnd[size_t(level)] = end;
        }
        PrintBand(*m_master, rowScope(r), r);
        if (m_pageFirstRow < 0)
            m_pageFirstRow = r;
        m_pageEndRow = r + 1;
    }
    for (int level = levels - 1; level >= 0 && rows > 0; --level) {
        m_currentRow = rows - 1;
        if (const CompiledBand* footer = m_groupFooters[size_t(level)])
            PrintBand(*footer, groupScope(level, m_groupStart[size_t(level)], rows, rows - 1), -1);
        m_groupStart[size_t(level)] = -1;
    }
    m_inData = false;
}

void TReportEngine::ResolveTotalPages()
{
    const QString total = QString::number(m_doc.Pages.size());
    for (const auto& [pageIndex, index] : std::as_const(m_late)) {
        TReportPrimitive& p = m_doc.Pages[pageIndex].Primitives[index];
        p.Text.replace(TReportExpression::kTotalPagesMarker, total);
        p.Unbroken.replace(TReportExpression::kTotalPagesMarker, total);
        for (TReportPrimitive::TextLine& line : p.Lines) {
            line.text.replace(TReportExpression::kTotalPagesMarker, total);
            line.width = m_measurer.Width(p.Font, line.text);
        }
        if (p.Value.typeId() == QMetaType::QString)
            p.Value = p.Unbroken.isEmpty() ? p.Text : p.Unbroken;
        // Same lines, new widths: only the horizontal positions move.
        PlaceText(p, m_measurer, p.Rect.height());
    }
}

TReportDocument TReportEngine::Run()
{
    // Every run starts from nothing, so that a layout never depends on an earlier one.
    m_doc = TReportDocument();
    m_doc.Title = m_template.Title;
    m_cache.clear();
    m_files.clear();
    m_bands.clear();
    m_groupHeaders.clear();
    m_groupFooters.clear();
    m_conditions.clear();
    m_master = nullptr;
    m_masterSet = -1;
    m_inData = false;
    m_currentRow = 0;
    m_late.clear();
    m_clipped.clear();
    Compile();
    m_area = m_template.Page.PrintableRect();

    if (m_master)
        for (int i = 0; i < m_master->band->Objects.size(); ++i) {
            const TReportObject& o = m_master->band->Objects[i];
            if (o.PrintsText())
                m_doc.DataColumns.append({i, m_area.left() + o.Geometry.left(), m_area.left() + o.Geometry.right()});
        }
    std::stable_sort(
        m_doc.DataColumns.begin(), m_doc.DataColumns.end(),
        [](const TReportDocument::Column& a, const TReportDocument::Column& b) { return a.left < b.left; });

    NewPage();
    if (m_master) {
        if (m_masterSet >= 0) {
            PrintRows();
        } else if (m_master->band->DataSet.trimmed().isEmpty()) {
            PrintBand(*m_master, ReportScope(-1), -1);
        }
    }
    if (const CompiledBand* summary = Band(TReportBand::Kind::ReportSummary)) {
        const TDataSet* set = m_data.DataSet(m_masterSet);
        m_currentRow = set && set->RecordCount() > 0 ? set->RecordCount() - 1 : 0;
        PrintBand(*summary, ReportScope(-1), -1);
    }
    FinishPage();
    ResolveTotalPages();
    return std::move(m_doc);
}
