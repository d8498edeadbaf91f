#pragma once

#include "reports/TReportData.h"
#include "reports/TReportDocument.h"
#include "reports/TReportExpression.h"
#include "reports/TReportTemplate.h"
#include "reports/TTextMeasurer.h"

#include <QHash>
#include <QImage>
#include <vector>

// Lays a template out over the report data into pages of positioned primitives.
//
// Page order: the page header, the report title on the first page, the column header while
// data rows continue, then the group headers, data rows, group footers and the summary as
// they come; the page footer sits at the bottom of every page. A band that does not fit
// starts a new page; a column header or group header moves with the row that follows it.
// [TotalPages#] is filled in once every page is known. Every Run is a fresh layout.
class TReportEngine
{
public:
    // Space between an object's box and its text, in millimetres.
    static constexpr double kPaddingX = 0.5;
    static constexpr double kPaddingY = 0.25;

    TReportEngine(const TReportTemplate& report, const TReportData& data);
    ~TReportEngine();

    TReportDocument Run();

    // An object as the designer shows it: its text as written, laid out like a printed one.
    // The primitive's rectangle is the object's geometry.
    static TReportPrimitive DesignPrimitive(const TReportObject& object, TTextMeasurer& measurer);

private:
    struct CompiledBand
    {
        const TReportBand* band = nullptr;
        std::vector<TReportExpression> texts; // per object (empty for non-text objects)
        std::vector<int> pictureSet;          // per object: data set of a picture field, -1
        std::vector<int> pictureField;
    };
    struct Instance
    {
        double height = 0;
        QList<TReportPrimitive> primitives;
        bool late = false; // holds [TotalPages#]
    };

    void Compile();
    CompiledBand CompileBand(const TReportBand& band);
    const CompiledBand* Band(TReportBand::Kind kind) const;

    Instance LayoutBand(const CompiledBand& band, const TReportExpression::Scope& scope, int row);
    static void PlaceText(TReportPrimitive& p, TTextMeasurer& measurer, double height);
    QImage PictureOf(const CompiledBand& band, int index, const TReportExpression::Scope& scope);

    TReportExpression::Scope ReportScope(int row) const;
    void NewPage();
    void FinishPage();
    void Place(Instance& instance, bool body);
    // Prints a band in the flow, after a page break when it does not fit in what is left of
    // the page together with `keepWith` millimetres of what must follow it on the same page.
    // A band that is not `body` (a heading) is no reason to keep a page: what does not fit
    // after it alone prints below it anyway.
    void PrintBand(const CompiledBand& band, const TReportExpression::Scope& scope, int row, double keepWith = 0,
                   bool body = true);
    double HeightOf(const CompiledBand& band, const TReportExpression::Scope& scope, int row);
    void PrintRows();
    void ResolveTotalPages();

    const TReportTemplate& m_template;
    const TReportData& m_data;
    TTextMeasurer m_measurer;
    TReportExpression::Cache m_cache;
    TReportDocument m_doc;
    QHash<QString, QImage> m_files;

    std::vector<CompiledBand> m_bands; // every band of the template, in printing order
    std::vector<const CompiledBand*> m_groupHeaders;
    std::vector<const CompiledBand*> m_groupFooters; // per level, may be null
    std::vector<TReportExpression> m_conditions;     // per group level
    const CompiledBand* m_master = nullptr;
    int m_masterSet = -1;

    // Flow state.
    QRectF m_area;       // printable area of a page
    double m_y = 0;      // where the next band goes
    double m_bottom = 0; // where the page footer begins
    bool m_pageHasBody = false;
    bool m_inData = false;
    int m_currentRow = 0;
    int m_pageFirstRow = -1;
    int m_pageEndRow = -1;
    std::vector<int> m_groupStart; // per level, while data rows print
    std::vector<int> m_groupEnd;
    QList<std::pair<int, int>> m_late; // page, primitive
    QList<TReportBand::Kind> m_clipped;
};
