#include "data/TLongWait.h"

#include <QThread>

namespace {

TLongWait::Handler g_longWaitHandler;

} // namespace

void TLongWait::SetHandler(Handler handler)
{
    g_longWaitHandler = std::move(handler);
}

void TLongWait::Until(const QString& what, const std::function<bool()>& finished)
{
    if (g_longWaitHandler) {
        g_longWaitHandler(what, finished);
        return;
    }
    while (!finished())
        QThread::msleep(10);
}
