#include "app/forms/TApplicationRunner.h"

#include "personnel/forms/TEmpLabelOptionFra.h"

#include "app/TConnectionPrompt.h"
#include "app/TDBConfiger.h"
#include "app/TProductInfo.h"
#include "app/TStartupData.h"
#include "app/forms/TDBConfigFrm.h"
#include "app/forms/TSplashFrm.h"
#include "app/forms/TmainFrm.h"
#include "data/TDatabase.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/TEmployeeCaptions.h"
#include "reports/forms/TPrintReport.h"
#include "security/TOperator.h"
#include "settings/TCompany.h"
#include "ui/forms/TOptionFra.h"
#include "ui/forms/TfraPickList.h"

#include <QAction>
#include <QApplication>

TApplicationRunner::TApplicationRunner(PromptFactory factory, const QString& configFolder)
    : m_factory(std::move(factory)), m_configFolder(configFolder)
{
    if (!m_factory)
        m_factory = [] { return std::unique_ptr<TConnectionPrompt>(std::make_unique<TDBConfigFrm>()); };
}

TApplicationRunner::~TApplicationRunner() = default;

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
    TEmployeeCaptions::Load();
    CompanyProfile().LoadProfile();
    RegisterStartupLoaders();
    LoadStartupData();
    RegisterShellOptionPages();
    InstallReportPrinting();
    m_main = std::make_unique<TmainFrm>();
    splash.reset();

    if (!m_main->Login(m_configFolder)) {
        m_main->close(); // the exit sequence
        return false;
    }
    m_main->showMaximized();
    // An operator who may edit the company profile is asked for it while it is not filled in.
    if (CurrentOperator().HasRight(10000) && !CompanyProfile().IsFilled())
        m_main->FindAction(QStringLiteral("Action1"))->trigger();
    return true;
}

void TApplicationRunner::RegisterShellOptionPages()
{
    RegisterOptionPage(QStringLiteral("picklist"), [](QWidget* parent) { return new TfraPickList(parent); });
    RegisterOptionPage(QStringLiteral("fields"), [](QWidget* parent) { return new TEmpLabelOptionFra(parent); });
}

void TApplicationRunner::RegisterStartupLoaders()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterStartupLoader([] { Departments().LoadAll(); });
}

int TApplicationRunner::Run()
{
    if (!Start())
        return 0;
    QApplication::setQuitOnLastWindowClosed(true);
    return QApplication::exec();
}
