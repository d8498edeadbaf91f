/*
 * Builds the user feedback dialog: thank-you text, contact fields filled in from the company
 * profile, a list of suggested topics, a free-text note and a checkbox for showing the form on
 * exit. When the user submits, CanClose sends the text from Body to the feedback server. If no
 * server address is configured, it instead offers to save the text to a file. The dialog closes
 * only when the send or the save succeeds. The address is read from cfg.ini once, in the
 * constructor, and CanClose chooses between the two paths from that stored value.
 */
#include "app/forms/TFeedbackFrm.h"

#include "app/THttper.h"
#include "app/TProductInfo.h"
#include "data/TMessageHandler.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "settings/TCompany.h"
#include "settings/TDataFolder.h"
#include "settings/TIniFile.h"
#include "settings/TKeyValue2.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TExportActions.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QTextCodec>
#include <QVBoxLayout>

TFeedbackFrm::TFeedbackFrm(QWidget* parent, const QString& configFolder) : TADlgFrm(parent)
{
    setObjectName(QStringLiteral("FeedbackFrm"));
    setWindowTitle(QStringLiteral("用户反馈表"));
    OkButton()->setText(QStringLiteral("提交(&S)"));
    // An empty configFolder falls back to the default config folder. The address is read only
    // here, so later changes to cfg.ini do not affect an open dialog.
    const QString folder = configFolder.isEmpty() ? TDataFolder::ConfigFolder() : configFolder;
    m_address =
        TIniFile(folder + QStringLiteral("/cfg.ini")).ReadString(QStringLiteral("feedback"), QStringLiteral("url"));

    auto* layout = new QVBoxLayout(ClientArea());
    for (const QString& text :
         {QStringLiteral("您安装使用澄川软件，希望本软件能满足您的要求，并给您的工作带来一份轻松愉快。"),
          QStringLiteral("感谢"),
          QStringLiteral("为进一步改进和提高本公司产品的质量和售后服务工作，我们殷切期望您对本公司产品的使用情况提出宝"
                         "贵意见和建议。"),
          QStringLiteral("我们在今后的工作中会充分参考您所给予的宝贵资料，不断地改进我们的产品和服务质量。"),
          QStringLiteral("如果您对我们的产品感到满意，请向您的朋友推荐。"), QStringLiteral("再次表达我们的谢意！")}) {
        auto* label = new QLabel(text, ClientArea());
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto* contact = new QGroupBox(QStringLiteral("请留下您的联系方式(不是必须)"), ClientArea());
    auto* form = new QFormLayout(contact);
    // Creates one labelled line edit inside the contact group and returns it, so each member below
    // keeps its own field.
    auto edit = [contact, form](const QString& caption, const char* name, const QString& value) {
        auto* e = new QLineEdit(value, contact);
        e->setObjectName(QLatin1String(name));
        form->addRow(caption, e);
        return e;
    };
    // The contact fields start from the company profile. The e-mail field has no matching profile
    // value, so it starts empty.
    const TCompany& company = CompanyProfile();
    m_company = edit(QStringLiteral("用户名称："), "edtCompany1", company.CompanyName);
    m_addressEdit = edit(QStringLiteral("通信地址："), "edtAddress1", company.Address);
    m_zip = edit(QStringLiteral("邮政编码："), "edtZip1", company.Zip);
    m_linkman = edit(QStringLiteral("联系人："), "edtLinkman1", company.Manager);
    m_tel = edit(QStringLiteral("联系电话："), "edtLinkTel1", company.Tel);
    m_email = edit(QStringLiteral("E-mail："), "edtEmail1", QString());
    layout->addWidget(contact);
    layout->addWidget(new QLabel(QStringLiteral("请参考以下几个主题发表您的看法或意见："), ClientArea()));
    for (const QString& topic :
         {QStringLiteral("1.您希望添加哪些新功能"),
          QStringLiteral("2.现有功能哪些是做得不够好，需要改进或是无用的，可以删除"),
          QStringLiteral("3.与您曾经用过的软件相比较，哪些是值得借鉴的"),
          QStringLiteral("4.您希望本公司将来研制哪一类软件"), QStringLiteral("5.本类软件，您的心理价位是多少"),
          QStringLiteral("6.您的需求及其他值得反馈的内容")})
        layout->addWidget(new QLabel(topic, ClientArea()));
    m_note = new QPlainTextEdit(ClientArea());
    m_note->setObjectName(QStringLiteral("MmNote1"));
    m_note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Stretch factor 1 gives the note all the spare height when the dialog is resized.
    layout->addWidget(m_note, 1);
    m_prompt = new QCheckBox(QStringLiteral("退出系统时请显示此反馈表单"), ClientArea());
    m_prompt->setObjectName(QStringLiteral("CheckBox1"));
    {
        // The current setting is read through a temporary TKeyValue2 in its own block. Each click
        // writes through AppSettings straight away, so the change holds even if the dialog is then
        // cancelled.
        TKeyValue2 settings;
        m_prompt->setChecked(settings.FeedbackPrompt());
    }
    ConnectGuarded(m_prompt, &QCheckBox::clicked, this, [](bool checked) { AppSettings().SetFeedbackPrompt(checked); });
    layout->addWidget(m_prompt);
    // After the resize, rect() is 560 by 640, so the dialog's centre (280, 320) lands on the
    // centre of the primary screen's available area.
    resize(560, 640);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString TFeedbackFrm::Body() const
{
    // The body uses a 45-dash rule and CR LF line ends on every platform; for example the first
    // line is "      Company: X\r\n".
    const QString rule(45, QLatin1Char('-'));
    const QString crlf = QStringLiteral("\r\n");
    QString body;
    body += QStringLiteral("      Company: ") + m_company->text() + crlf;
    body += QStringLiteral("      Address: ") + m_addressEdit->text() + crlf;
    body += QStringLiteral("          Zip: ") + m_zip->text() + crlf;
    body += QStringLiteral("      Linkman: ") + m_linkman->text() + crlf;
    body += QStringLiteral("      LinkTel: ") + m_tel->text() + crlf;
    body += QStringLiteral("        Email: ") + m_email->text() + crlf;
    body += QStringLiteral("         Note: ") + crlf;
    body += rule + crlf;
    body += m_note->toPlainText() + crlf;
    body += rule + crlf;
    return body;
}

// Returns true only when the send or the save succeeds; false keeps the dialog open. An address
// that is blank after trimming means no server, so SaveText is used. The wait cursor is restored
// on both the normal path and the exception path, and the exception is rethrown to the caller.
bool TFeedbackFrm::CanClose()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool done = false;
    try {
        done = m_address.trimmed().isEmpty() ? SaveText() : Send();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    return done;
}

bool TFeedbackFrm::Send()
{
    THttper httper;
    // The form has one field, Data, which is declared first and then given the whole body as its
    // value.
    httper.Fields() << QStringLiteral("Data=");
    httper.SetValue(QStringLiteral("Data"), Body());
    QString reply;
    // Only a successful post closes the dialog; any failure returns false so the user can try
    // again.
    if (httper.PostForm(m_address.trimmed(), reply)) {
        ShowInfo(QStringLiteral(":) 反馈成功！谢谢您的支持！"));
        return true;
    }
    // The support number is named only when cfg.ini gives one.
    const QString qq = ProductInfo().supportQQ;
    // A non-empty reply from the server is shown in place of the built-in failure message.
    ShowInfo(!reply.isEmpty() ? reply
             : qq.isEmpty()   ? QStringLiteral("对不起,发送失败,请检查网络后重试.")
                            : QStringLiteral("对不起,发送失败,请检查网络后重试,如果仍不成功请与我们QQ联系%1.").arg(qq));
    return false;
}

// Returns false, keeping the dialog open, when the user declines the offer or cancels the file
// choice.
bool TFeedbackFrm::SaveText()
{
    // No server configured: nothing goes out; the user may keep the text in a file.
    if (!MessageHandler()->Confirm(TMessageHandler::Kind::Question,
                                   QStringLiteral("\r\n没有设置反馈服务器地址, 反馈内容无法发送.\r\n"
                                                  "是否把反馈内容保存为文件?\t")))
        return false;
    const QString file =
        ChooseSaveFile(this, QStringLiteral("文本文件(*.txt)"), QStringLiteral("txt"), QStringLiteral("feedback.txt"));
    if (file.isEmpty())
        return false;
    QSaveFile out(file);
    // The GBK codec is looked up once; if it is missing, the text is written as UTF-8. QSaveFile
    // replaces the target only on commit, so a failed write leaves an existing file untouched. The
    // TQmError thrown here passes through CanClose.
    static QTextCodec* gbk = QTextCodec::codecForName("GBK");
    if (!out.open(QIODevice::WriteOnly) || out.write(gbk ? gbk->fromUnicode(Body()) : Body().toUtf8()) < 0 ||
        !out.commit())
        throw TQmError(QStringLiteral("无法写入文件 %1").arg(file));
    ShowInfo(QStringLiteral("反馈内容已保存到 %1").arg(file));
    return true;
}

// The form lives on the stack, runs modally and is destroyed when exec returns.
void TFeedbackFrm::ShowFeedback(QWidget* parent)
{
    TFeedbackFrm form(parent);
    form.exec();
}
