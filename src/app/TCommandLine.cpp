#include "app/TCommandLine.h"

#include "app/TProductInfo.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

namespace {

const QString kHelp = QStringLiteral("help");
const QString kVersion = QStringLiteral("version");
const QString kDatabase = QStringLiteral("database");
const QString kCheckStart = QStringLiteral("check-start");
const QString kRestarted = QStringLiteral("restarted");

// Options of QGuiApplication and QApplication: they reach Qt, which takes them out.
QList<QCommandLineOption> QtOwnOptions()
{
    QList<QCommandLineOption> options;
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "qwindowgeometry",
          "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style", "stylesheet"})
        options << QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"})
        options << QCommandLineOption(QString::fromLatin1(name));
    for (QCommandLineOption& option : options)
        option.setFlags(QCommandLineOption::HiddenFromHelp);
    return options;
}

QList<QCommandLineOption> ProgramOptions()
{
    QCommandLineOption checkStart(kCheckStart, QStringLiteral("启动检查: 连接并建立数据库, 不登录, 然后退出"));
    checkStart.setFlags(QCommandLineOption::HiddenFromHelp);
    QCommandLineOption restarted(kRestarted, QStringLiteral("程序重新启动的原因"), QStringLiteral("reason"));
    restarted.setFlags(QCommandLineOption::HiddenFromHelp);
    return {QCommandLineOption({QStringLiteral("h"), kHelp}, QStringLiteral("显示本帮助后退出")),
            QCommandLineOption({QStringLiteral("v"), kVersion}, QStringLiteral("显示程序名称和版本后退出")),
            QCommandLineOption(kDatabase,
                               QStringLiteral("本次运行使用这个已有的 SQLite 数据库文件, 不用 cfg.ini 中配置的连接"),
                               QStringLiteral("文件")),
            checkStart, restarted};
}

// Columns a text takes in a terminal: ideographs and full-width forms take two.
int TerminalWidth(const QString& text)
{
    int width = 0;
    for (const QChar c : text)
        width += c.unicode() >= 0x1100 && c.script() != QChar::Script_Latin ? 2 : 1;
    return width;
}

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

TCommandLine TCommandLine::Parse(const QStringList& arguments)
{
    TCommandLine result;
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(ProgramOptions());
    parser.addOptions(QtOwnOptions());
    if (!parser.parse(arguments)) {
        result.action = Action::Error;
        result.error = ErrorText(parser, QStringLiteral("qmhrm"));
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.action = Action::Error;
        result.error = QStringLiteral("多余的参数: %1\n用 qmhrm --help 查看可用的选项。\n")
                           .arg(parser.positionalArguments().join(QLatin1Char(' ')));
        return result;
    }
    if (parser.isSet(kHelp)) {
        result.action = Action::Help;
        return result;
    }
    if (parser.isSet(kVersion)) {
        result.action = Action::Version;
        return result;
    }
    result.checkStart = parser.isSet(kCheckStart);
    result.restartedAfter = parser.value(kRestarted);
    if (parser.isSet(kDatabase)) {
        const QFileInfo file(parser.value(kDatabase));
        if (!file.isFile()) {
            result.action = Action::Error;
            result.error =
                (file.exists() ? QStringLiteral("不是数据库文件: %1\n") : QStringLiteral("数据库文件不存在: %1\n"))
                    .arg(QDir::toNativeSeparators(parser.value(kDatabase)));
            return result;
        }
        result.databaseFile = file.absoluteFilePath();
    }
    return result;
}

int TCommandLine::Finish() const
{
    switch (action) {
    case Action::Help:
        Print(stdout, HelpText());
        return 0;
    case Action::Version:
        Print(stdout, VersionText() + QLatin1Char('\n'));
        return 0;
    case Action::Error:
        return UsageError(error);
    case Action::Run:
        break;
    }
    return 0;
}

QString TCommandLine::HelpText()
{
    return OptionsHelp(QStringLiteral("qmhrm [选项]"), VersionText(), ProgramOptions());
}

QString TCommandLine::VersionText()
{
    const TProductInfo info = TProductInfo::Builtin();
    return info.title + QLatin1Char(' ') + info.version;
}

QString TCommandLine::OptionsHelp(const QString& usage, const QString& description,
                                  const QList<QCommandLineOption>& options)
{
    QList<std::pair<QString, QString>> rows;
    int width = 0;
    for (const QCommandLineOption& option : options) {
        if (option.flags() & QCommandLineOption::HiddenFromHelp)
            continue;
        QStringList names;
        for (const QString& name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString left = names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            left += QStringLiteral(" <%1>").arg(option.valueName());
        width = std::max(width, TerminalWidth(left));
        rows.append({left, option.description()});
    }
    QString text = QStringLiteral("用法: %1\n%2\n\n选项:\n").arg(usage, description);
    for (const auto& [left, right] : rows)
        text += QStringLiteral("  ") + left + QString(width - TerminalWidth(left) + 2, QLatin1Char(' ')) + right +
                QLatin1Char('\n');
    return text;
}

QString TCommandLine::ErrorText(const QCommandLineParser& parser, const QString& program)
{
    const QStringList unknown = parser.unknownOptionNames();
    QString text;
    if (!unknown.isEmpty()) {
        QStringList names;
        for (const QString& name : unknown)
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        text = QStringLiteral("未知的选项: %1").arg(names.join(QStringLiteral(", ")));
    } else {
        // The parser's other failures name the option in quotes: a missing value, or a value
        // given to a switch.
        const QString english = parser.errorText();
        const QString option = QRegularExpression(QStringLiteral("'([^']*)'")).match(english).captured(1);
        if (english.startsWith(QLatin1String("Missing value")))
            text = QStringLiteral("选项 %1 缺少它的值").arg(option);
        else if (english.startsWith(QLatin1String("Unexpected value")))
            text = QStringLiteral("选项 %1 不带值").arg(option);
        else
            text = QStringLiteral("选项有误: %1").arg(english);
    }
    return text + QStringLiteral("\n用 %1 --help 查看可用的选项。\n").arg(program);
}

int TCommandLine::UsageError(const QString& text)
{
    Print(stderr, text);
    return kUsageExitCode;
}
