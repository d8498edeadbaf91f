#pragma once

#include <QString>
#include <array>
#include <cstddef>

// One value of a kind enumeration with its name in template files and its caption in the
// designer; the lookups below read a table of them.
template <class Kind> struct TKindName
{
    Kind kind;
    const char* name;
    const char* caption;
};

template <class Kind, std::size_t N> QString NameOfKind(const std::array<TKindName<Kind>, N>& table, Kind kind)
{
    for (const TKindName<Kind>& entry : table)
        if (entry.kind == kind)
            return QLatin1String(entry.name);
    return QString();
}

// False, leaving *kind alone, when no kind has that name.
template <class Kind, std::size_t N>
bool KindOfName(const std::array<TKindName<Kind>, N>& table, const QString& name, Kind* kind)
{
    for (const TKindName<Kind>& entry : table)
        if (name == QLatin1String(entry.name)) {
            *kind = entry.kind;
            return true;
        }
    return false;
}

template <class Kind, std::size_t N> QString CaptionOfKind(const std::array<TKindName<Kind>, N>& table, Kind kind)
{
    for (const TKindName<Kind>& entry : table)
        if (entry.kind == kind)
            return QString::fromUtf8(entry.caption);
    return QString();
}
