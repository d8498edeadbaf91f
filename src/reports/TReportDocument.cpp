#include "reports/TReportDocument.h"

#include <algorithm>

QString TReportDocument::ProblemMessage() const
{
    if (Problems.isEmpty())
        return QString();
    return QStringLiteral("报表模板中有以下错误, 出错处打印为 \"#错误\":\n") + Problems.join(QLatin1Char('\n'));
}

QStringList TReportDocument::PageTexts(int page) const
{
    if (page < 0 || page >= Pages.size())
        return {};
    QList<const TReportPrimitive*> texts;
    for (const TReportPrimitive& p : Pages[page].Primitives)
        if (p.PrimitiveKind == TReportPrimitive::Kind::Text && !p.Text.isEmpty())
            texts.append(&p);
    std::stable_sort(texts.begin(), texts.end(), [](const TReportPrimitive* a, const TReportPrimitive* b) {
        if (qAbs(a->Rect.top() - b->Rect.top()) > 0.01)
            return a->Rect.top() < b->Rect.top();
        return a->Rect.left() < b->Rect.left();
    });
    QStringList out;
    for (const TReportPrimitive* p : texts)
        out << p->Text;
    return out;
}
