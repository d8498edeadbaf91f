#include "app/forms/TDBConfigFrm.h"

#include "app/TDBConfiger.h"
#include "data/TMessages.h"
#include "settings/TDataFolder.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TExportActions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kFieldWidth = 240;
constexpr int kPortWidth = 80;

void MaskPassword(QLineEdit* edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // '*'
}

QFormLayout* NewForm(QWidget* page)
{
    auto* form = new QFormLayout(page);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setFormAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return form;
}

} // namespace

TDBConfigFrm::TDBConfigFrm(QWidget* parent) : TDBConfigFrm(TDataFolder::ConfigFolder(), parent) {}

TDBConfigFrm::TDBConfigFrm(const QString& folder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_config(std::make_unique<TDBConfiger>(folder))
{
    setObjectName(QStringLiteral("DBConfigFrm"));
    setWindowTitle(QString());
    CreateControls();
    LoadFields();
    setFixedSize(sizeHint()); // every page fits: the stack is as large as its largest page
}

TDBConfigFrm::~TDBConfigFrm() = default;

QString TDBConfigFrm::ConnectionString()
{
    return m_config->GetConnectionString();
}

bool TDBConfigFrm::AskForSettings()
{
    return exec() == QDialog::Accepted;
}

void TDBConfigFrm::CreateControls()
{
    auto* layout = new QVBoxLayout(this);

    auto* header = new QHBoxLayout;
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    image->setAlignment(Qt::AlignTop);
    header->addWidget(image);
    auto* lines = new QVBoxLayout;
    const QStringList texts = {QStringLiteral("注意，程序无法正常连接到指定的数据库。"),
                               QStringLiteral("1.单机版用户，请检查数据库文件是否存在或者已被破坏；"),
                               QStringLiteral("2.网络版用户，请检查网络是否畅通以及数据库服务器是否启动。"),
                               QStringLiteral("另外，请检查以下连接参数是否正确：")};
    for (int i = 0; i < texts.size(); ++i) {
        auto* label = new QLabel(texts[i], this);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        lines->addWidget(label);
    }
    header->addLayout(lines, 1);
    layout->addLayout(header);

    auto* providerRow = new QHBoxLayout;
    providerRow->addWidget(new QLabel(QStringLiteral("提供者"), this));
    m_provider = new QComboBox(this);
    m_provider->setObjectName(QStringLiteral("ComboBox1"));
    m_provider->addItems({QStringLiteral("Microsoft OLE DB Provider for Sql Server"),
                          QStringLiteral("Microsoft Jet 4.0 OLE DB Provider"),
                          QStringLiteral("Halvorn Dip Provider for Sql Server"), QStringLiteral("PostgreSQL")});
    providerRow->addWidget(m_provider, 1);
    layout->addLayout(providerRow);

    auto* group = new QGroupBox(QStringLiteral("参数"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* groupLayout = new QVBoxLayout(group);
    m_pages = new QStackedWidget(group);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->addWidget(CreateMsSqlPage());
    m_pages->addWidget(CreateJetPage());
    m_pages->addWidget(CreateDipPage());
    m_pages->addWidget(CreatePgPage());
    groupLayout->addWidget(m_pages);
    layout->addWidget(group);
    connect(m_provider, &QComboBox::currentIndexChanged, m_pages, &QStackedWidget::setCurrentIndex);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("确定(&Y)"), this);
    ok->setObjectName(QStringLiteral("btnOk1"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel1"));
    // Enter moves between fields, so no button may take it as "press the default".
    for (QPushButton* button : {ok, cancel})
        button->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    ConnectGuarded(ok, &QPushButton::clicked, this, &TDBConfigFrm::btnOk1Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* TDBConfigFrm::AddField(QFormLayout* form, const QString& label, const QString& name)
{
    auto* edit = new QLineEdit(form->parentWidget());
    edit->setObjectName(name);
    edit->setFixedWidth(kFieldWidth);
    form->addRow(label, edit);
    return edit;
}

QWidget* TDBConfigFrm::CreateMsSqlPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("mssql"));
    QFormLayout* form = NewForm(page);
    m_mssqlServer = AddField(form, QStringLiteral("服务器"), QStringLiteral("mssqlServerEdit1"));
    m_mssqlPort = AddField(form, QStringLiteral("端口"), QStringLiteral("mssqlPortEdit1"));
    m_mssqlPort->setFixedWidth(kPortWidth);
    m_mssqlDb = AddField(form, QStringLiteral("数据库名"), QStringLiteral("mssqlDbEdit1"));
    m_mssqlUser = AddField(form, QStringLiteral("登陆名"), QStringLiteral("mssqlUserEdit1"));
    m_mssqlPw = AddField(form, QStringLiteral("密 码"), QStringLiteral("mssqlPwEdit1"));
    MaskPassword(m_mssqlPw);
    m_smartCon = new QCheckBox(QStringLiteral("采用智能连接"), page);
    m_smartCon->setObjectName(QStringLiteral("CheckBox1"));
    form->addRow(QString(), m_smartCon);
    return page;
}

QWidget* TDBConfigFrm::CreateJetPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("jet4"));
    QFormLayout* form = NewForm(page);
    m_jetDefault = new QCheckBox(QStringLiteral("使用默认连接"), page);
    m_jetDefault->setObjectName(QStringLiteral("jetDefaultCheckBox1"));
    form->addRow(QString(), m_jetDefault);

    auto* fileRow = new QHBoxLayout;
    fileRow->setSpacing(4);
    m_jetfile = new QLineEdit(page);
    m_jetfile->setObjectName(QStringLiteral("jetfileEdit1"));
    m_jetfileButton = new QPushButton(QStringLiteral("..."), page);
    m_jetfileButton->setObjectName(QStringLiteral("btnJetFile1"));
    m_jetfileButton->setAutoDefault(false);
    m_jetfileButton->setFixedWidth(m_jetfileButton->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    m_jetfile->setFixedWidth(kFieldWidth - m_jetfileButton->width() - fileRow->spacing());
    fileRow->addWidget(m_jetfile);
    fileRow->addWidget(m_jetfileButton);
    form->addRow(QStringLiteral("数据库文件:"), fileRow);

    m_jetUser = AddField(form, QStringLiteral("用户名:"), QStringLiteral("jetUserEdit1"));
    m_jetPw = AddField(form, QStringLiteral("密码:"), QStringLiteral("jetPwEdit1"));
    MaskPassword(m_jetPw);
    ConnectGuarded(m_jetDefault, &QCheckBox::toggled, this, &TDBConfigFrm::jetDefaultCheckBox1Toggled);
    ConnectGuarded(m_jetfileButton, &QPushButton::clicked, this, &TDBConfigFrm::btnJetFile1Click);
    return page;
}

QWidget* TDBConfigFrm::CreateDipPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("qmdip"));
    QFormLayout* form = NewForm(page);
    m_dipUrl = AddField(form, QStringLiteral("DIP地址"), QStringLiteral("edtDipUrl1"));
    m_dipUser = AddField(form, QStringLiteral("DIP用户"), QStringLiteral("edtDipUser1"));
    return page;
}

QWidget* TDBConfigFrm::CreatePgPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pgsql"));
    QFormLayout* form = NewForm(page);
    m_pgHost = AddField(form, QStringLiteral("服务器"), QStringLiteral("pgHostEdit1"));
    m_pgPort = AddField(form, QStringLiteral("端口"), QStringLiteral("pgPortEdit1"));
    m_pgPort->setFixedWidth(kPortWidth);
    m_pgDb = AddField(form, QStringLiteral("数据库名"), QStringLiteral("pgDbEdit1"));
    m_pgUser = AddField(form, QStringLiteral("用户名"), QStringLiteral("pgUserEdit1"));
    m_pgPw = AddField(form, QStringLiteral("密 码"), QStringLiteral("pgPwEdit1"));
    MaskPassword(m_pgPw);
    return page;
}

void TDBConfigFrm::LoadFields()
{
    const TDBConfiger& c = *m_config;
    m_mssqlServer->setText(c.m_mssqlServer);
    m_mssqlPort->setText(QString::number(c.m_mssqlPort));
    m_mssqlDb->setText(c.m_mssqlDb);
    m_mssqlUser->setText(c.m_mssqlUser);
    m_mssqlPw->setText(c.m_mssqlPw);
    m_smartCon->setChecked(false); // a choice for this OK only, never remembered
    m_jetfile->setText(c.m_jetfile);
    m_jetUser->setText(c.m_jetUser);
    m_jetPw->setText(c.m_jetPw);
    m_dipUrl->setText(c.m_dipUrl);
    m_dipUser->setText(c.m_dipUser);
    m_pgHost->setText(c.m_pgHost);
    m_pgPort->setText(QString::number(c.m_pgPort));
    m_pgDb->setText(c.m_pgDb);
    m_pgUser->setText(c.m_pgUser);
    m_pgPw->setText(c.m_pgPw);
    m_jetDefault->setChecked(c.m_defaultCon);
    jetDefaultCheckBox1Toggled(c.m_defaultCon);
    m_provider->setCurrentIndex(c.m_providerIdx);
    m_pages->setCurrentIndex(c.m_providerIdx);
}

void TDBConfigFrm::jetDefaultCheckBox1Toggled(bool useDefault)
{
    for (QWidget* w : {static_cast<QWidget*>(m_jetfile), static_cast<QWidget*>(m_jetfileButton),
                       static_cast<QWidget*>(m_jetUser), static_cast<QWidget*>(m_jetPw)})
        w->setEnabled(!useDefault);
}

void TDBConfigFrm::btnJetFile1Click()
{
    // Start beside the current file when its folder exists, else in the data folder.
    const QFileInfo current(m_jetfile->text().trimmed());
    const bool useCurrent = !current.filePath().isEmpty() && current.absoluteDir().exists();
    const QString start = useCurrent ? current.absolutePath() : TDataFolder::ConfigFolder();
    const QString path = ChooseOpenFile(this, QStringLiteral("数据库文件 (*.db);;所有文件 (*)"), start,
                                        QStringLiteral("选择数据库文件"));
    if (!path.isEmpty())
        m_jetfile->setText(QDir::toNativeSeparators(path));
}

int TDBConfigFrm::PortOf(QLineEdit* edit, const QString& providerName)
{
    bool ok = false;
    const int port = edit->text().trimmed().toInt(&ok);
    if (ok && port > 0 && port <= 65535)
        return port;
    ShowInfo(QStringLiteral("%1的端口必须是1到65535之间的整数").arg(providerName));
    edit->setFocus();
    edit->selectAll();
    return 0;
}

void TDBConfigFrm::btnOk1Click()
{
    const int mssqlPort = PortOf(m_mssqlPort, QStringLiteral("SQL Server"));
    if (mssqlPort == 0)
        return;
    const int pgPort = PortOf(m_pgPort, QStringLiteral("PostgreSQL"));
    if (pgPort == 0)
        return;

    TDBConfiger& c = *m_config;
    c.m_providerIdx = m_provider->currentIndex();
    c.m_mssqlServer = m_mssqlServer->text().trimmed();
    c.m_mssqlPort = mssqlPort;
    c.m_mssqlDb = m_mssqlDb->text().trimmed();
    c.m_mssqlUser = m_mssqlUser->text().trimmed();
    c.m_mssqlPw = m_mssqlPw->text();
    c.m_smartCon = m_smartCon->isChecked();
    c.m_defaultCon = m_jetDefault->isChecked();
    c.m_jetfile = m_jetfile->text();
    c.m_jetUser = m_jetUser->text().trimmed();
    c.m_jetPw = m_jetPw->text();
    c.m_dipUrl = m_dipUrl->text().trimmed();
    c.m_dipUser = m_dipUser->text().trimmed();
    c.m_pgHost = m_pgHost->text().trimmed();
    c.m_pgPort = pgPort;
    c.m_pgDb = m_pgDb->text().trimmed();
    c.m_pgUser = m_pgUser->text().trimmed();
    c.m_pgPw = m_pgPw->text();
    if (!c.SaveConfig()) {
        ShowInfo(QStringLiteral("无法保存连接配置文件:\r\n%1").arg(QDir::toNativeSeparators(c.IniPath())));
        return;
    }
    accept();
}

void TDBConfigFrm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
        button->click();
    else
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
}
