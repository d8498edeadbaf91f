#include "app/forms/TToolEditorFrm.h"

#include "data/TMessages.h"
#include "data/TQmError.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TDirPickerFrm.h"
#include "ui/forms/TExportActions.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TToolEditorFrm::TToolEditorFrm(int id, QWidget* parent) : TADlgFrm(parent)
{
    setObjectName(QStringLiteral("ToolEditorFrm"));
    setWindowTitle(QStringLiteral("工具属性"));
    auto* grid = new QGridLayout(ClientArea());
    m_title = NewLineEdit("edtTitle");
    m_url = NewLineEdit("edtUrl");
    m_file = NewLineEdit("edtFile");
    m_note = NewLineEdit("edtNote");
    m_web = new QRadioButton(QStringLiteral("网页链接"), ClientArea());
    m_web->setObjectName(QStringLiteral("RadioButton1"));
    m_program = new QRadioButton(QStringLiteral("文档、文件夹或应用程序"), ClientArea());
    m_program->setObjectName(QStringLiteral("RadioButton2"));
    m_browse = new QPushButton(QStringLiteral("浏览(&D)..."), ClientArea());
    m_browse->setObjectName(QStringLiteral("Button1"));
    m_browseFolder = new QPushButton(QStringLiteral("文件夹(&F)..."), ClientArea());
    m_browseFolder->setObjectName(QStringLiteral("Button2"));
    m_browseFolder->setToolTip(QStringLiteral("文件夹用系统的文件管理器打开"));
    m_url->setToolTip(QStringLiteral("网址用系统默认的网页浏览器打开"));
    grid->addWidget(new QLabel(QStringLiteral("标题"), ClientArea()), 0, 0);
    grid->addWidget(m_title, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("(必填)"), ClientArea()), 0, 2);
    grid->addWidget(m_web, 1, 0, 1, 3);
    grid->addWidget(m_url, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("(网址)"), ClientArea()), 2, 2);
    grid->addWidget(m_program, 3, 0, 1, 3);
    grid->addWidget(m_file, 4, 1);
    grid->addWidget(m_browse, 4, 2);
    grid->addWidget(m_browseFolder, 5, 2);
    grid->addWidget(new QLabel(QStringLiteral("描述"), ClientArea()), 6, 0);
    grid->addWidget(m_note, 6, 1, 1, 2);
    grid->setRowStretch(7, 1);

    ConnectGuarded(m_web, &QRadioButton::toggled, this, &TToolEditorFrm::KindChanged);
    ConnectGuarded(m_browse, &QPushButton::clicked, this, [this] {
        const QString file = ChooseOpenFile(this, QStringLiteral("所有文件(*)"), QFileInfo(m_file->text()).path());
        if (!file.isEmpty())
            m_file->setText(file);
    });
    ConnectGuarded(m_browseFolder, &QPushButton::clicked, this, [this] {
        const QString folder = TDirPickerFrm::PickDirectory(m_file->text(), this);
        if (!folder.isEmpty())
            m_file->setText(folder);
    });

    if (id == -1) {
        m_web->setChecked(true);
        m_url->setText(QStringLiteral("http://"));
    } else if (m_link.LoadLink(id)) {
        m_title->setText(m_link.Title);
        m_url->setText(m_link.lpParameters);
        if (!m_link.IsWebLink())
            m_file->setText(m_link.lpFile);
        m_note->setText(m_link.Note);
        (m_link.IsWebLink() ? m_web : m_program)->setChecked(true);
    } else {
        m_link.Id = id; // deleted meanwhile: saving says so
        m_program->setChecked(true);
    }
    KindChanged();
    resize(420, 260);
}

void TToolEditorFrm::KindChanged()
{
    const bool web = m_web->isChecked();
    m_url->setEnabled(web);
    m_file->setEnabled(!web);
    m_browse->setEnabled(!web);
    m_browseFolder->setEnabled(!web);
    // A web link opens in the desktop's default browser; the box says so instead of naming a
    // program (the link is stored with the web mark all the same).
    if (web) {
        m_programFile = m_file->text() == BrowserText() ? m_programFile : m_file->text();
        m_file->setText(BrowserText());
    } else if (m_file->text() == BrowserText()) {
        m_file->setText(m_programFile);
    }
}

QString TToolEditorFrm::BrowserText()
{
    return QStringLiteral("(系统默认的网页浏览器)");
}

bool TToolEditorFrm::CanClose()
{
    QStringList failed;
    if (m_title->text().isEmpty())
        failed << QStringLiteral("\"标题\" 不能为空");
    if (m_web->isChecked() && m_url->text().isEmpty())
        failed << QStringLiteral("\"网址\" 不能为空且应以 \"http://\" 开头");
    if (m_program->isChecked() && m_file->text().isEmpty())
        failed << QStringLiteral("\"文件地址\" 不能为空");
    if (m_program->isChecked() && !m_file->text().isEmpty() && !QFileInfo::exists(m_file->text()))
        failed << QStringLiteral("文件 %1 不存在").arg(m_file->text());
    if (!failed.isEmpty()) {
        ShowInfo(QStringLiteral("请按以下提示完成各项内容:\t\r\r") + failed.join(QStringLiteral("\r")) +
                 QStringLiteral("."));
        return false;
    }
    m_link.Title = m_title->text();
    m_link.lpFile = m_web->isChecked() ? TLink::kWebFile : m_file->text();
    m_link.lpParameters = m_url->text();
    m_link.Note = m_note->text();
    if (m_link.Id == -1)
        m_link.InsertLink();
    else
        m_link.UpdateLink();
    return true;
}
