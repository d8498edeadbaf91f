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

    // The identity of this program; the build text takes the [publish] b suffix of cfg.ini
    // in the given folder when that file exists: "(Build080701<b>)".
    static TProductInfo Load(const QString& programDirectory);
};

// The identity set at start-up.
const TProductInfo& ProductInfo();
void SetProductInfo(const TProductInfo& info);
