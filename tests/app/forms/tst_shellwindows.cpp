// The Tools menu links, the daily tip, the feedback form and the about box as an officer uses
// them from the real main window.
#include "app/THttper.h"
#include "app/TLink.h"
#include "app/forms/TFeedbackFrm.h"
#include "app/forms/TMessageBoxHandler.h"
#include "app/forms/TTipsFrm.h"
#include "app/forms/TmainFrm.h"
#include "data/TDatabase.h"
#include "settings/TKeyValue2.h"
#include "support/ColumnRows.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/TestBytes.h"
#include "support/forms/TMainWindowTestCase.h"
#include "support/forms/TModalAnswer.h"
#include "support/forms/TTyping.h"
#include "support/forms/Widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Collects the caption of each action in the menu named ToolsMenu1, in menu order, skipping
// separators so that comparisons see only the items a user can pick.
QStringList ToolsMenuTexts(TmainFrm* main)
{
    QStringList texts;
    for (QAction* a : main->findChild<QMenu*>(QStringLiteral("ToolsMenu1"))->actions())
        if (!a->isSeparator())
            texts << a->text();
    return texts;
}

} // namespace

// Runs each slot against the main window m_main that TMainWindowTestCase holds, and answers the
// modal dialogs it opens through AnswerNextModal.
class tst_ShellWindows : public TMainWindowTestCase
{
    Q_OBJECT
public:
    tst_ShellWindows() : TMainWindowTestCase(3) {}

private slots:
    // The base cleanup runs first, then the URL opener and HTTP sender are replaced with empty
    // ones, because the lambdas installed by toolLinks and feedback capture those tests' local
    // variables by reference.
    void cleanup()
    {
        TMainWindowTestCase::cleanup();
        TLink::SetUrlOpener({});
        THttper::SetSender({});
    }

    // Drives the tools configuration dialog through nested modal handlers that record each message
    // in checks, then checks how stored links turn into Tools menu items.
    void toolLinks()
    {
        TRecordingMessageHandler messages;
        QStringList opened;
        // Records each address instead of opening it; returning true reports the open as
        // successful.
        TLink::SetUrlOpener([&](const QUrl& url) {
            opened << url.toString();
            return true;
        });
        // Before any link is stored, the rebuilt menu holds just the four fixed entries, which
        // later comparisons reuse as the base list.
        m_main->RebuildToolsMenu();
        const QStringList fixed = ToolsMenuTexts(m_main.get());
        QCOMPARE(fixed, (QStringList{"记事本", "计算器", "配置...", "操作日志"}));

        QStringList checks;
        // The handler runs inside the dialog opened by the ToolsConfigItem1 trigger further down,
        // so checks is read only after that trigger returns.
        AnswerNextModal([&](QWidget* tools) {
            QCOMPARE(tools->windowTitle(), QStringLiteral("工具菜单设置"));
            auto* list = tools->findChild<QListWidget*>(QStringLiteral("ListBox1"));
            QCOMPARE(list->count(), 0);
            // Nothing selected.
            ClickButton(tools, "Button2");
            checks << messages.Last();
            // A new web link: both missing entries in one message, then stored.
            AnswerNextModal([&](QWidget* editor) {
                QCOMPARE(editor->windowTitle(), QStringLiteral("工具属性"));
                auto* url = editor->findChild<QLineEdit*>(QStringLiteral("edtUrl"));
                QCOMPARE(url->text(), QStringLiteral("http://"));
                url->clear();
                ClickButton(editor, "OkBtn1");
                checks << messages.Last();
                TypeText(editor->findChild<QLineEdit*>(QStringLiteral("edtTitle")), QStringLiteral("公司网站"));
                TypeText(url, QStringLiteral("https://example.com/"));
                TypeText(editor->findChild<QLineEdit*>(QStringLiteral("edtNote")), QStringLiteral("主页"));
                ClickButton(editor, "OkBtn1");
            });
            // The handler registered just above answers the editor this opens, so on return the
            // list holds the new link.
            ClickButton(tools, "Button1");
            QCOMPARE(list->count(), 1);
            QCOMPARE(list->item(0)->text(), QStringLiteral("公司网站"));
            // Edited after another workstation deleted it: said so, the editor stays open.
            list->setCurrentRow(0);
            bool stayed = false;
            // Deletes every link row while the editor is open, so OK reports the record as deleted
            // (checks[2]) and the editor stays visible until Cancel closes it.
            AnswerNextModal([&](QWidget* editor) {
                AppDatabase().ExecSql(QStringLiteral("delete from link"));
                ClickButton(editor, "OkBtn1");
                stayed = editor->isVisible();
                checks << messages.Last();
                ClickButton(editor, "CancelBtn1");
            });
            ClickButton(tools, "Button2");
            QVERIFY(stayed);
            // The list is not reloaded after the failed save, so it still shows the deleted link's
            // title.
            QCOMPARE(list->item(0)->text(), QStringLiteral("公司网站"));
            ClickButton(tools, "CloseBtn1");
        });
        // Runs the whole nested script above; when it returns the tools dialog has been closed
        // with CloseBtn1.
        m_main->findChild<QAction*>(QStringLiteral("ToolsConfigItem1"))->trigger();
        QCOMPARE(checks.value(0), QStringLiteral("\r\n请先从列表中选中一个项目再操作.\t"));
        QCOMPARE(checks.value(1),
                 QStringLiteral("\r\n请按以下提示完成各项内容:\t\r\r\"标题\" 不能为空\r\"网址\" 不能为空且应以 "
                                "\"http://\" 开头.\t"));
        // Only part of this message is checked, unlike the two fixed texts above.
        QVERIFY(checks.value(2).contains(QStringLiteral("已被删除")));
        // The link was deleted meanwhile: the rebuilt menu has the fixed items only.
        QCOMPARE(ToolsMenuTexts(m_main.get()), fixed);

        // A stored link becomes a menu item that opens its address.
        TLink link;
        // Stored directly, not through the dialog: with lpFile set to TLink::kWebFile,
        // lpParameters is the address the menu item opens.
        link.Title = QStringLiteral("帮助网站");
        link.lpFile = TLink::kWebFile;
        link.lpParameters = QStringLiteral("http://example.com/help");
        link.InsertLink();
        // Opening and closing the tools dialog rebuilds the menu, which then lists the link after
        // the fixed entries.
        AnswerNextModal([&](QWidget* tools) { ClickButton(tools, "CloseBtn1"); });
        m_main->findChild<QAction*>(QStringLiteral("ToolsConfigItem1"))->trigger();
        QCOMPARE(ToolsMenuTexts(m_main.get()), fixed + QStringList{QStringLiteral("帮助网站")});
        // The link's action is found by the object name LinkItem followed by the Id that
        // InsertLink gave it.
        m_main->findChild<QAction*>(QStringLiteral("LinkItem%1").arg(link.Id))->trigger();
        QCOMPARE(opened, QStringList{QStringLiteral("http://example.com/help")});
        // Deleted since the rebuild: the item does nothing.
        link.DeleteLink();
        // The action built before DeleteLink still exists, but triggering it opens nothing, so
        // opened keeps its single entry.
        m_main->findChild<QAction*>(QStringLiteral("LinkItem%1").arg(link.Id))->trigger();
        QCOMPARE(opened.size(), 1);
    }

    // The tips window shows a tip at once; its check box is stored at once.
    void tips()
    {
        // The delivered settings ask for the daily tip, so the click on CheckBox1 below turns the
        // prompt off.
        QVERIFY(AppSettings().DailyTipPrompt());
        QString shown;
        AnswerNextModal([&](QWidget* tips) {
            QCOMPARE(tips->windowTitle(), QStringLiteral("每日一贴"));
            shown = tips->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
            ClickButton(tips, "Button2");
            QTest::mouseClick(tips->findChild<QCheckBox*>(QStringLiteral("CheckBox1")), Qt::LeftButton);
            // Escape closes the window without any confirming button, so the false value read by
            // the fresh TKeyValue2 below was stored at the click.
            QTest::keyClick(tips, Qt::Key_Escape);
        });
        m_main->findChild<QAction*>(QStringLiteral("TipsItem1"))->trigger();
        // A tip opens with a blank line in either newline style, and the next check asks for one
        // of the words the program's tips use.
        QVERIFY(shown.startsWith(QStringLiteral("\n\n")) || shown.startsWith(QStringLiteral("\r\n\r\n")));
        QVERIFY(shown.contains(QStringLiteral("F1")) || shown.contains(QStringLiteral("回车")) ||
                shown.contains(QStringLiteral("ESC")) || shown.contains(QStringLiteral("表格")) ||
                shown.contains(QStringLiteral("打印")));
        TKeyValue2 fresh;
        QVERIFY(!fresh.DailyTipPrompt());
    }

    // No tips: nothing shown and nothing read out of range; with the program's tips every one
    // of them comes up.
    void randomTips()
    {
        // With no tips added, ShowRandomTip must leave the memo empty rather than index into an
        // empty list.
        TTipsFrm tips;
        auto* memo = tips.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        tips.ShowRandomTip();
        QVERIFY(memo->toPlainText().isEmpty());
        for (const QString& tip : TTipsFrm::ProgramTips())
            tips.AddTip(tip);
        QSet<QString> seen;
        // Up to 500 draws stop as soon as six distinct trimmed texts have been seen; the last tip
        // is checked on its own because a random range one short would never pick it.
        for (int i = 0; i < 500 && seen.size() < 6; ++i) {
            tips.ShowRandomTip();
            seen.insert(memo->toPlainText().trimmed());
        }
        QCOMPARE(seen.size(), 6);
        QVERIFY(seen.contains(TTipsFrm::ProgramTips().last()));
    }

    // Without a configured address the form sends nothing and keeps what was typed; with one
    // it posts the body and closes on "ok".
    void feedback()
    {
        TRecordingMessageHandler messages;
        int sends = 0;
        QByteArray body;
        // Counts the posts and keeps the last body; the first reply is "OK" and later ones "ok",
        // so one form sees a failure and then a success.
        THttper::SetSender([&](const QUrl&, const QByteArray& b, int, QByteArray& reply) {
            ++sends;
            body = b;
            reply = sends == 1 ? "OK" : "ok";
            return true;
        });
        bool stayed = false;
        // Without a cfg.ini address, OK sends nothing and leaves the form open, which is read
        // before CancelBtn1 closes it.
        AnswerNextModal([&](QWidget* form) {
            QCOMPARE(form->windowTitle(), QStringLiteral("用户反馈表"));
            TypeText(form->findChild<QPlainTextEdit*>(QStringLiteral("MmNote1")), QStringLiteral("很好"));
            messages.QueueAnswer(false); // do not save the text
            ClickButton(form, "OkBtn1");
            stayed = form->isVisible();
            ClickButton(form, "CancelBtn1");
        });
        m_main->findChild<QAction*>(QStringLiteral("FeedbackItem1"))->trigger();
        QVERIFY(stayed);
        QCOMPARE(sends, 0);

        // The address points at a local port, but the sender installed above replaces the real
        // post, so nothing is contacted.
        QTemporaryDir config;
        QVERIFY(
            WriteFile(config.filePath(QStringLiteral("cfg.ini")), "[feedback]\r\nurl=http://127.0.0.1:9/back.asp\r\n"));
        TFeedbackFrm form(m_main.get(), config.path());
        QCOMPARE(form.Address(), QStringLiteral("http://127.0.0.1:9/back.asp"));
        // Each label is right-aligned to a common width, and the note sits between two lines of 45
        // dashes.
        QVERIFY(form.Body().startsWith(QStringLiteral("      Company: ")));
        QVERIFY(form.Body().contains(QStringLiteral("         Note: \r\n") + QString(45, QLatin1Char('-')) +
                                     QStringLiteral("\r\n\r\n") + QString(45, QLatin1Char('-')) +
                                     QStringLiteral("\r\n")));
        form.show();
        messages.Clear();
        // Any reply other than lower-case "ok" counts as a failure: the form stays open and shows
        // the reply as the message.
        form.OkButton()->click();
        QVERIFY(form.isVisible()); // "OK" in capitals is a failure, shown as the message
        QCOMPARE(messages.Last(), QStringLiteral("\r\nOK\t"));
        form.OkButton()->click();
        QVERIFY(!form.isVisible());
        QCOMPARE(messages.Last(), QStringLiteral("\r\n:) 反馈成功！谢谢您的支持！\t"));
        // The body is posted as a Data field with the text percent-encoded, so each leading space
        // becomes %20 and the colon %3A.
        QVERIFY(body.startsWith("Data=%20%20%20%20%20%20Company%3A%20"));
    }

    void about()
    {
        QString data, title;
        // The about box's lblData1 shows the connected database's data source name with native
        // separators.
        AnswerNextModal([&](QWidget* about) {
            title = about->windowTitle();
            data = about->findChild<QLabel*>(QStringLiteral("lblData1"))->text();
            ClickButton(about, "OkBtn1");
        });
        m_main->findChild<QAction*>(QStringLiteral("AboutItem1"))->trigger();
        QCOMPARE(title, QStringLiteral("关于..."));
        QCOMPARE(data, QDir::toNativeSeparators(AppDatabase().DataSourceName()));
    }

    // A stored name reaches every kind of box: it shows as typed, never as a link or a picture.
    void messageBoxesShowStoredTextsPlain_data()
    {
        // Each row picks one message box method of TMessageBoxHandler through the switch below.
        AddColumnRows<int>("kind",
                           {{"information", 0}, {"with details", 1}, {"confirmation", 2}, {"yes, no or cancel", 3}});
    }
    void messageBoxesShowStoredTextsPlain()
    {
        QFETCH(int, kind);
        // The name carries link and image markup; the box must show it as literal text, never
        // rendered.
        const QString name = QStringLiteral("<a href=file:/tmp/x>确定</a><img src=/tmp/x.png>");
        const QString text = QStringLiteral("确定要删除 %1 吗?").arg(name);
        Qt::TextFormat format = Qt::AutoText;
        QString shown;
        AnswerNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            format = label->textFormat();
            shown = label->text();
            // Presses Cancel where the box has one and Ok otherwise, so Confirm returns false and
            // AskYesNoCancel returns Cancel.
            box->button(box->standardButtons().testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::Ok)
                ->click();
        });
        TMessageBoxHandler handler;
        using Kind = TMessageHandler::Kind;
        switch (kind) {
        case 0:
            handler.Inform(Kind::Information, text);
            break;
        case 1:
            handler.InformDetails(Kind::Error, text, QStringLiteral("details"));
            break;
        case 2:
            QVERIFY(!handler.Confirm(Kind::Question, text));
            break;
        default:
            QCOMPARE(handler.AskYesNoCancel(Kind::Question, text), TMessageHandler::Answer::Cancel);
        }
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shown, text);
    }
};

QTEST_MAIN(tst_ShellWindows)
#include "tst_shellwindows.moc"
