#include "support/forms/TMainWindowSession.h"

#include "app/forms/TApplicationRunner.h"
#include "app/forms/TmainFrm.h"
#include "data/TDatabase.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/TEmployeeCaptions.h"
#include "personnel/TSampleData.h"
#include "settings/TPickListSet.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/forms/TModalAnswer.h"
#include "ui/forms/TBasicFrm.h"
#include "ui/forms/TChineseLocale.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

void AnswerLogin()
{
    AnswerNextModal([](QWidget* dialog) {
        dialog->findChild<QComboBox*>(QStringLiteral("edtLoginId1"))->setCurrentText(QStringLiteral("sa"));
        dialog->findChild<QLineEdit*>(QStringLiteral("edtPassword1"))->clear();
        PutOffAdminPassword();
        dialog->findChild<QPushButton*>(QStringLiteral("OkBtn1"))->click();
    });
}

std::unique_ptr<TmainFrm> StartMainWindow(const QString& configDir, int employees)
{
    // In Chinese like the program, whatever the machine's locale.
    TChineseLocale::Install();
    PickLists().Close();
    if (!TTestDatabase::ConnectFresh(AppDatabase(), QStringLiteral("sqlite")))
        return nullptr;
    TSampleData::Generate(AppDatabase(), {employees, 3, 0});
    TApplicationRunner::RegisterShellOptionPages();
    TApplicationRunner::RegisterStartupLoaders();
    Departments().LoadAll();
    TEmployeeCaptions::Load();
    auto main = std::make_unique<TmainFrm>();
    main->show();
    AnswerLogin();
    if (!main->Login(configDir))
        return nullptr;
    return main;
}

void StopMainWindow(std::unique_ptr<TmainFrm>& main)
{
    if (!main)
        return;
    TRecordingMessageHandler giveUp;
    for (int i = 0; i < 10; ++i)
        giveUp.QueueChoice(TMessageHandler::Answer::No);
    main->CloseChildWindows();
    main.reset();
}

void DeleteOpenModuleWindows()
{
    QList<QPointer<QWidget>> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TBasicFrm*>(w))
            open << w;
    for (const QPointer<QWidget>& w : open)
        delete w.data();
}
