#include "data/TMessages.h"

#include "data/TMessageHandler.h"
#include "data/TQmError.h"

#include <QLoggingCategory>
#include <exception>
#include <new>

namespace {
Q_LOGGING_CATEGORY(lcFailures, "qmhrm.failures")
} // namespace

void ShowInfo(const QString& text)
{
    MessageHandler()->Inform(TMessageHandler::Kind::Information, QStringLiteral("\r\n") + text + QStringLiteral("\t"));
}

bool ConfirmDelete(const QString& name)
{
    const QString shown = name.isEmpty() ? QStringLiteral("当前记录") : name;
    return MessageHandler()->Confirm(TMessageHandler::Kind::Warning,
                                     QStringLiteral("\r您确定要删除 %1 吗?\t\t").arg(shown));
}

bool ConfirmDeleteNamed(const QString& name)
{
    return MessageHandler()->Confirm(TMessageHandler::Kind::Warning,
                                     QStringLiteral("\r您确定要删除 %1 吗?\t").arg(name));
}

void ShowNotAvailable(const QString& feature)
{
    ShowInfo(QStringLiteral("“%1”功能尚未完成, 将在以后的版本中提供.").arg(feature));
}

void ShowError(const TQmError& error)
{
    if (error.Silent())
        return;
    if (error.Details().isEmpty()) {
        ShowInfo(error.Message());
        return;
    }
    qCWarning(lcFailures).noquote() << error.Message() << error.Details();
    MessageHandler()->InformDetails(TMessageHandler::Kind::Warning,
                                    QStringLiteral("\r\n") + error.Message() + QStringLiteral("\t"), error.Details());
}

bool Guarded(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const TQmError& e) {
        ShowError(e);
        return false;
    } catch (const std::bad_alloc&) {
        ShowInfo(QStringLiteral("内存不足, 操作没有完成。"));
        return false;
    } catch (const std::exception& e) {
        ShowInfo(QStringLiteral("操作没有完成, 程序内部错误: %1").arg(QString::fromLocal8Bit(e.what())));
        return false;
    } catch (...) {
        ShowInfo(QStringLiteral("操作没有完成, 程序内部错误。"));
        return false;
    }
}
