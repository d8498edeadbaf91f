#include "app/forms/TApplicationRunner.h"
#include "app/forms/TGuardedApplication.h"
#include "app/forms/TMessageBoxHandler.h"
#include "ui/forms/TAppIcons.h"

#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[])
{
    // File dialogs are always Qt's own widget dialog with an icon provider that never reads
    // the files it lists (a platform dialog could read the database files and drop SQLite's
    // locks); see ChooseOpenFile.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    TGuardedApplication app(argc, argv);
    // The program's icon in the title bars, the task bar and the module windows.
    QApplication::setWindowIcon(TAppIcons::Tile(QStringLiteral("澄"), QColor(0x2e, 0x75, 0xb6)));
    // Qt's own texts (dialog buttons, context menus) in Chinese.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    TMessageBoxHandler messageBoxes;
    SetMessageHandler(&messageBoxes);
    const int result = TApplicationRunner().Run();
    SetMessageHandler(nullptr);
    return result;
}
