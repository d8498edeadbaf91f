/*
 * Builds the 关于 dialog entirely in the constructor: a large product title, then a grid of caption
 * and value rows taken from ProductInfo, the program directory, DatabaseText and the cfg.ini path,
 * then an optional web-site row and a button row. The value labels start as plain, selectable
 * text. The path label is then looked up again by its object name and turned into a rich-text link
 * that opens the directory, so the row table and that lookup must both use "lblPath1".
 * DatabaseText parses the live connection string and returns only its location parts.
 */
#include "app/forms/TaboutFrm.h"

#include "app/TLink.h"
#include "app/TProductInfo.h"
#include "app/forms/TCompanyInfoFrm.h"
#include "data/TDatabase.h"
#include "data/TMessages.h"
#include "settings/TCompany.h"
#include "settings/TDataFolder.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TScaledFont.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

TaboutFrm::TaboutFrm(QWidget* parent) : TaFrm(parent)
{
    setObjectName(QStringLiteral("aboutFrm"));
    setWindowTitle(QStringLiteral("关于..."));
    auto* layout = new QVBoxLayout(this);
    auto* logo = new QLabel(ProductInfo().title, this);
    logo->setObjectName(QStringLiteral("lblProduct1"));
    logo->setFont(ScaledFont(logo->font(), 1.6, true));
    logo->setAlignment(Qt::AlignCenter);
    layout->addWidget(logo);
    auto* grid = new QGridLayout;
    // Computed once and used both as the row's value and as the link text; the click handler asks
    // for the directory again when it runs.
    const QString dir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    const QList<std::tuple<QString, QString, const char*>> rows{
        {QStringLiteral("产品名称:"), ProductInfo().title, "lblTitle1"},
        {QStringLiteral("产品版本:"), QStringLiteral("%1 %2").arg(ProductInfo().version, ProductInfo().buildText),
         "lblVersion1"},
        {QStringLiteral("产品代码:"), ProductInfo().productCode, "lblCode1"},
        {QStringLiteral("安装路径:"), dir, "lblPath1"},
        {QStringLiteral("数据地址:"), DatabaseText(), "lblData1"},
        {QStringLiteral("配置文件:"),
         QDir::toNativeSeparators(TDataFolder::ConfigFolder() + QStringLiteral("/cfg.ini")), "lblConfig1"}};
    // Counts grid rows. It is 6 after the loop, so the optional site row lands in row 6.
    int r = 0;
    for (const auto& [caption, value, name] : rows) {
        grid->addWidget(new QLabel(caption, this), r, 0);
        auto* label = new QLabel(value, this);
        label->setObjectName(QLatin1String(name));
        // Plain text, so a path or data source containing '<' shows literally instead of being
        // read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(label, r++, 1);
    }
    // The directory opens in the file manager when clicked.
    auto* path = findChild<QLabel*>(QStringLiteral("lblPath1"));
    path->setCursor(Qt::PointingHandCursor);
    path->setTextFormat(Qt::RichText);
    // The label is rich text from here on, so the directory is HTML-escaped. The href "dir" is
    // only a marker: the handler ignores it and opens the program directory.
    path->setText(QStringLiteral("<a href=\"dir\">%1</a>").arg(dir.toHtmlEscaped()));
    path->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    ConnectGuarded(path, &QLabel::linkActivated, this, [] {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QCoreApplication::applicationDirPath())))
            ShowInfo(QStringLiteral("无法打开文件夹 %1").arg(QCoreApplication::applicationDirPath()));
    });
    // The maker's web site, only when cfg.ini names one.
    const QString site = ProductInfo().webSite;
    if (!site.isEmpty()) {
        grid->addWidget(new QLabel(QStringLiteral("网站:"), this), r, 0);
        // Escaped for the same reason as the path link. The handler captures `site` by value and
        // ignores the "site" href.
        auto* link = new QLabel(QStringLiteral("<a href=\"site\">%1</a>").arg(site.toHtmlEscaped()), this);
        link->setObjectName(QStringLiteral("lblSite1"));
        link->setTextFormat(Qt::RichText);
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        link->setCursor(Qt::PointingHandCursor);
        grid->addWidget(link, r++, 1);
        ConnectGuarded(link, &QLabel::linkActivated, this, [site] {
            // The address is passed as the parameter of a TLink whose file is kWebFile. A false
            // result from RunLink is reported with the address.
            TLink web;
            web.lpFile = TLink::kWebFile;
            web.lpParameters = site;
            if (!web.RunLink())
                ShowInfo(QStringLiteral("无法打开网址 %1").arg(site));
        });
    }
    layout->addLayout(grid);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    auto* company = new QPushButton(QStringLiteral("用户信息"), this);
    company->setObjectName(QStringLiteral("btnCompany1"));
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("OkBtn1"));
    // Default button, so Enter accepts the dialog.
    ok->setDefault(true);
    buttons->addWidget(company);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    ConnectGuarded(company, &QPushButton::clicked, this,
                   [this] { TCompanyInfoFrm::EditProfile(CompanyProfile(), true, this); });
    // The site row adds 24 pixels of height: 325 with it, 301 without.
    setFixedSize(444, site.isEmpty() ? 301 : 325);
}

QString TaboutFrm::DatabaseText()
{
    TDatabase& db = AppDatabase();
    // Only engine, dataSource, port and database are read from the parsed string; nothing else in
    // it reaches the dialog or the status bar.
    const TConnectionString info = TConnectionString::Parse(db.ConnectionString());
    switch (info.engine) {
    case TDbEngine::Sqlite:
        return QDir::toNativeSeparators(info.dataSource);
    case TDbEngine::PostgreSql:
    case TDbEngine::SqlServer:
        // With a port, e.g. "db1:5432 / hr"; with port 0 or less it is left out: "db1 / hr".
        return info.port > 0 ? QStringLiteral("%1:%2 / %3").arg(info.dataSource).arg(info.port).arg(info.database)
                             : QStringLiteral("%1 / %2").arg(info.dataSource, info.database);
    // TDbEngine::None, and any engine the switch does not name, fall through to an empty string.
    case TDbEngine::None:
        break;
    }
    return {};
}
