#pragma once

#include <QString>

// The product identity shown in captions and the about box.
struct TProductInfo
{
    QString title;
    QString version;
    QString productCode;
    QString buildText;
    // The maker's web site, opened from the desk's logo.
    QString webSite = QStringLiteral("https://www.example.com/");

    // The version number, the project's version in CMakeLists.txt ("2.04.80701"); the build
    // writes it into a source of its own (cmake/ProductVersion.cmake).
    static QString VersionNumber();
    // The identity as built, without anything from cfg.ini.
    static TProductInfo Builtin();
    // The identity of this program; the build text takes the [publish] b suffix of cfg.ini
    // in the given folder (TDataFolder::ConfigFolder) when that file exists: "(Build080701<b>)".
    static TProductInfo Load(const QString& configFolder);
};

// The identity set at start-up.
const TProductInfo& ProductInfo();
void SetProductInfo(const TProductInfo& info);
