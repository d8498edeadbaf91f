#include "reports/TReportObject.h"

#include "reports/TKindName.h"

namespace {

constexpr std::array<TKindName<TReportObject::Kind>, 5> kObjectKinds{{
    {TReportObject::Kind::Text, "text", "文本"},
    {TReportObject::Kind::Field, "field", "字段"},
    {TReportObject::Kind::Picture, "picture", "图片"},
    {TReportObject::Kind::Line, "line", "线条"},
    {TReportObject::Kind::Rect, "rect", "矩形"},
}};

} // namespace

QString TReportObject::ExpressionText() const
{
    if (ObjectKind == Kind::Field)
        return Content.trimmed().isEmpty() ? QString() : QLatin1Char('[') + Content.trimmed() + QLatin1Char(']');
    return Content;
}

QString TReportObject::KindName(Kind kind)
{
    return NameOfKind(kObjectKinds, kind);
}

bool TReportObject::KindFromName(const QString& name, Kind* kind)
{
    return KindOfName(kObjectKinds, name, kind);
}

QString TReportObject::KindCaption(Kind kind)
{
    return CaptionOfKind(kObjectKinds, kind);
}
