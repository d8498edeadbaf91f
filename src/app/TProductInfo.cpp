#include "app/TProductInfo.h"

#include "settings/TIniFile.h"

#include <QFileInfo>

namespace {
TProductInfo g_info;
}

TProductInfo TProductInfo::Builtin()
{
    TProductInfo info;
    info.title = QStringLiteral("澄川人力资源管理系统");
    info.version = QStringLiteral("单机版 ") + VersionNumber();
    info.productCode = QStringLiteral("QMHRMDJ");
    info.buildText = QStringLiteral("Build080701");
    return info;
}

TProductInfo TProductInfo::Load(const QString& configFolder)
{
    TProductInfo info = Builtin();
    const QString cfg = configFolder + QStringLiteral("/cfg.ini");
    if (QFileInfo::exists(cfg)) {
        const TIniFile ini(cfg);
        info.buildText = QStringLiteral("(%1%2)").arg(info.buildText,
                                                      ini.ReadString(QStringLiteral("publish"), QStringLiteral("b")));
        info.webSite = ini.ReadString(QStringLiteral("support"), QStringLiteral("website")).trimmed();
        info.supportQQ = ini.ReadString(QStringLiteral("support"), QStringLiteral("qq")).trimmed();
    }
    return info;
}

const TProductInfo& ProductInfo()
{
    return g_info;
}

void SetProductInfo(const TProductInfo& info)
{
    g_info = info;
}
