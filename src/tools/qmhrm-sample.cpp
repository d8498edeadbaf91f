// qmhrm-sample: fills a database with a realistic organisation.
//   qmhrm-sample [--employees N] [--seed S] [--photo-every K] [--no-history] [DATABASE]
// DATABASE is a database file (created when missing) or a connection string of cfg.ini's
// form ("Provider=PostgreSQL;Data Source=host;Port=5432;Initial Catalog=hr;User ID=u;Password=p;X=1");
// without it, the program's own database beside qmhrm.
#include "contracts/TContractSampleData.h"
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "hr/THrSampleData.h"
#include "hr/TRecruitSampleData.h"
#include "payroll/TPayrollSampleData.h"
#include "personnel/TSampleData.h"
#include "schema/SchemaTables.h"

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
    parser.setApplicationDescription(QStringLiteral("Fills a qmhrm database with sample departments, employees and "
                                                    "their history, rewards, appraisals, training and a year of pay."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("employees"), QStringLiteral("Number of employees (default 200)."),
                      QStringLiteral("N"), QStringLiteral("200")});
    parser.addOption(
        {QStringLiteral("seed"), QStringLiteral("Random seed (default 1)."), QStringLiteral("S"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("photo-every"),
                      QStringLiteral("Every K-th employee gets a photo (default 10, 0: none)."), QStringLiteral("K"),
                      QStringLiteral("10")});
    parser.addOption({QStringLiteral("no-history"),
                      QStringLiteral("Leave out the post moves, vacations, dimissions and reinstatements.")});
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("Database file or connection string."));
    parser.process(app);

    QString target = parser.positionalArguments().value(0);
    if (target.isEmpty()) {
        // The program's own database: qmhrm.db beside qmhrm.
        target = QCoreApplication::applicationDirPath() + QStringLiteral("/qmhrm.db");
    }
    QString connection = target;
    if (!target.contains(QLatin1Char('='))) {
        if (!QFileInfo::exists(target)) {
            QFile file(target);
            if (!file.open(QIODevice::WriteOnly)) {
                std::fprintf(stderr, "cannot create %s\n", qPrintable(target));
                return 1;
            }
        }
        connection = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=True")
                         .arg(QFileInfo(target).absoluteFilePath());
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
