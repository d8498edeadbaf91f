#include "app/forms/TSplashFrm.h"

#include "ui/forms/WindowLayout.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

TSplashFrm::TSplashFrm(const QString& programDirectory, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashFrm"));
    setFixedSize(386, 271);
    auto* layout = NewPlainColumn(this);
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    const QString picture = programDirectory + QStringLiteral("/splash.jpg");
    if (QFileInfo::exists(picture))
        m_image->setPixmap(QPixmap(picture));
    m_label = new QLabel(QStringLiteral("正在创建数据连接..."), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setStyleSheet(QStringLiteral("color: grey; padding: 4px 8px;"));
    layout->addWidget(m_image, 1);
    layout->addWidget(m_label);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TSplashFrm::ShowHint(const QString& text)
{
    m_label->setText(text.isEmpty() ? m_label->text() + QLatin1Char('.') : text);
    m_label->repaint();
}

QString TSplashFrm::HintText() const
{
    return m_label->text();
}
