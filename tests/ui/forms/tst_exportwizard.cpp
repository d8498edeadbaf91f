// The grids' export actions and the export wizard, driven as a user drives them: the save
// dialog and the desktop's program are answered by replaceable hooks, messages by the
// recording handler; the results are checked in the written files.
#include "data/TQmClientDataSet.h"
#include "data/TextUtils.h"
#include "security/TOperator.h"
#include "support/ColumnRows.h"
#include "support/DataSetRows.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TestBytes.h"
#include "support/forms/TModalAnswer.h"
#include "support/forms/Widgets.h"
#include "ui/forms/TDataExporterFrm.h"
#include "ui/forms/TExportActions.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Registers the enum with the meta-type system so it can serve as a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(TExportQuestion)

namespace {

// A text export as a spreadsheet program reads it: UTF-8 after its byte-order mark.
QString FromUtf8WithBom(const QByteArray& bytes)
{
    // Strips the three-byte mark before decoding; without the mark it returns a fixed marker text,
    // so any later contains() check fails instead of matching misread bytes.
    return bytes.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(bytes.mid(3)) : QStringLiteral("(no byte-order mark)");
}

// Code, name, note, with a hidden key.
void Fill(TQmClientDataSet& set)
{
    // The fourth argument is the display label shown in lists and headers; the third is false only
    // for Id, the hidden key.
    set.AddField(TFieldKind::WideString, QStringLiteral("Code"), true, QStringLiteral("编号"));
    set.AddField(TFieldKind::WideString, QStringLiteral("Name"), true, QStringLiteral("姓名"));
    set.AddField(TFieldKind::Date, QStringLiteral("Birthday"), true, QStringLiteral("出生日期"));
    set.AddField(TFieldKind::Memo, QStringLiteral("Note"), true, QStringLiteral("备注"));
    set.AddField(TFieldKind::Integer, QStringLiteral("Id"), false, QStringLiteral("序号"));
    set.CreateDataSet();
    // The values test leading zeros that must survive as text, markup and an ampersand that HTML
    // must escape, a comma for CSV, a null date and an empty memo.
    const QList<QVariantList> rows = {
        {QStringLiteral("007"), QStringLiteral("张三"), QDate(1980, 5, 6), QStringLiteral("<b>A&B</b>"), 1},
        {QStringLiteral("0100"), QStringLiteral("李四"), QVariant(), QStringLiteral("x,y"), 2},
        {QStringLiteral("00"), QStringLiteral("王五"), QDate(2001, 12, 31), QString(), 3},
    };
    AppendRows(set.DataSet(), rows);
}

// Item texts in list order, so the tests can compare both lists as they are displayed.
QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Lets a page that has just been shown lay itself out, so clicks land where the user sees
// the controls.
void Settle()
{
    QCoreApplication::processEvents();
}

// Settling after the click lets a page switched by that click lay itself out before the next step
// looks at it.
void Click(QWidget* w, const char* name)
{
    QTest::mouseClick(FindChild<QPushButton>(w, name), Qt::LeftButton);
    Settle();
}

// A radio button takes clicks on its circle and caption only.
void ClickRadio(QWidget* w, const QString& name)
{
    Settle();
    auto* radio = FindChild<QRadioButton>(w, qPrintable(name));
    // Clicks 8 pixels in from the left edge, halfway down, after settling so the height is final;
    // the widget centre used by default can fall on empty space beyond a short caption.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
}

void ClickItem(QListWidget* list, const QString& text, bool twice = false)
{
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
    // A failure here is recorded against the running test, and the helper returns without
    // clicking.
    QVERIFY2(!items.isEmpty(), qPrintable(text));
    const QPoint at = list->visualItemRect(items.first()).center();
    // A double click is a click followed at once by a second press that the system reports
    // as a double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    // For a double click the plain click above is the first half, and mouseDClick supplies the
    // second press.
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Empty when nothing is selected; otherwise the first selected item's text.
QString SelectedText(const QListWidget* list)
{
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

// Select-all then Delete empties the box before typing, so an empty text leaves the box empty.
void TypeInto(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

} // namespace

class TestExportWizard : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test: a fresh temporary folder, message recorder and three-row data set.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_messages = std::make_unique<TRecordingMessageHandler>();
        m_set = std::make_unique<TQmClientDataSet>();
        Fill(*m_set);
        m_asked.clear();
        m_opened.clear();
        m_answerName.clear();
        m_openSucceeds = true;
        // The save-dialog hook records filter, suffix and proposed name, then answers with
        // m_answerName; an empty answer acts as a cancelled dialog, as the cancelled rows of
        // gridExportProblems show.
        SetSaveFileChooser([this](QWidget*, const QString& filter, const QString& suffix, const QString& proposed) {
            m_asked << QStringList{filter, suffix, proposed};
            return m_answerName;
        });
        // The program-launch hook records each file it is asked to open and reports m_openSucceeds
        // as the outcome.
        SetFileOpener([this](const QString& file) {
            m_opened << file;
            return m_openSucceeds;
        });
        // With this login and no rights listed the exports in the other tests go ahead; only
        // exportsNeedTheRight switches to a login whose rights lack 10004.
        CurrentOperator().LoginId = QStringLiteral("sa");
        CurrentOperator().Rights.clear();
    }
    void cleanup()
    {
        // The hooks capture this, so they are removed before the next test's fixture takes over.
        SetSaveFileChooser(nullptr);
        SetFileOpener(nullptr);
        m_messages.reset();
        m_set.reset();
        m_dir.reset();
    }

    // One row per entry point, named excel, html and wizard, with the action number 0, 1 or 2 that
    // picks the call below.
    void exportsNeedTheRight_data() { AddColumnRows<int>("action", {{"excel", 0}, {"html", 1}, {"wizard", 2}}); }
    // An operator without right 10004 is told so; no file is asked for or written.
    void exportsNeedTheRight()
    {
        QFETCH(int, action);
        CurrentOperator().LoginId = QStringLiteral("clerk");
        CurrentOperator().Rights = QStringLiteral(",10006,10008,");
        m_answerName = m_dir->filePath(QStringLiteral("out.file"));
        TDataSet& ds = m_set->DataSet();
        const bool done = action == 0   ? ExportToExcel(ds, nullptr)
                          : action == 1 ? ExportToHtml(ds, nullptr)
                                        : ExportWithWizard(ds, nullptr);
        QVERIFY(!done);
        // The whole message is compared, including its leading line break and trailing tab, and
        // nothing else may have been shown.
        QCOMPARE(m_messages->Messages(),
                 QStringList{QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(10004).\t")});
        QVERIFY(m_asked.isEmpty());
        QVERIFY(QDir(m_dir->path()).isEmpty());
    }

    void gridExports_data()
    {
        QTest::addColumn<bool>("excel");
        QTest::addColumn<TExportQuestion>("question");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("asked");
        // The list-grid question counts the three records of the fixture; the picker-grid question
        // carries no count.
        const QString listQuestion = QStringLiteral("\r\n导出成功, 共 3 条记录,是否现在就打开?    ");
        const QString pickerQuestion = QStringLiteral("\r\n导出成功,是否现在就打开?    ");
        QTest::newRow("excel, list grid, opened") << true << TExportQuestion::WithRecordCount << true << listQuestion;
        QTest::newRow("excel, picker grid, not opened") << true << TExportQuestion::Plain << false << pickerQuestion;
        QTest::newRow("html, list grid, not opened")
            << false << TExportQuestion::WithRecordCount << false << listQuestion;
        QTest::newRow("html, picker grid, opened") << false << TExportQuestion::Plain << true << pickerQuestion;
    }
    // The grid's columns in the grid's order go to the chosen file; the question offers to
    // open it and OK opens exactly that file.
    void gridExports()
    {
        QFETCH(bool, excel);
        QFETCH(TExportQuestion, question);
        QFETCH(bool, open);
        QFETCH(QString, asked);
        m_answerName = m_dir->filePath(excel ? QStringLiteral("grid.xlsx") : QStringLiteral("grid.html"));
        // The queued answer is the reply to the question after export: true must lead to exactly
        // one call of the opener with the saved file.
        m_messages->QueueAnswer(open);
        TDataSet& ds = m_set->DataSet();
        // Field indexes in output order, Name, Code, Note, which is why the expected header reads
        // 姓名, 编号, 备注; the birthday and hidden key are left out.
        const QList<int> columns{1, 0, 3};
        QVERIFY(excel ? ExportToExcel(ds, nullptr, columns, question) : ExportToHtml(ds, nullptr, columns, question));

        QCOMPARE(m_asked.size(), 1);
        // Each recorded request is {filter, suffix, proposed}; the suffix is passed without a dot.
        QCOMPARE(m_asked[0].value(1), excel ? QStringLiteral("xlsx") : QStringLiteral("html"));
        QVERIFY(m_asked[0].value(0).contains(excel ? QStringLiteral("*.xlsx") : QStringLiteral("*.html")));
        QCOMPARE(m_messages->Messages(), QStringList{asked});
        QCOMPARE(m_opened, open ? QStringList{m_answerName} : QStringList());
        const QByteArray bytes = FileBytes(m_answerName);
        if (excel) {
            // Only the leading signature bytes of the workbook are checked; its cells are not read
            // back.
            QVERIFY(bytes.startsWith("PK\x03\x04"));
        } else {
            const QString html = FromUtf8WithBom(bytes);
            // Every cell carries the text number format so a spreadsheet keeps "007" as written,
            // and the memo's markup arrives escaped.
            QVERIFY(
                html.contains(QStringLiteral("<tr>\r\n<td nowrap style=\"mso-number-format:'\\@'\">姓名</td>\r\n<td "
                                             "nowrap style=\"mso-number-format:'\\@'\">编号</td>\r\n"
                                             "<td nowrap style=\"mso-number-format:'\\@'\">备注</td>\r\n</tr>")));
            QVERIFY(html.contains(QStringLiteral(
                "<tr>\r\n<td nowrap style=\"mso-number-format:'\\@'\">张三</td>\r\n<td nowrap "
                "style=\"mso-number-format:'\\@'\">007</td>\r\n"
                "<td nowrap style=\"mso-number-format:'\\@'\">&lt;b&gt;A&amp;B&lt;/b&gt;</td>\r\n</tr>")));
        }
    }

    void gridExportProblems_data()
    {
        QTest::addColumn<bool>("excel");
        QTest::addColumn<QString>("answerName");
        QTest::addColumn<bool>("openSucceeds");
        QTest::addColumn<QStringList>("messages");
        const QString listQuestion = QStringLiteral("\r\n导出成功, 共 3 条记录,是否现在就打开?    ");
        // The cancelled rows leave m_answerName empty, so the hook answers with nothing and no
        // message is expected.
        QTest::newRow("excel, save dialog cancelled") << true << QString() << true << QStringList();
        QTest::newRow("html, save dialog cancelled") << false << QString() << true << QStringList();
        QTest::newRow("excel, no spreadsheet program")
            << true << QStringLiteral("sheet.xlsx") << false
            << QStringList{listQuestion, QStringLiteral("Excel 没有正确安装!")};
        QTest::newRow("html, no browser")
            << false << QStringLiteral("page.html") << false
            << QStringList{listQuestion, QStringLiteral("\r\n没有找到可以打开网页文件的程序.\t")};
        // The name points into a subfolder that does not exist in the temporary folder, so writing
        // fails; %1 is filled in below with the full path.
        QTest::newRow("excel, folder missing")
            << true << QStringLiteral("missing/sheet.xlsx") << true
            << QStringList{QStringLiteral("\r\n无法写入文件 %1,\r\n请检查文件夹是否存在、是否有写入权限, "
                                          "以及该文件是否正被其他程序使用.\t")};
    }
    void gridExportProblems()
    {
        QFETCH(bool, excel);
        QFETCH(QString, answerName);
        QFETCH(bool, openSucceeds);
        QFETCH(QStringList, messages);
        // Without this m_answerName keeps the empty value from init, which is what the cancelled
        // rows need.
        if (!answerName.isEmpty())
            m_answerName = m_dir->filePath(answerName);
        for (QString& m : messages)
            if (m.contains(QLatin1String("%1")))
                m = m.arg(QDir::toNativeSeparators(m_answerName));
        m_openSucceeds = openSucceeds;
        // A yes answer makes the opener run in the rows that reach the open question, so its
        // failure message can appear.
        m_messages->QueueAnswer(true);
        TDataSet& ds = m_set->DataSet();
        const bool written = excel ? ExportToExcel(ds, nullptr) : ExportToHtml(ds, nullptr);
        QCOMPARE(m_messages->Messages(), messages);
        // A file is expected only for a name that exists and is not in the missing subfolder:
        // "sheet.xlsx" gives true, "missing/sheet.xlsx" and the empty name give false.
        QCOMPARE(written, !m_answerName.isEmpty() && !answerName.contains(QLatin1Char('/')));
        QCOMPARE(QFileInfo::exists(m_answerName), written);
        // Hidden files are counted too, so a failed or cancelled export must leave no file at all,
        // and a successful one exactly one.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), written ? 1 : 0);
    }

    void wizardStartsOnTheColumnsPage()
    {
        TDataExporterFrm wizard(m_set->DataSet());
        wizard.show();
        QCOMPARE(wizard.objectName(), QStringLiteral("DataExporterFrm"));
        // The first page is the columns page; the list below holds every field's label in field
        // order, the hidden key included.
        QCOMPARE(FindChild<QStackedWidget>(&wizard, "PageControl1")->currentWidget()->objectName(),
                 QStringLiteral("TabSheet1"));
        // Every field, the hidden key too, in field order.
        QCOMPARE(Texts(FindChild<QListWidget>(&wizard, "ListBox1")),
                 (QStringList{QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("出生日期"),
                              QStringLiteral("备注"), QStringLiteral("序号")}));
        QVERIFY(Texts(FindChild<QListWidget>(&wizard, "ListBox2")).isEmpty());
        // Back, Add, Remove, Up and Down all start disabled because nothing is selected yet.
        for (const char* name : {"BackBtn1", "AddBtn1", "RemoveBtn1", "UpBtn1", "DownBtn1"})
            QVERIFY2(!FindChild<QPushButton>(&wizard, name)->isEnabled(), name);
        QCOMPARE(FindChild<QPushButton>(&wizard, "NextBtn1")->text(), QStringLiteral("下一步(&N)"));
    }

    // Columns move to the end of the other list; the list they left keeps the position
    // selected; "上移"/"下移" move the chosen column and keep it selected.
    void wizardMovesColumns()
    {
        TDataExporterFrm wizard(m_set->DataSet());
        wizard.show();
        // Waiting for the window to be exposed makes the item rectangles valid, so the clicks hit
        // the items.
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        auto* available = FindChild<QListWidget>(&wizard, "ListBox1");
        auto* chosen = FindChild<QListWidget>(&wizard, "ListBox2");
        auto* add = FindChild<QPushButton>(&wizard, "AddBtn1");
        auto* remove = FindChild<QPushButton>(&wizard, "RemoveBtn1");

        ClickItem(available, QStringLiteral("姓名"));
        QVERIFY(add->isEnabled());
        Click(&wizard, "AddBtn1");
        QCOMPARE(Texts(chosen), QStringList{QStringLiteral("姓名")});
        // 姓名 was at index 1; after it moves, 出生日期 takes that index and becomes the selected item.
        QCOMPARE(SelectedText(available), QStringLiteral("出生日期"));

        // A double click adds the item without the Add button.
        ClickItem(available, QStringLiteral("序号"), true);
        QCOMPARE(Texts(chosen), (QStringList{QStringLiteral("姓名"), QStringLiteral("序号")}));
        // The last item left: the one before it is selected.
        QCOMPARE(SelectedText(available), QStringLiteral("备注"));

        ClickItem(available, QStringLiteral("编号"));
        Click(&wizard, "AddBtn1");
        QCOMPARE(Texts(chosen), (QStringList{QStringLiteral("姓名"), QStringLiteral("序号"), QStringLiteral("编号")}));

        ClickItem(chosen, QStringLiteral("编号"));
        Click(&wizard, "UpBtn1");
        Click(&wizard, "UpBtn1");
        QCOMPARE(Texts(chosen), (QStringList{QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("序号")}));
        Click(&wizard, "UpBtn1"); // at the top: nothing moves
        QCOMPARE(Texts(chosen), (QStringList{QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("序号")}));
        Click(&wizard, "DownBtn1");
        QCOMPARE(Texts(chosen), (QStringList{QStringLiteral("姓名"), QStringLiteral("编号"), QStringLiteral("序号")}));
        QCOMPARE(SelectedText(chosen), QStringLiteral("编号"));
        // ChosenFields gives field indexes in the chosen order: 姓名 is 1, 编号 is 0 and 序号 is 4.
        QCOMPARE(wizard.ChosenFields(), (QList<int>{1, 0, 4}));

        // Back to the end of the available list, not to its old place.
        Click(&wizard, "RemoveBtn1");
        QCOMPARE(Texts(available).last(), QStringLiteral("编号"));
        // 编号 left index 1 of the chosen list, so 序号, now at that index, is selected.
        QCOMPARE(SelectedText(chosen), QStringLiteral("序号"));
        ClickItem(chosen, QStringLiteral("姓名"), true);
        QCOMPARE(Texts(available).last(), QStringLiteral("姓名"));
        Click(&wizard, "RemoveBtn1");
        QVERIFY(Texts(chosen).isEmpty());
        QVERIFY(!remove->isEnabled());
        QVERIFY(!FindChild<QPushButton>(&wizard, "UpBtn1")->isEnabled());
    }

    void wizardPages()
    {
        TDataExporterFrm wizard(m_set->DataSet());
        wizard.show();
        auto* pages = FindChild<QStackedWidget>(&wizard, "PageControl1");
        auto* next = FindChild<QPushButton>(&wizard, "NextBtn1");
        auto* back = FindChild<QPushButton>(&wizard, "BackBtn1");
        // Next is accepted even with no column chosen; the check for columns happens only when
        // finishing.
        Click(&wizard, "NextBtn1");
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet2"));
        QCOMPARE(next->text(), QStringLiteral("确定(&N)"));
        QVERIFY(back->isEnabled());
        Click(&wizard, "BackBtn1");
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet1"));
        QCOMPARE(next->text(), QStringLiteral("下一步(&N)"));
        // Back is disabled again on the first page, and moving between pages never closes the
        // wizard.
        QVERIFY(!back->isEnabled());
        QVERIFY(wizard.isVisible());
    }

    void wizardFormatSetsTheFileName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("filter");
        // The typed extension is replaced by the chosen format's.
        QTest::newRow("txt to xls") << QStringLiteral("report.txt") << QStringLiteral("rbExcel1")
                                    << QStringLiteral("report.xls")
                                    << QStringLiteral("Microsoft Excel 电子表格 (*.xls)");
        QTest::newRow("none to csv") << QStringLiteral("report") << QStringLiteral("rbCsv1")
                                     << QStringLiteral("report.csv") << QStringLiteral("CSV文件(*.csv)");
        // The dot in the folder name "a.b" is left alone; only the extension of the file name is
        // replaced.
        QTest::newRow("xls to html") << QStringLiteral("a.b/report.xls") << QStringLiteral("rbHtml1")
                                     << QStringLiteral("a.b/report.html") << QStringLiteral("网页文件(*.htm *.html)");
        // An empty name stays empty; no bare extension is added.
        QTest::newRow("empty stays empty")
            << QString() << QStringLiteral("rbText1") << QString() << QStringLiteral("文本文件(*.txt)");
    }
    // Choosing a format replaces the typed name's extension, and "浏览..." offers that format.
    void wizardFormatSetsTheFileName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, radio);
        QFETCH(QString, shown);
        QFETCH(QString, filter);
        TDataExporterFrm wizard(m_set->DataSet());
        wizard.show();
        Click(&wizard, "NextBtn1");
        auto* name = FindChild<QLineEdit>(&wizard, "edtFileName1");
        TypeInto(name, typed);
        ClickRadio(&wizard, radio);
        QCOMPARE(name->text(), shown);

        // The browse dialog's answer replaces the typed name, while the dialog receives the
        // format's filter and the current name as its proposal.
        m_answerName = m_dir->filePath(QStringLiteral("browsed.any"));
        Click(&wizard, "BrowseBtn1");
        QCOMPARE(m_asked.value(0).value(0), filter);
        QCOMPARE(m_asked.value(0).value(2), shown);
        QCOMPARE(name->text(), m_answerName);
    }

    void wizardRefusesToFinish_data()
    {
        QTest::addColumn<bool>("chooseColumn");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("no column") << false << QStringLiteral("rbCsv1") << QStringLiteral("x.csv")
                                   << QStringLiteral("\r\n没有选择任何要导出的列,请返回上一步并选择.\t");
        QTest::newRow("no format") << true << QString() << QStringLiteral("x.csv")
                                   << QStringLiteral("\r\n必须指定要导出的格式.\t");
        QTest::newRow("blank name") << true << QStringLiteral("rbCsv1") << QStringLiteral("   ")
                                    << QStringLiteral("\r\n必须指定要导出的文件位置.\t");
    }
    // Each missing piece is named, and the wizard stays on its last page.
    void wizardRefusesToFinish()
    {
        QFETCH(bool, chooseColumn);
        QFETCH(QString, radio);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // Relative names such as "x.csv" now resolve into the temporary folder, so the emptiness
        // check at the end would catch a file written by mistake.
        QDir::setCurrent(m_dir->path());
        TDataExporterFrm wizard(m_set->DataSet());
        wizard.show();
        QVERIFY(QTest::qWaitForWindowActive(&wizard));
        if (chooseColumn)
            ClickItem(FindChild<QListWidget>(&wizard, "ListBox1"), QStringLiteral("编号"), true);
        Click(&wizard, "NextBtn1");
        if (!radio.isEmpty())
            ClickRadio(&wizard, radio);
        auto* name = FindChild<QLineEdit>(&wizard, "edtFileName1");
        TypeInto(name, typed);
        // Back then Next returns to the output page, and the final Next is the click that tries to
        // finish.
        Click(&wizard, "BackBtn1");
        Click(&wizard, "NextBtn1");
        Click(&wizard, "NextBtn1");
        // Exactly one message: the one naming the missing piece of that row.
        QCOMPARE(m_messages->Messages(), QStringList{message});
        QVERIFY(wizard.isVisible());
        QCOMPARE(wizard.PageIndex(), 1);
        // Only in the blank-name row, where the other two pieces are present, focus must move to
        // the name box; a name of spaces counts as blank after trimming.
        if (typed.trimmed().isEmpty() && chooseColumn && !radio.isEmpty())
            QVERIFY(name->hasFocus());
        QVERIFY(QDir(m_dir->path()).isEmpty());
    }

    void wizardWritesTheChosenColumns_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("start");
        // The expected start covers the header and the first two rows: text and .xls output end
        // each cell with a tab and each row with CRLF, while CSV separates by commas only.
        QTest::newRow("text") << QStringLiteral("rbText1") << QStringLiteral("out.txt")
                              << QStringLiteral("姓名\t编号\t\r\n张三\t007\t\r\n李四\t0100\t\r\n");
        QTest::newRow("excel text") << QStringLiteral("rbExcel1") << QStringLiteral("out.xls")
                                    << QStringLiteral("姓名\t编号\t\r\n张三\t007\t\r\n李四\t0100\t\r\n");
        QTest::newRow("csv") << QStringLiteral("rbCsv1") << QStringLiteral("out.csv")
                             << QStringLiteral("姓名,编号\r\n张三,007\r\n李四,0100\r\n");
        QTest::newRow("html") << QStringLiteral("rbHtml1") << QStringLiteral("out.html")
                              << QStringLiteral("<html>\r\n<head>\r\n");
    }
    // Columns in the chosen order, UTF-8 after its byte-order mark, every record; then the
    // offer to open the file.
    void wizardWritesTheChosenColumns()
    {
        QFETCH(QString, radio);
        QFETCH(QString, fileName);
        QFETCH(QString, start);
        TDataExporterFrm wizard(m_set->DataSet());
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        // Chosen by double click in this order, so 姓名 comes before 编号 in every format.
        ClickItem(FindChild<QListWidget>(&wizard, "ListBox1"), QStringLiteral("姓名"), true);
        ClickItem(FindChild<QListWidget>(&wizard, "ListBox1"), QStringLiteral("编号"), true);
        Click(&wizard, "NextBtn1");
        ClickRadio(&wizard, radio);
        const QString path = m_dir->filePath(fileName);
        TypeInto(FindChild<QLineEdit>(&wizard, "edtFileName1"), path);
        // The yes answer goes to the open question, so the opener must receive exactly the written
        // path.
        m_messages->QueueAnswer(true);
        Click(&wizard, "NextBtn1");

        const QByteArray bytes = FileBytes(path);
        // On failure the first 80 bytes are printed to show what was written instead.
        QVERIFY2(bytes.startsWith("\xEF\xBB\xBF" + start.toUtf8()), bytes.left(80).constData());
        if (radio == QLatin1String("rbHtml1"))
            QVERIFY(FromUtf8WithBom(bytes).contains(
                QStringLiteral("<tr>\r\n<td nowrap style=\"mso-number-format:'\\@'\">王五</td>\r\n"
                               "<td nowrap style=\"mso-number-format:'\\@'\">00</td>\r\n</tr>")));
        QCOMPARE(m_messages->Messages(),
                 QStringList{QStringLiteral("\r\n数据导出成功,共 3条记录,是否现在就打开?    ")});
        QCOMPARE(m_opened, QStringList{path});
        QVERIFY(!wizard.isVisible());
        // A successful finish closes the wizard with the Accepted result.
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
    }

    // An existing file is replaced only after the user agrees.
    void wizardAsksBeforeOverwriting()
    {
        const QString path = m_dir->filePath(QStringLiteral("old.csv"));
        QVERIFY(WriteFile(path, "old"));
        TDataExporterFrm wizard(m_set->DataSet());
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        ClickItem(FindChild<QListWidget>(&wizard, "ListBox1"), QStringLiteral("编号"), true);
        Click(&wizard, "NextBtn1");
        ClickRadio(&wizard, QStringLiteral("rbCsv1"));
        TypeInto(FindChild<QLineEdit>(&wizard, "edtFileName1"), path);
        const QString overwrite = QStringLiteral("\r\n该文件已经存在,是否继续执行并覆盖文件?");

        // No to the overwrite question: the old content stays and the wizard stays open for
        // another try.
        m_messages->QueueAnswer(false);
        Click(&wizard, "NextBtn1");
        QCOMPARE(m_messages->Messages(), QStringList{overwrite});
        QCOMPARE(FileBytes(path), QByteArray("old"));
        QVERIFY(wizard.isVisible());

        m_messages->Clear();
        // Answers are used in order: yes to the overwrite question, then no to the open question,
        // so nothing is opened.
        m_messages->QueueAnswer(true);
        m_messages->QueueAnswer(false);
        Click(&wizard, "NextBtn1");
        QCOMPARE(m_messages->Messages(),
                 (QStringList{overwrite, QStringLiteral("\r\n数据导出成功,共 3条记录,是否现在就打开?    ")}));
        QCOMPARE(FileBytes(path), QByteArray("\xEF\xBB\xBF\xe7\xbc\x96\xe5\x8f\xb7\r\n007\r\n0100\r\n00\r\n"));
        QVERIFY(m_opened.isEmpty());
        QVERIFY(!wizard.isVisible());
    }

    // The grid's "导出" opens the wizard modally on its data set.
    void exportOpensTheWizard()
    {
        const QString path = m_dir->filePath(QStringLiteral("modal.txt"));
        QString title;
        // The callback is run when the next modal dialog appears and drives that wizard to
        // completion from inside it.
        AnswerNextModal([&](QWidget* modal) {
            title = modal->windowTitle();
            ClickItem(FindChild<QListWidget>(modal, "ListBox1"), QStringLiteral("备注"), true);
            Click(modal, "NextBtn1");
            ClickRadio(modal, QStringLiteral("rbText1"));
            TypeInto(FindChild<QLineEdit>(modal, "edtFileName1"), path);
            Click(modal, "NextBtn1");
        });
        QVERIFY(ExportWithWizard(m_set->DataSet(), nullptr));
        QCOMPARE(title, QStringLiteral("导出..."));
        // In the text format the memo is written as is, markup and comma included, and the empty
        // memo of the third record becomes an empty cell.
        QCOMPARE(FromUtf8WithBom(FileBytes(path)), QStringLiteral("备注\t\r\n<b>A&B</b>\t\r\nx,y\t\r\n\t\r\n"));
    }

    // The output page offers the encoding: UTF-8 first, GB 18030 for programs that read only
    // the national encoding (编号 in GB 18030: B1E0 BAC5, no byte-order mark).
    void wizardWritesTheChosenEncoding()
    {
        TDataExporterFrm wizard(m_set->DataSet());
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        ClickItem(FindChild<QListWidget>(&wizard, "ListBox1"), QStringLiteral("编号"), true);
        Click(&wizard, "NextBtn1");
        ClickRadio(&wizard, QStringLiteral("rbCsv1"));
        auto* encoding = FindChild<QComboBox>(&wizard, "cbEncoding1");
        // UTF-8 is the first and default entry; index 1 is GB 18030.
        QCOMPARE(encoding->currentIndex(), 0);
        QVERIFY(encoding->currentText().startsWith(QStringLiteral("UTF-8")));
        encoding->setCurrentIndex(1);
        QVERIFY(encoding->currentText().startsWith(QStringLiteral("GB 18030")));
        const QString path = m_dir->filePath(QStringLiteral("national.csv"));
        TypeInto(FindChild<QLineEdit>(&wizard, "edtFileName1"), path);
        // No to the open question, so only the file content is checked; unlike the UTF-8 output it
        // has no byte-order mark.
        m_messages->QueueAnswer(false);
        Click(&wizard, "NextBtn1");
        QCOMPARE(FileBytes(path), QByteArray("\xb1\xe0\xba\xc5\r\n007\r\n0100\r\n00\r\n"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TRecordingMessageHandler> m_messages;
    std::unique_ptr<TQmClientDataSet> m_set;
    // One entry per save-dialog request: {filter, suffix, proposed name}.
    QList<QStringList> m_asked;
    // Every path passed to the program-launch hook, in call order.
    QStringList m_opened;
    // The save-dialog hook's answer; empty means the dialog was cancelled.
    QString m_answerName;
    // The result the program-launch hook reports.
    bool m_openSucceeds = true;
};

// Creates the application object and runs each private slot as a test, with init and cleanup
// around each one.
QTEST_MAIN(TestExportWizard)
#include "tst_exportwizard.moc"
