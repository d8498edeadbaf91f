#include "app/TProductInfo.h"

#include "settings/TIniFile.h"

#include <QFileInfo>

namespace {
TProductInfo g_info;
}

TProductInfo TProductInfo::Load(const QString& programDirectory)
{
    TProductInfo info;
    info.title = QStringLiteral("澄川人力资源管理系统");
    info.version = QStringLiteral("单机版 2.04.80701");
    info.productCode = QStringLiteral("QMHRMDJ");
    info.buildText = QStringLiteral("Build080701");
    const QString cfg = programDirectory + QStringLiteral("/cfg.ini");
    if (QFileInfo::exists(cfg)) {
        const TIniFile ini(cfg);
        info.buildText = QStringLiteral("(%1%2)").arg(info.buildText,
                                                      ini.ReadString(QStringLiteral("publish"), QStringLiteral("b")));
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
