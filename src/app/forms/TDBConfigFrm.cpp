/*
 * Builds the database connection dialog and moves values between its widgets and a TDBConfiger
 * made for the chosen folder. A provider combo drives a stack of four parameter pages: SQL Server,
 * Jet file, DIP and PostgreSQL. The combo's index is used as the page index, so the item order and
 * the page order must match. LoadFields copies the configuration into the widgets once, at
 * construction. btnOk1Click checks both port fields, copies everything back and saves, and accepts
 * only when the save succeeds; Enter is redirected so that it moves focus.
 */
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

// Every field is this wide; the Jet file row subtracts its button and spacing from it so that its
// right edge lines up with the other fields.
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
    // Fields keep the fixed widths set by AddField instead of stretching with the page.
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
    // LoadFields must follow CreateControls, because it writes into the widgets that
    // CreateControls makes.
    LoadFields();
    setFixedSize(sizeHint()); // every page fits: the stack is as large as its largest page
}

TDBConfigFrm::~TDBConfigFrm() = default;

// Delegates to the owned configuration, whose members btnOk1Click overwrites before it saves.
QString TDBConfigFrm::ConnectionString()
{
    return m_config->GetConnectionString();
}

bool TDBConfigFrm::AskForSettings()
{
    // True only when btnOk1Click reached accept, meaning both ports were valid and the save
    // succeeded; Cancel, Escape or closing the window gives false.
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
        // The labels are named Label1 to Label4 in text order.
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        lines->addWidget(label);
    }
    header->addLayout(lines, 1);
    layout->addLayout(header);

    auto* providerRow = new QHBoxLayout;
    providerRow->addWidget(new QLabel(QStringLiteral("提供者"), this));
    m_provider = new QComboBox(this);
    m_provider->setObjectName(QStringLiteral("ComboBox1"));
    // The item order is the page order added to m_pages below: 0 SQL Server, 1 Jet, 2 DIP, 3
    // PostgreSQL.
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
    // The combo index goes straight to the stack as the page index, which holds only while both
    // lists keep the same order.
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
    // The edit is parented to the form's page, and its fixed width keeps all fields in one column
    // width.
    auto* edit = new QLineEdit(form->parentWidget());
    edit->setObjectName(name);
    edit->setFixedWidth(kFieldWidth);
    form->addRow(label, edit);
    return edit;
}

TDBConfigFrm::TServerFields TDBConfigFrm::AddServerFields(QFormLayout* form, const QString& prefix,
                                                          const QString& serverName, const QString& userLabel)
{
    TServerFields fields;
    // Names come out as prefix + serverName + "Edit1", prefix + "PortEdit1" and so on, for example
    // mssqlServerEdit1 and mssqlPortEdit1, or pgHostEdit1 for PostgreSQL.
    fields.server = AddField(form, QStringLiteral("服务器"), prefix + serverName + QStringLiteral("Edit1"));
    fields.port = AddField(form, QStringLiteral("端口"), prefix + QStringLiteral("PortEdit1"));
    // The port edit is narrowed to kPortWidth after AddField has given it the common width.
    fields.port->setFixedWidth(kPortWidth);
    fields.db = AddField(form, QStringLiteral("数据库名"), prefix + QStringLiteral("DbEdit1"));
    fields.user = AddField(form, userLabel, prefix + QStringLiteral("UserEdit1"));
    fields.password = AddField(form, QStringLiteral("密 码"), prefix + QStringLiteral("PwEdit1"));
    MaskPassword(fields.password);
    return fields;
}

void TDBConfigFrm::TServerFields::Load(const QString& host, int portNumber, const QString& database,
                                       const QString& login, const QString& pw) const
{
    server->setText(host);
    // The port is shown as decimal text; btnOk1Click reads it back through PortOf, not through
    // Store.
    port->setText(QString::number(portNumber));
    db->setText(database);
    user->setText(login);
    password->setText(pw);
}

void TDBConfigFrm::TServerFields::Store(QString& host, QString& database, QString& login, QString& pw) const
{
    host = server->text().trimmed();
    database = db->text().trimmed();
    login = user->text().trimmed();
    // The password is kept as typed, spaces around it included, while the other three fields are
    // trimmed.
    pw = password->text();
}

QWidget* TDBConfigFrm::CreateMsSqlPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("mssql"));
    QFormLayout* form = NewForm(page);
    m_mssql = AddServerFields(form, QStringLiteral("mssql"), QStringLiteral("Server"), QStringLiteral("登陆名"));
    m_smartCon = new QCheckBox(QStringLiteral("采用智能连接"), page);
    m_smartCon->setObjectName(QStringLiteral("CheckBox1"));
    // An empty label puts the check box in the field column, under the edits.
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
    // The button is as wide as its text plus 16 pixels, and the file edit takes the rest of
    // kFieldWidth after the 4-pixel spacing: a 28-pixel button leaves 240 - 28 - 4 = 208 for the
    // edit.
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
    m_pg = AddServerFields(NewForm(page), QStringLiteral("pg"), QStringLiteral("Host"), QStringLiteral("用户名"));
    return page;
}

void TDBConfigFrm::LoadFields()
{
    const TDBConfiger& c = *m_config;
    m_mssql.Load(c.m_mssqlServer, c.m_mssqlPort, c.m_mssqlDb, c.m_mssqlUser, c.m_mssqlPw);
    m_smartCon->setChecked(false); // a choice for this OK only, never remembered
    m_jetfile->setText(c.m_jetfile);
    m_jetUser->setText(c.m_jetUser);
    m_jetPw->setText(c.m_jetPw);
    m_dipUrl->setText(c.m_dipUrl);
    m_dipUser->setText(c.m_dipUser);
    m_pg.Load(c.m_pgHost, c.m_pgPort, c.m_pgDb, c.m_pgUser, c.m_pgPw);
    // Calling the handler directly makes the Jet fields' enabled state follow the loaded value
    // whether or not setChecked emitted toggled, which it does only on a change.
    m_jetDefault->setChecked(c.m_defaultCon);
    jetDefaultCheckBox1Toggled(c.m_defaultCon);
    m_provider->setCurrentIndex(c.m_providerIdx);
    // The page is also set directly, because currentIndexChanged is not emitted when the combo
    // already shows that index.
    m_pages->setCurrentIndex(c.m_providerIdx);
}

void TDBConfigFrm::jetDefaultCheckBox1Toggled(bool useDefault)
{
    // While the default connection is used, the file, its browse button, the user and the password
    // cannot be edited; their texts stay and are still saved at OK.
    for (QWidget* w : {static_cast<QWidget*>(m_jetfile), static_cast<QWidget*>(m_jetfileButton),
                       static_cast<QWidget*>(m_jetUser), static_cast<QWidget*>(m_jetPw)})
        w->setEnabled(!useDefault);
}

void TDBConfigFrm::btnJetFile1Click()
{
    // Start beside the current file when its folder exists, else in the data folder.
    const QFileInfo current(m_jetfile->text().trimmed());
    // An empty field counts as having no folder, so browsing then starts in the configuration
    // folder.
    const bool useCurrent = !current.filePath().isEmpty() && current.absoluteDir().exists();
    const QString start = useCurrent ? current.absolutePath() : TDataFolder::ConfigFolder();
    const QString path = ChooseOpenFile(this, QStringLiteral("数据库文件 (*.db);;所有文件 (*)"), start,
                                        QStringLiteral("选择数据库文件"));
    // An empty result leaves the field as it was; a chosen path is stored with the platform's
    // native separators.
    if (!path.isEmpty())
        m_jetfile->setText(QDir::toNativeSeparators(path));
}

int TDBConfigFrm::PortOf(QLineEdit* edit, const QString& providerName)
{
    bool ok = false;
    const int port = edit->text().trimmed().toInt(&ok);
    // 0 can serve as the failure value because valid ports start at 1. "1433" gives 1433, while
    // "0", "70000" or "abc" show the message, select the field's text for retyping and return 0.
    if (ok && port > 0 && port <= 65535)
        return port;
    ShowInfo(QStringLiteral("%1的端口必须是1到65535之间的整数").arg(providerName));
    edit->setFocus();
    edit->selectAll();
    return 0;
}

void TDBConfigFrm::btnOk1Click()
{
    // Both ports are checked whatever provider is selected, and before anything is copied, so a
    // bad port leaves the configuration untouched and the dialog open at that field.
    const int mssqlPort = PortOf(m_mssql.port, QStringLiteral("SQL Server"));
    if (mssqlPort == 0)
        return;
    const int pgPort = PortOf(m_pg.port, QStringLiteral("PostgreSQL"));
    if (pgPort == 0)
        return;

    TDBConfiger& c = *m_config;
    c.m_providerIdx = m_provider->currentIndex();
    m_mssql.Store(c.m_mssqlServer, c.m_mssqlDb, c.m_mssqlUser, c.m_mssqlPw);
    c.m_mssqlPort = mssqlPort;
    c.m_smartCon = m_smartCon->isChecked();
    c.m_defaultCon = m_jetDefault->isChecked();
    c.m_jetfile = m_jetfile->text();
    c.m_jetUser = m_jetUser->text().trimmed();
    c.m_jetPw = m_jetPw->text();
    c.m_dipUrl = m_dipUrl->text().trimmed();
    c.m_dipUser = m_dipUser->text().trimmed();
    m_pg.Store(c.m_pgHost, c.m_pgDb, c.m_pgUser, c.m_pgPw);
    c.m_pgPort = pgPort;
    // After a failed save the members already hold the typed values, but the dialog stays open, so
    // AskForSettings cannot return true until a save works.
    if (!c.SaveConfig()) {
        ShowInfo(QStringLiteral("无法保存连接配置文件:\r\n%1").arg(QDir::toNativeSeparators(c.IniPath())));
        return;
    }
    accept();
}

void TDBConfigFrm::keyPressEvent(QKeyEvent* event)
{
    // Every key except Return and Enter, Escape included, gets the normal dialog handling.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    // A focused push button is clicked; anywhere else focus moves forward, or backward with Shift,
    // so Enter alone never closes the dialog from a field.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
        button->click();
    else
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
}
