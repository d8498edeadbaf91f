// qmhrm-sample: fills a database with a realistic organisation.
//   qmhrm-sample [--employees N] [--seed S] [--photo-every K] [--no-history] [DATABASE]
// DATABASE is a database file (created when missing) or a connection string of cfg.ini's
// form ("Provider=PostgreSQL;Data Source=host;Port=5432;Initial Catalog=hr;User ID=u;Password=p;X=1");
// without it, the program's own database (qmhrm.db in TDataFolder::ConfigFolder). --help lists the options.
#include "app/TCommandLine.h"
#include "app/TDBConfiger.h"
#include "contracts/TContractSampleData.h"
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "hr/THrSampleData.h"
#include "hr/TRecruitSampleData.h"
#include "payroll/TPayrollSampleData.h"
#include "personnel/TSampleData.h"
#include "schema/SchemaTables.h"
#include "settings/TDataFolder.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    // The photos are drawn with fonts, which need a GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    const QList<QCommandLineOption> commandOptions{
        {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("显示本帮助后退出")},
        {QStringLiteral("employees"), QStringLiteral("员工人数 (默认 200)"), QStringLiteral("N"),
         QStringLiteral("200")},
        {QStringLiteral("seed"), QStringLiteral("随机数种子 (默认 1)"), QStringLiteral("S"), QStringLiteral("1")},
        {QStringLiteral("photo-every"), QStringLiteral("每 K 个员工有一张照片 (默认 10, 0: 没有照片)"),
         QStringLiteral("K"), QStringLiteral("10")},
        {QStringLiteral("no-history"), QStringLiteral("不加调职、休假、离职和复职记录")}};
    parser.addOptions(commandOptions);
    if (!parser.parse(QCoreApplication::arguments()))
        return TCommandLine::UsageError(TCommandLine::ErrorText(parser, QStringLiteral("qmhrm-sample")));
    if (parser.isSet(QStringLiteral("help"))) {
        const QString help = TCommandLine::OptionsHelp(
            QStringLiteral("qmhrm-sample [选项] [数据库]"),
            QStringLiteral("向数据库添加示例部门、员工及其历史、奖惩、考核、培训和一年的工资。\n"
                           "数据库: 数据库文件 (不存在时新建) 或 cfg.ini 形式的连接字符串;\n"
                           "不给出时为程序自己的数据库 (数据目录中的 qmhrm.db)。"),
            commandOptions);
        std::fputs(help.toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (parser.positionalArguments().size() > 1)
        return TCommandLine::UsageError(QStringLiteral("多余的参数: %1\n用 qmhrm-sample --help 查看可用的选项。\n")
                                            .arg(parser.positionalArguments().mid(1).join(QLatin1Char(' '))));

    QString target = parser.positionalArguments().value(0);
    if (target.isEmpty()) {
        // The program's own database: qmhrm.db in its data folder (beside qmhrm in a build).
        target = TDataFolder::ConfigFolder() + QLatin1Char('/') + QLatin1String(TDataFolder::kDatabaseFileName);
    }
    QString connection = target;
    if (!target.contains(QLatin1Char('='))) {
        if (!QFileInfo::exists(target)) {
            QFile file(target);
            if (!file.open(QIODevice::WriteOnly)) {
                std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("无法创建数据库文件 %1").arg(target)));
                return 1;
            }
        }
        connection = TDBConfiger::FileConnectionString(QFileInfo(target).absoluteFilePath());
    }
    TDatabase& db = AppDatabase();
    if (!db.Connect(connection) || !PrepareSchema(db))
        return 1;
    TSampleData::Options options;
    options.employees = parser.value(QStringLiteral("employees")).toInt();
    options.seed = parser.value(QStringLiteral("seed")).toUInt();
    options.photoEvery = parser.value(QStringLiteral("photo-every")).toInt();
    options.history = !parser.isSet(QStringLiteral("no-history"));
    QElapsedTimer timer;
    timer.start();
    try {
        TSampleData::Generate(db, options,
                              [](int count, int position) { std::fprintf(stderr, "\r%d / %d", position, count); });
        THrSampleData::Generate(db, options.seed);
        TRecruitSampleData::Generate(db, options.seed);
        TContractSampleData::Generate(db, options.seed);
        TPayrollSampleData::Generate(db, options.seed);
    } catch (const TQmError& e) {
        std::fprintf(stderr, "\n%s\n", qPrintable(e.Message()));
        return 1;
    }
    std::fprintf(stderr, "\n%d employees added in %.1f s\n", options.employees, timer.elapsed() / 1000.0);
    return 0;
}
