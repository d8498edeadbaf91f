#include "reports/TReportObject.h"

#include <array>

namespace {

struct ObjectKindInfo
{
    TReportObject::Kind kind;
    const char* name;
    const char* caption;
};

constexpr std::array<ObjectKindInfo, 5> kObjectKinds{{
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
    for (const ObjectKindInfo& info : kObjectKinds)
        if (info.kind == kind)
            return QLatin1String(info.name);
    return QString();
}

bool TReportObject::KindFromName(const QString& name, Kind* kind)
{
    for (const ObjectKindInfo& info : kObjectKinds)
        if (name == QLatin1String(info.name)) {
            *kind = info.kind;
            return true;
        }
    return false;
}

QString TReportObject::KindCaption(Kind kind)
{
    for (const ObjectKindInfo& info : kObjectKinds)
        if (info.kind == kind)
            return QString::fromUtf8(info.caption);
    return QString();
}
