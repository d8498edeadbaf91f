#include "app/forms/TApplicationRunner.h"

#include "contracts/forms/TCertificateOptionFra.h"
#include "contracts/forms/TContractOptionFra.h"
#include "hr/forms/TTestOptionFra.h"

#include "personnel/forms/TEmpLabelOptionFra.h"

#include "app/TConnectionPrompt.h"
#include "app/TDBConfiger.h"
#include "app/TProductInfo.h"
#include "app/TStartupData.h"
#include "app/forms/TDBConfigFrm.h"
#include "app/forms/TFeedbackFrm.h"
#include "app/forms/TSplashFrm.h"
#include "app/forms/TmainFrm.h"
#include "data/TDatabase.h"
#include "data/TMessageHandler.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "maintenance/TDatabaseBackup.h"
#include "maintenance/TProgramRestart.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/TEmployeeCaptions.h"
#include "reports/forms/TPrintReport.h"
#include "security/TOperator.h"
#include "settings/TCompany.h"
#include "settings/TDataFolder.h"
#include "settings/TKeyValue2.h"
#include "ui/forms/TOptionFra.h"
#include "ui/forms/TfraPickList.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <cstdio>
#include <cstdlib>

TApplicationRunner::TApplicationRunner(PromptFactory factory, const QString& configFolder)
    : m_factory(std::move(factory)), m_configFolder(configFolder)
{
    if (!m_factory)
        m_factory = [] { return std::unique_ptr<TConnectionPrompt>(std::make_unique<TDBConfigFrm>()); };
}

TApplicationRunner::~TApplicationRunner() = default;

namespace {
// Set while the program's windows are up (from start-up until the event loop returns).
bool g_windowsUp = false;

// One connection string tried once: a database file named on the command line, or the
// configuration when the start-up check may not ask.
class TConnectionWithoutDialog : public TConnectionPrompt
{
public:
    explicit TConnectionWithoutDialog(QString connection) : m_connection(std::move(connection)) {}
    QString ConnectionString() override { return m_connection; }
    bool AskForSettings() override { return false; }

private:
    QString m_connection;
};

// The start-up check's messages: written to the standard error stream, errors counted.
class TCheckStartMessages : public TMessageHandler
{
public:
    void Inform(Kind kind, const QString& text) override
    {
        if (kind == Kind::Error)
            ++errors;
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    bool Confirm(Kind kind, const QString& text) override
    {
        Inform(kind, text);
        return false;
    }
    int errors = 0;
};

// Where cfg.ini is read; a folder that could not be made or seeded is said once.
QString ConfigFolderOnce()
{
    static bool said = false;
    if (!said && !TDataFolder::SetupError().isEmpty())
        ShowError(TQmError(TDataFolder::SetupError()));
    said = true;
    return TDataFolder::ConfigFolder();
}
} // namespace

QStringList TApplicationRunner::RestartArguments(const QStringList& arguments, const QString& reasonKey)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--restarted") || a == QLatin1String("-restarted")) {
            ++i; // and its value
            continue;
        }
        if (a.startsWith(QLatin1String("--restarted=")) || a.startsWith(QLatin1String("-restarted=")))
            continue;
        kept << a;
    }
    return kept << QStringLiteral("--restarted") << reasonKey;
}

void TApplicationRunner::SetDatabaseFile(const QString& file)
{
    m_databaseFile = file;
}

std::unique_ptr<TConnectionPrompt> TApplicationRunner::MakePrompt() const
{
    if (!m_databaseFile.isEmpty())
        return std::make_unique<TConnectionWithoutDialog>(TDBConfiger::FileConnectionString(m_databaseFile));
    return m_factory();
}

bool TApplicationRunner::Start()
{
    // Pictures beside the program; cfg.ini and the embedded database in the data folder.
    const QString directory = QCoreApplication::applicationDirPath();
    const QString configFolder = ConfigFolderOnce();
    SetProductInfo(TProductInfo::Load(configFolder));
    QApplication::setApplicationDisplayName(ProductInfo().title);
    QCoreApplication::processEvents();

    auto splash = std::make_unique<TSplashFrm>(directory);
    splash->show();
    splash->ShowHint(QStringLiteral("正在连接数据库,请稍候..."));

    TDBConfiger::InstallServerPortResolver(configFolder);
    {
        std::unique_ptr<TConnectionPrompt> prompt = MakePrompt();
        m_connected = RunConnectionLoop(AppDatabase(), *prompt, [] { QCoreApplication::processEvents(); });
    }
    if (!m_connected)
        return false;

    splash->ShowHint(QStringLiteral("连接成功,正在创建对象..."));
    RegisterStartupLoaders();
    LoadStartupData();
    RegisterShellOptionPages();
    InstallReportPrinting();
    RegisterExitSteps();
    m_main = std::make_unique<TmainFrm>();
    // A restart closes the main window (its exit sequence runs) once the dialog that asked
    // for it has returned; Run starts the program again after this process has let go.
    TProgramRestart::SetHandler(
        [main = m_main.get()] { QMetaObject::invokeMethod(main, &QWidget::close, Qt::QueuedConnection); });
    splash.reset();

    if (!m_main->Login(m_configFolder)) {
        m_main->close(); // the exit sequence
        return false;
    }
    m_main->RebuildToolsMenu();
    m_main->ShowAsLeft();
    if (!m_restartedAfter.isEmpty()) {
        const QString notice = TProgramRestart::NoticeAfterRestart(TProgramRestart::ReasonOfKey(m_restartedAfter));
        if (!notice.isEmpty())
            ShowInfo(notice);
    }
    // An operator who may edit the company profile is asked for it while it is not filled in.
    if (CurrentOperator().HasRight(10000) && !CompanyProfile().IsFilled())
        m_main->FindAction(QStringLiteral("Action1"))->trigger();
    if (AppSettings().DailyTipPrompt())
        m_main->FindAction(QStringLiteral("TipsItem1"))->trigger();
    return true;
}

void TApplicationRunner::RegisterShellOptionPages()
{
    RegisterOptionPage(QStringLiteral("picklist"), [](QWidget* parent) { return new TfraPickList(parent); });
    RegisterOptionPage(QStringLiteral("fields"), [](QWidget* parent) { return new TEmpLabelOptionFra(parent); });
    RegisterOptionPage(QStringLiteral("appraisal"), [](QWidget* parent) { return new TTestOptionFra(parent); });
    RegisterOptionPage(QStringLiteral("contract"), [](QWidget* parent) { return new TContractOptionFra(parent); });
    RegisterOptionPage(QStringLiteral("certificate"),
                       [](QWidget* parent) { return new TCertificateOptionFra(parent); });
}

void TApplicationRunner::RegisterStartupLoaders()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterStartupLoader([] { TEmployeeCaptions::Load(); });
    RegisterStartupLoader([] { CompanyProfile().LoadProfile(); });
    RegisterStartupLoader([] { Departments().LoadAll(); });
}

void TApplicationRunner::RegisterExitSteps()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    TmainFrm::AddExitStep([] {
        Guarded([] {
            if (AppSettings().FeedbackPrompt())
                TFeedbackFrm::ShowFeedback();
        });
    });
    TmainFrm::AddExitStep([] { Guarded([] { TDatabaseBackup::AutoBackup(AppDatabase()); }); });
}

int TApplicationRunner::Run()
{
    ExitAtOnceOnDisplayLoss();
    // An error that start-up cannot go on from is shown and the program ends cleanly.
    bool started = false;
    int result = 1;
    if (Guarded([this, &started] { started = Start(); })) {
        // A database file named on the command line that did not open ends with an error.
        result = m_connected || m_databaseFile.isEmpty() ? 0 : 1;
        if (started) {
            ExitAtOnceOnDisplayLoss(); // again, after the static objects start-up created
            QApplication::setQuitOnLastWindowClosed(true);
            result = QApplication::exec();
        }
    }
    g_windowsUp = false;
    TProgramRestart::SetHandler({});
    // The restarted program keeps the command line (the database file among it) and is told
    // why it was restarted.
    if (TProgramRestart::Requested())
        QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                RestartArguments(QCoreApplication::arguments().mid(1),
                                                 TProgramRestart::ReasonKey(TProgramRestart::RequestedReason())));
    return result;
}

int TApplicationRunner::CheckStart()
{
    TCheckStartMessages messages;
    TMessageHandler* before = MessageHandler();
    SetMessageHandler(&messages);
    const bool finished = Guarded([this] {
        const QString configFolder = ConfigFolderOnce();
        SetProductInfo(TProductInfo::Load(configFolder));
        TDBConfiger::InstallServerPortResolver(configFolder);
        TConnectionWithoutDialog prompt(m_databaseFile.isEmpty() ? TDBConfiger(configFolder).GetConnectionString()
                                                                 : TDBConfiger::FileConnectionString(m_databaseFile));
        m_connected = RunConnectionLoop(AppDatabase(), prompt);
        if (!m_connected)
            return;
        RegisterStartupLoaders();
        LoadStartupData();
        RegisterShellOptionPages();
        InstallReportPrinting();
        m_main = std::make_unique<TmainFrm>();
        m_main.reset();
        std::printf("%s\n%s: %s\n", qPrintable(ProductInfo().title + QLatin1Char(' ') + ProductInfo().version),
                    qPrintable(QStringLiteral("数据库")), qPrintable(AppDatabase().DataSourceName()));
        AppDatabase().SetConnected(false);
    });
    SetMessageHandler(before);
    return finished && m_connected && messages.errors == 0 ? 0 : 1;
}

void TApplicationRunner::ExitAtOnceOnDisplayLoss()
{
    // When the display goes away, Qt's display connection calls exit() from inside an event
    // loop, while windows are still alive: the static objects would then be destroyed under
    // the windows that use them. This handler runs before those destructors (exit handlers
    // run last registered first, and function-local statics register when first used, so
    // it is registered again once start-up has made them): it closes the database, rolling
    // back what was not committed, and ends the process at once.
    g_windowsUp = true;
    std::atexit([] {
        if (!g_windowsUp)
            return;
        g_windowsUp = false;
        AppDatabase().SetConnected(false);
        std::fflush(nullptr);
        std::_Exit(1);
    });
}
