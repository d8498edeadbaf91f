// qmhrm-icons: writes the program's icon into an icon theme folder for the package.
//   qmhrm-icons FOLDER     FOLDER/<n>x<n>/apps/qmhrm.png for every size the icon has
#include "app/TCommandLine.h"
#include "app/forms/TProgramIcon.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    // The icon is drawn with a font, which needs a GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("图标主题目录 (hicolor)"));
    if (!parser.parse(QCoreApplication::arguments()))
        return TCommandLine::UsageError(TCommandLine::ErrorText(parser, QStringLiteral("qmhrm-icons")));
    if (parser.positionalArguments().size() != 1)
        return TCommandLine::UsageError(QStringLiteral("用法: qmhrm-icons 目录\n"));
    QString error;
    if (!TProgramIcon::WriteThemeIcons(parser.positionalArguments().first(), error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
