#include "ui/forms/TWaitProgressDlg.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

TWaitProgressDlg::TWaitProgressDlg(const QString& what, bool cancellable, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_what(new QLabel(what, this)),
      m_elapsed(new QLabel(this)), m_tick(new QTimer(this))
{
    setObjectName(QStringLiteral("TWaitProgressDlg"));
    setWindowTitle(QStringLiteral("请稍候"));
    setWindowModality(Qt::ApplicationModal);
    m_what->setObjectName(QStringLiteral("lblWhat1"));
    m_what->setWordWrap(true);
    m_what->setTextFormat(Qt::PlainText);
    m_elapsed->setObjectName(QStringLiteral("lblElapsed1"));
    auto* bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("ProgressBar1"));
    bar->setRange(0, 0); // moving: how long it takes is not known
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_what);
    layout->addWidget(bar);
    layout->addWidget(m_elapsed);
    if (cancellable) {
        auto* buttons = new QDialogButtonBox(this);
        m_cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
        m_cancel->setObjectName(QStringLiteral("btnCancel1"));
        connect(m_cancel, &QPushButton::clicked, this, &TWaitProgressDlg::reject);
        layout->addWidget(buttons);
    }
    setMinimumWidth(360);
    m_clock.start();
    ShowElapsed();
    connect(m_tick, &QTimer::timeout, this, &TWaitProgressDlg::ShowElapsed);
    m_tick->start(500);
}

void TWaitProgressDlg::SetWhat(const QString& what)
{
    m_what->setText(what);
}

QString TWaitProgressDlg::DurationText(qint64 ms)
{
    const qint64 seconds = ms / 1000;
    if (seconds < 60)
        return QStringLiteral("%1 秒").arg(seconds);
    return QStringLiteral("%1 分 %2 秒").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void TWaitProgressDlg::ShowElapsed()
{
    m_elapsed->setText(QStringLiteral("已用时间: %1").arg(DurationText(ElapsedMs())));
}

void TWaitProgressDlg::SetWaitedBefore(qint64 ms)
{
    m_waitedBefore = ms;
    ShowElapsed();
}

void TWaitProgressDlg::reject()
{
    // Without 取消 the window stays until the job ends (Esc and the title bar do nothing).
    if (!m_cancel)
        return;
    m_canceled = true;
    m_cancel->setEnabled(false);
}

void TWaitProgressDlg::Breathe(int ms)
{
    if (!isVisible())
        show();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void TWaitProgressDlg::WaitFor(const std::function<bool()>& finished)
{
    show();
    QEventLoop loop;
    QTimer poll;
    std::exception_ptr failure;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        try {
            if (m_canceled || finished())
                loop.quit();
        } catch (...) {
            failure = std::current_exception(); // raised where the caller waits
            loop.quit();
        }
    });
    poll.start(20);
    loop.exec();
    hide();
    if (failure)
        std::rethrow_exception(failure);
}
