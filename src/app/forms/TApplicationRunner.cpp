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
#include "data/TMessages.h"
#include "maintenance/TDatabaseBackup.h"
#include "maintenance/TProgramRestart.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/TEmployeeCaptions.h"
#include "reports/forms/TPrintReport.h"
#include "security/TOperator.h"
#include "settings/TCompany.h"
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
} // namespace

bool TApplicationRunner::Start()
{
    const QString directory = QCoreApplication::applicationDirPath();
    SetProductInfo(TProductInfo::Load(directory));
    QApplication::setApplicationDisplayName(ProductInfo().title);
    QCoreApplication::processEvents();

    auto splash = std::make_unique<TSplashFrm>(directory);
    splash->show();
    splash->ShowHint(QStringLiteral("正在连接数据库,请稍候..."));

    TDBConfiger::InstallServerPortResolver(directory);
    bool connected = false;
    {
        std::unique_ptr<TConnectionPrompt> prompt = m_factory();
        connected = RunConnectionLoop(AppDatabase(), *prompt, [] { QCoreApplication::processEvents(); });
    }
    if (!connected)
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
    m_main->showMaximized();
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
        result = 0;
        if (started) {
            ExitAtOnceOnDisplayLoss(); // again, after the static objects start-up created
            QApplication::setQuitOnLastWindowClosed(true);
            result = QApplication::exec();
        }
    }
    g_windowsUp = false;
    TProgramRestart::SetHandler({});
    if (TProgramRestart::Requested())
        QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
    return result;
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
