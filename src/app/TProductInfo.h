#pragma once

#include <QString>

// The product identity shown in captions and the about box.
struct TProductInfo
{
    QString title;
    QString version;
    QString productCode;
    QString buildText;
    // The maker's web site (the desk's logo, the about box) and the support QQ number the
    // feedback form names when sending fails: [support] website and qq of cfg.ini; empty
    // when not set, and then not shown.
    QString webSite;
    QString supportQQ;

    // The version number, the project's version in CMakeLists.txt ("2.04.80701"); the build
    // writes it into a source of its own (cmake/ProductVersion.cmake).
    static QString VersionNumber();
    // The identity as built, without anything from cfg.ini.
    static TProductInfo Builtin();
    // The identity of this program; the build text takes the [publish] b suffix of cfg.ini
    // in the given folder (TDataFolder::ConfigFolder) when that file exists: "(Build080701<b>)";
    // the web site and support number come from its [support] section.
    static TProductInfo Load(const QString& configFolder);
};

// The identity set at start-up.
const TProductInfo& ProductInfo();
void SetProductInfo(const TProductInfo& info);
