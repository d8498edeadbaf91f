#include "payroll/forms/TgzDeskFrm.h"

#include "security/TOperator.h"
#include "settings/TCompany.h"

#include <QLabel>
#include <QVBoxLayout>

TgzDeskFrm::TgzDeskFrm(QWidget* parent) : TBasicFrm(parent)
{
    setObjectName(QStringLiteral("gzDeskFrm"));
    setWindowTitle(QStringLiteral("桌面"));
    auto* layout = new QVBoxLayout(this);
    auto* welcome = new QLabel(this);
    welcome->setObjectName(QStringLiteral("lblWelcome1"));
    welcome->setAlignment(Qt::AlignCenter);
    const QString company =
        CompanyProfile().CompanyName.isEmpty() ? QString() : CompanyProfile().CompanyName + QLatin1Char('\n');
    welcome->setText(
        QStringLiteral("%1欢迎您, %2")
            .arg(company, CurrentOperator().Name.isEmpty() ? CurrentOperator().LoginId : CurrentOperator().Name));
    QFont f = welcome->font();
    f.setPixelSize(20);
    welcome->setFont(f);
    layout->addWidget(welcome, 1);
    auto* note =
        new QLabel(QStringLiteral("人事、合同、培训、招聘、奖惩、考核和工资各窗口的图片入口随各模块一同提供。"), this);
    note->setAlignment(Qt::AlignCenter);
    note->setStyleSheet(QStringLiteral("color: grey;"));
    layout->addWidget(note);
}
