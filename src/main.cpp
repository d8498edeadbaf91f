#include "app/forms/TApplicationRunner.h"
#include "app/forms/TMessageBoxHandler.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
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
