#include "personnel/TEmployeeCaptions.h"

#include "settings/TKeyValue2.h"

#include <array>

namespace {
std::array<QString, TEmployeeCaptions::kCount>& Captions()
{
    static std::array<QString, TEmployeeCaptions::kCount> captions;
    return captions;
}
} // namespace

namespace TEmployeeCaptions {

QString FieldName(int position)
{
    if (position < 12)
        return QStringLiteral("S%1").arg(position + 1);
    if (position < 15)
        return QStringLiteral("F%1").arg(position - 11);
    return QStringLiteral("D%1").arg(position - 14);
}

QString Caption(int position)
{
    return position >= 0 && position < kCount ? Captions()[size_t(position)] : QString();
}

void SetCaption(int position, const QString& caption)
{
    if (position >= 0 && position < kCount)
        Captions()[size_t(position)] = caption;
}

void Load()
{
    for (int i = 0; i < kCount; ++i)
        Captions()[size_t(i)] = AppSettings().GetStr(kFirstKey + i);
}

} // namespace TEmployeeCaptions
