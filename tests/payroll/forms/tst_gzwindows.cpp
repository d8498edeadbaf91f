// The payroll set windows as a clerk uses them: sets and items defined from the desk of the real
// main window (formulas checked, renames followed, moves refused that would break the order), the
// selected set remembered across closing and reopening; members chosen in the grid and saved.
#include "app/TLink.h"
#include "app/TProductInfo.h"
#include "app/forms/TgzDeskFrm.h"
#include "app/forms/TmainFrm.h"
#include "data/TDataSet.h"
#include "data/TDataSetModel.h"
#include "data/TDatabase.h"
#include "data/TEntitySet.h"
#include "data/TField.h"
#include "payroll/TgzAccountableSet.h"
#include "payroll/TgzAccountempSet.h"
#include "payroll/TgzAccountfieldsSet.h"
#include "payroll/TgzMonthSet.h"
#include "payroll/forms/TgzAccountListFrm.h"
#include "payroll/forms/TgzAccountableEmpFrm.h"
#include "payroll/forms/TgzAccountableFrm.h"
#include "payroll/forms/TgzAccountempFrm.h"
#include "payroll/forms/TgzHistoryGrid.h"
#include "payroll/forms/TgzItemTotalGrid.h"
#include "payroll/forms/TgzMonthTotalGrid.h"
#include "payroll/forms/TgzSheetGrid.h"
#include "payroll/forms/TgzTotalByItemFrm.h"
#include "payroll/forms/TgzTotalByMonthFrm.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/forms/TqmImgBtn.h"
#include "reports/TReportGroups.h"
#include "security/TOperator.h"
#include "support/StoredValues.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestPaySets.h"
#include "support/TemplateContents.h"
#include "support/forms/TMainWindowTestCase.h"
#include "support/forms/TModalAnswer.h"
#include "support/forms/TTyping.h"
#include "support/forms/Widgets.h"
#include "ui/forms/TExportActions.h"
#include "ui/forms/TGridFooter.h"
#include "ui/forms/TListFrm.h"
#include "ui/forms/TqmGridcx.h"
#include "ui/forms/TqmListboxNav.h"
#include "ui/forms/TqmPopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

// Switches the desk to its payroll panel and clicks one of its picture buttons.
void ClickOnDesk(TgzDeskFrm* desk, const char* name)
{
    QTest::mouseClick(desk->findChild<TqmImgBtn*>(QStringLiteral("imgBtnGZ1")), Qt::LeftButton);
    auto* button = desk->findChild<TqmImgBtn*>(QLatin1String(name));
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Answers the next item dialog: name, formula and total mark, then 确定; with `cancelAfter` a
// refused save is followed by 取消 (the dialog stays open after a refusal).
void AnswerItem(const QString& label, const QString& formula, bool total = false, bool cancelAfter = false)
{
    AnswerNextModal([=](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("edtFieldLabel1"));
        name->clear();
        TypeText(name, label);
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("edtFieldFormula1"))->setPlainText(formula);
        dialog->findChild<QCheckBox*>(QStringLiteral("edtIsTotal1"))->setChecked(total);
        dialog->findChild<QPushButton*>(QStringLiteral("btnOk1"))->click();
        if (cancelAfter && dialog->isVisible())
            dialog->findChild<QPushButton*>(QStringLiteral("btnCancel1"))->click();
    });
}

// Types a value into a cell as a user does: F2, the text, Enter.
void EditCell(TqmGridcx* grid, int row, const QString& fieldName, const QString& text)
{
    const int column = grid->Model()->ColumnOfField(grid->DataSet()->FieldByName(fieldName)->Index());
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, column));
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget* editor = nullptr;
    if (auto* line = grid->viewport()->findChild<QLineEdit*>()) {
        line->setText(text);
        editor = line;
    } else if (auto* spin = grid->viewport()->findChild<QDoubleSpinBox*>()) {
        spin->setValue(text.toDouble());
        editor = spin;
    }
    QVERIFY2(editor, "no editor for the cell");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits from the event loop
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QVariant Cell(TgzSheetGrid* grid, int row, const QString& fieldName)
{
    TDataSet& ds = grid->Sheet().DataSet();
    return ds.Value(row, ds.FieldByName(fieldName)->Index());
}

// The first page's texts that 打印 of a window prints with its group's default template.
QStringList PrintedTexts(QAction* print)
{
    const TPrintHook installed = PrintHook();
    QStringList texts;
    SetPrintHook([&texts](int group, const QList<TDataSet*>& sets, const QList<TGridColumn>& columns) {
        const QList<const TDataSet*> data(sets.begin(), sets.end());
        const TReportDocument doc = PreparedReport(DefaultTemplate(group, data, columns), data);
        if (doc.PageCount() > 0)
            texts = doc.PageTexts(0);
    });
    print->trigger();
    SetPrintHook(installed);
    return texts;
}

// A salary set 职员工资 (基本工资, 补贴, 应发 = 基本工资+补贴) with every employee in it.
void MakeSalarySet()
{
    TTestPaySets::Add(QStringLiteral("职员工资"),
                      {{"基本工资"}, {"补贴"}, {"应发", "基本工资+补贴", RgzAccountfield::Number, true}});
    AppDatabase().ExecSql(QStringLiteral("insert into gz_accountemp(AccountId, EmpId) select 1, EmpId from empjoin"));
}

// Opens 工资表 from the desk and creates 2026年11月 there, without copying.
TgzAccountableFrm* OpenNewMonth(QMdiArea* area)
{
    ClickOnDesk(Windows<TgzDeskFrm>(area).value(0), "imgBtnMonth1");
    TgzAccountableFrm* sheet = Windows<TgzAccountableFrm>(area).value(0);
    if (!sheet || sheet->Sheets().size() != 1)
        return nullptr;
    AnswerNextModal([](QWidget* dialog) {
        dialog->findChild<QSpinBox*>(QStringLiteral("edtYear1"))->setValue(2026);
        dialog->findChild<QSpinBox*>(QStringLiteral("edtMonth1"))->setValue(11);
        dialog->findChild<QCheckBox*>(QStringLiteral("edtCopy1"))->setChecked(false);
        dialog->findChild<QPushButton*>(QStringLiteral("btnOk1"))->click();
    });
    FindChild<QAction>(sheet, "NewAction1")->trigger();
    return sheet->windowTitle() == QStringLiteral("2026年11月工资表") ? sheet : nullptr;
}

void SelectItem(TgzAccountListFrm* list, const QString& label)
{
    QVERIFY(list->Items().DataSet().Locate(QStringLiteral("FieldLabel"), label));
}

} // namespace

class TestGzWindows : public TMainWindowTestCase
{
    Q_OBJECT
public:
    TestGzWindows() : TMainWindowTestCase(6) {}

private slots:
    // Every entry of the 人事 and 工资 menus opens its window, named in the navigation list
    // (应聘库 has its fixed entry); 全部关闭 closes them all but the desk, and they open again.
    void everyDeskWindowClosesAndOpensAgain()
    {
        TRecordingMessageHandler messages;
        for (int round = 0; round < 2; ++round) {
            QVERIFY(OpenWindow<TgzDeskFrm>(QStringLiteral("DesktopAction1")));
            QList<QAction*> entries;
            for (QMenu* menu : m_main->findChildren<QMenu*>())
                if (menu->title() == QStringLiteral("人事(&R)") || menu->title() == QStringLiteral("工资(&G)"))
                    for (QAction* a : menu->actions())
                        if (!a->isSeparator())
                            entries << a;
            QCOMPARE(entries.size(), 20);
            for (QAction* a : std::as_const(entries))
                a->trigger();
            QCoreApplication::processEvents();
            QVERIFY2(m_main->MdiArea()->subWindowList().size() >= 15,
                     qPrintable(QString::number(m_main->MdiArea()->subWindowList().size())));
            for (QMdiSubWindow* sub : m_main->MdiArea()->subWindowList())
                QVERIFY2(m_main->NavList()->EntryOf(sub->widget()) >= 0, qPrintable(sub->widget()->windowTitle()));
            m_main->FindAction(QStringLiteral("CloseAllItem1"))->trigger();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(m_main->MdiArea()->subWindowList().size(), 1);
            QVERIFY(Windows<TgzDeskFrm>(m_main->MdiArea()).value(0));
        }
    }

    // 修改 on every list window of the desk's menus, emptied: no editor opens, so nothing can
    // be filed for nobody.
    void everyEmptyListEditsNothing()
    {
        TRecordingMessageHandler messages;
        m_main->FindAction(QStringLiteral("DesktopAction1"))->trigger();
        for (QMenu* menu : m_main->findChildren<QMenu*>())
            if (menu->title() == QStringLiteral("人事(&R)") || menu->title() == QStringLiteral("工资(&G)"))
                for (QAction* a : menu->actions())
                    if (!a->isSeparator())
                        a->trigger();
        QCoreApplication::processEvents();
        const QList<TListFrm*> lists = Windows<TListFrm>(m_main->MdiArea());
        QVERIFY(lists.size() >= 8);
        const int windows = int(m_main->MdiArea()->subWindowList().size());
        for (TListFrm* list : lists) {
            if (list->Store().DataSet().Active())
                list->Store().DataSet().DeleteAll();
            list->ToolAction(QStringLiteral("EditAction1"))->trigger();
            QCOMPARE(int(m_main->MdiArea()->subWindowList().size()), windows);
        }
    }

    void setsAndItemsFromTheDesk()
    {
        TRecordingMessageHandler messages;
        auto* desk = OpenWindow<TgzDeskFrm>(QStringLiteral("DesktopAction1"));
        QVERIFY(desk);
        ClickOnDesk(desk, "imgBtnAccount1");
        QPointer<TgzAccountListFrm> list = Windows<TgzAccountListFrm>(m_main->MdiArea()).value(0);
        QVERIFY(list);
        auto* subject = list->findChild<QLabel*>(QStringLiteral("lblSubject1"));
        QCOMPARE(subject->text(), QStringLiteral("没有打开的账套"));
        QVERIFY(!FindChild<QAction>(list, "FieldNewAction1")->isEnabled());

        // A set needs a name; saved, it is selected under 在用帐套 with its own table.
        AnswerNextModal([](QWidget* dialog) {
            dialog->findChild<QPushButton*>(QStringLiteral("btnOk1"))->click();
            TypeText(dialog->findChild<QLineEdit*>(QStringLiteral("edtAcountName1")), QStringLiteral("职员工资"));
            dialog->findChild<QPushButton*>(QStringLiteral("btnOk1"))->click();
        });
        messages.QueueChoice(TMessageHandler::Answer::No); // not the ready set
        FindChild<QAction>(list, "NewAction1")->trigger();
        QVERIFY(messages.Messages().value(0).contains(QStringLiteral("现成的账套")));
        QVERIFY(messages.Messages().value(1).contains(QStringLiteral("账套名称必须填写")));
        QCOMPARE(subject->text(), QStringLiteral("职员工资"));
        auto* tree = list->findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        QCOMPARE(tree->currentItem()->parent()->text(0), QStringLiteral("在用帐套"));
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from gz_accoutable1")).toInt(), 0);
        QVERIFY(FindChild<QAction>(list, "FieldNewAction1")->isEnabled());

        AnswerItem(QStringLiteral("基本工资"), QString());
        FindChild<QAction>(list, "FieldNewAction1")->trigger();
        AnswerItem(QStringLiteral("补贴"), QString());
        FindChild<QAction>(list, "FieldNewAction1")->trigger();
        AnswerItem(QStringLiteral("应发"), QStringLiteral("基本工资+补贴"), true);
        FindChild<QAction>(list, "FieldNewAction1")->trigger();
        QCOMPARE(list->Items().RecordCount(), 3);

        // A formula that is not arithmetic on items is refused and nothing is stored.
        messages.Clear();
        AnswerItem(QStringLiteral("扣款"), QStringLiteral("1);delete from gz_month;select (1"), false, true);
        FindChild<QAction>(list, "FieldNewAction1")->trigger();
        QCOMPARE(messages.Messages().size(), 1);
        QVERIFY(messages.Last().contains(QStringLiteral("计算公式")));
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from gz_accountfields")).toInt(), 3);

        // Renaming an item rewrites the formulas that use it, and says which.
        messages.Clear();
        SelectItem(list, QStringLiteral("基本工资"));
        AnswerItem(QStringLiteral("岗位工资"), QString());
        FindChild<QAction>(list, "FieldEditAction1")->trigger();
        QCOMPARE(
            StoredValue(QStringLiteral("select FieldFormula from gz_accountfields where FieldLabel='应发'")).toString(),
            QStringLiteral("岗位工资+补贴"));
        QVERIFY(messages.Last().contains(QStringLiteral("应发")));

        // The total may not move above an item its formula uses.
        messages.Clear();
        SelectItem(list, QStringLiteral("应发"));
        FindChild<QAction>(list, "FieldIndexUpAction1")->trigger();
        QVERIFY(messages.Last().contains(QStringLiteral("不能移动")));
        SelectItem(list, QStringLiteral("补贴"));
        FindChild<QAction>(list, "FieldIndexUpAction1")->trigger();
        QCOMPARE(list->Items().FieldByName(QStringLiteral("FieldLabel"))->AsString(), QStringLiteral("补贴"));
        QCOMPARE(list->Items().DataSet().RecNo(), 0);

        // Made historical, the set moves to 历史帐套; closed and reopened, the window selects it again.
        AnswerNextModal([](QWidget* dialog) {
            dialog->findChild<QCheckBox*>(QStringLiteral("edtActive1"))->setChecked(false);
            dialog->findChild<QPushButton*>(QStringLiteral("btnOk1"))->click();
        });
        FindChild<QAction>(list, "AccountEditAction1")->trigger();
        QCOMPARE(tree->currentItem()->parent()->text(0), QStringLiteral("历史帐套"));
        QVERIFY(!StoredValue(QStringLiteral("select Active from gz_account")).toBool());
        list->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!list);
        ClickOnDesk(desk, "imgBtnAccount1");
        list = Windows<TgzAccountListFrm>(m_main->MdiArea()).value(0);
        QVERIFY(list);
        QCOMPARE(list->SelectedAccount().AcountName, QStringLiteral("职员工资"));
        QCOMPARE(list->Items().RecordCount(), 3);

        // Without pay data the set can be deleted; its table goes with it.
        messages.QueueAnswer(true);
        FindChild<QAction>(list, "AccountDeleteAction1")->trigger();
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from gz_account")).toInt(), 0);
        QCOMPARE(list->findChild<QLabel*>(QStringLiteral("lblSubject1"))->text(), QStringLiteral("没有打开的账套"));

        // 是 at 新建 makes the ready set with its thirteen items, selected.
        messages.QueueChoice(TMessageHandler::Answer::Yes);
        FindChild<QAction>(list, "NewAction1")->trigger();
        QCOMPARE(list->SelectedAccount().AcountName, QStringLiteral("职员工资(社保个税)"));
        QCOMPARE(list->Items().RecordCount(), 13);
    }

    void membersChosenInTheGrid()
    {
        TRecordingMessageHandler messages;
        const RgzAccount account = TTestPaySets::Add(QStringLiteral("职员工资"));
        ClickOnDesk(OpenWindow<TgzDeskFrm>(QStringLiteral("DesktopAction1")), "imgBtnAccountemp1");
        QPointer<TgzAccountempFrm> window = Windows<TgzAccountempFrm>(m_main->MdiArea()).value(0);
        QVERIFY(window);
        QCOMPARE(window->Members().RecordCount(), 6); // every on-job employee, with or without a set
        QVERIFY(!FindChild<QAction>(window, "SaveAction1")->isEnabled());
        QVERIFY(FindChild<QAction>(window, "RefreshAction1")->isEnabled());

        TqmGridcx* grid = window->Grid();
        const int column =
            grid->Model()->ColumnOfField(window->Members().FieldByName(QStringLiteral("AccountName"))->Index());
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(1, column));

        // Without right 45 no cell opens.
        TOperator& op = CurrentOperator();
        const TOperator admin = op;
        op = TOperator();
        op.LoginId = QStringLiteral("clerk");
        op.Rights = QStringLiteral(",44,");
        QTest::keyClick(grid, Qt::Key_F2);
        QVERIFY(messages.Last().contains(QStringLiteral("(45)")));
        QVERIFY(!grid->findChild<QComboBox*>(QStringLiteral("cellChoice1")));
        op = admin;

        QTest::keyClick(grid, Qt::Key_F2);
        auto* choice = grid->findChild<QComboBox*>(QStringLiteral("cellChoice1"));
        QVERIFY(choice);
        QCOMPARE(choice->count(), 2); // (无) and the set
        choice->setCurrentIndex(1);
        QTest::keyClick(choice, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits the choice from the event loop
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // and frees its editor
        QCOMPARE(grid->currentIndex(), grid->model()->index(2, column));     // Enter went on to the next row
        QVERIFY(FindChild<QAction>(window, "SaveAction1")->isEnabled());
        QVERIFY(!FindChild<QAction>(window, "RefreshAction1")->isEnabled());
        QCOMPARE(window->Members()
                     .DataSet()
                     .Value(1, window->Members().FieldByName(QStringLiteral("AccountName"))->Index())
                     .toString(),
                 QStringLiteral("职员工资"));
        const int empId = window->Members()
                              .DataSet()
                              .Value(1, window->Members().FieldByName(QStringLiteral("EmpId"))->Index())
                              .toInt();
        FindChild<QAction>(window, "SaveAction1")->trigger();
        QVERIFY(!FindChild<QAction>(window, "SaveAction1")->isEnabled());
        int stored = -1;
        QVERIFY(TgzAccountempSet::AccountOfEmployee(AppDatabase(), empId, stored));
        QCOMPARE(stored, account.Id);
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from gz_accountemp where AccountId is not null")).toInt(),
                 1);

        // 批量设置 gives the selected rows a set in one step; 保存 writes them.
        grid->selectRow(3);
        grid->selectionModel()->select(grid->model()->index(4, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        window->findChild<QAction*>(QStringLiteral("BatchAccount%1").arg(account.Id))->trigger();
        QVERIFY(FindChild<QAction>(window, "SaveAction1")->isEnabled());
        FindChild<QAction>(window, "SaveAction1")->trigger();
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from gz_accountemp where AccountId is not null")).toInt(),
                 3);

        // Unsaved choices are asked about when closing: Cancel keeps the window, No drops them.
        grid->setCurrentIndex(grid->model()->index(2, column));
        QTest::keyClick(grid, Qt::Key_F2);
        choice = grid->findChild<QComboBox*>(QStringLiteral("cellChoice1"));
        QVERIFY(choice);
        choice->setCurrentIndex(1);
        QTest::keyClick(choice, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits the choice from the event loop
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // and frees its editor
        messages.QueueChoice(TMessageHandler::Answer::Cancel);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window);
        messages.QueueChoice(TMessageHandler::Answer::No);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from gz_accountemp where AccountId is not null")).toInt(),
                 3);
    }

    // A month created, typed, saved, locked, copied into the next, and seen in the pay history.
    void deskHintsPanelsAndLinks()
    {
        TRecordingMessageHandler messages;
        // Without a web site in cfg.ini the desk has no logo; with one, the logo leads there.
        QVERIFY(ProductInfo().webSite.isEmpty());
        QVERIFY(Windows<TgzDeskFrm>(m_main->MdiArea()).value(0)->findChild<QWidget*>("imgBtnLog1")->isHidden());
        const TProductInfo infoBefore = ProductInfo();
        TProductInfo withSite = infoBefore;
        withSite.webSite = QStringLiteral("https://hr.example.org/");
        SetProductInfo(withSite);
        const auto restoreInfo = qScopeGuard([infoBefore] { SetProductInfo(infoBefore); });
        m_main->CloseChildWindows();
        auto* desk = OpenWindow<TgzDeskFrm>(QStringLiteral("DesktopAction1"));
        QVERIFY(desk);
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
        m_main->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(desk->parentWidget()));
        QVERIFY(messages.Messages().isEmpty()); // every picture was found
        auto* hint = desk->findChild<QLabel*>(QStringLiteral("lblHint1"));
        QCOMPARE(hint->text(), QStringLiteral("sa: 您好! 欢迎您使用本系统."));
        auto picture = [&](const QString& code) { return QImage(TgzDeskFrm::PictureFolder() + "/" + code + ".jpg"); };
        auto shown = [](TqmImgBtn* b) { return b->pixmap().toImage().convertToFormat(QImage::Format_RGB32); };

        // The mouse over a button: its highlighted picture and its hint; away: the greeting.
        auto* leave = desk->findChild<TqmImgBtn*>(QStringLiteral("imgBtnRsLiZhi1"));
        QCOMPARE(shown(leave), picture(QStringLiteral("103A")).convertToFormat(QImage::Format_RGB32));
        QTest::mouseMove(leave, QPoint(40, 40));
        QTRY_COMPARE(hint->text(), QStringLiteral("离职\n\n录入离职信息及查询历史离职记录等"));
        QCOMPARE(shown(leave), picture(QStringLiteral("103B")).convertToFormat(QImage::Format_RGB32));
        // ... and the keyboard focus left every other control for Edit1.
        QCOMPARE(QApplication::focusWidget(), desk->findChild<QLineEdit*>(QStringLiteral("Edit1")));
        QTest::mouseMove(desk->findChild<QWidget*>(QStringLiteral("pnlRs1")), QPoint(2, 300));
        QTRY_COMPARE(hint->text(), QStringLiteral("sa: 您好! 欢迎您使用本系统."));
        QCOMPARE(shown(leave), picture(QStringLiteral("103A")).convertToFormat(QImage::Format_RGB32));

        // A banner keeps its stretched size under the mouse.
        auto* side = desk->findChild<TqmImgBtn*>(QStringLiteral("Image1"));
        const QRect sideGeometry = side->geometry();
        QTest::mouseMove(side, QPoint(10, side->height() - 10));
        QCOMPARE(side->geometry(), sideGeometry);
        QVERIFY(side->hasScaledContents());

        // The switches: the payroll panel with its title; the chosen switch stays highlighted.
        auto* personnel = desk->findChild<TqmImgBtn*>(QStringLiteral("imgBtnRS1"));
        auto* payroll = desk->findChild<TqmImgBtn*>(QStringLiteral("imgBtnGZ1"));
        auto* title = desk->findChild<TqmImgBtn*>(QStringLiteral("imgSystemTitle1"));
        QVERIFY(!personnel->HoverEnabled() && payroll->HoverEnabled());
        QCOMPARE(shown(title), picture(QStringLiteral("901")).convertToFormat(QImage::Format_RGB32));
        QTest::mouseClick(payroll, Qt::LeftButton);
        QVERIFY(desk->findChild<QWidget*>(QStringLiteral("pnlGz1"))->isVisible());
        QVERIFY(!desk->findChild<QWidget*>(QStringLiteral("pnlRs1"))->isVisible());
        QVERIFY(personnel->HoverEnabled() && !payroll->HoverEnabled());
        QCOMPARE(shown(payroll), picture(QStringLiteral("004B")).convertToFormat(QImage::Format_RGB32));
        QCOMPARE(shown(personnel), picture(QStringLiteral("003A")).convertToFormat(QImage::Format_RGB32));
        QCOMPARE(shown(title), picture(QStringLiteral("902")).convertToFormat(QImage::Format_RGB32));

        // Exit and logo keep 50 pixels from the right edge (the logo also from the bottom) as the
        // desk is resized; a screen of 800 pixels or less leaves the banners and the hint line out.
        auto* canvas = desk->findChild<QWidget*>(QStringLiteral("pnlDesk1"));
        auto* exit = desk->findChild<TqmImgBtn*>(QStringLiteral("imgBtnExit1"));
        auto* logo = desk->findChild<TqmImgBtn*>(QStringLiteral("imgBtnLog1"));
        for (const QSize size : {QSize(900, 640), QSize(1200, 760)}) {
            desk->parentWidget()->showNormal();
            desk->parentWidget()->resize(size);
            QTRY_COMPARE(canvas->width() - exit->geometry().right() - 1, 50);
            QCOMPARE(canvas->width() - logo->geometry().right() - 1, 50);
            QCOMPARE(canvas->height() - logo->geometry().bottom() - 1, 50);
        }
        const bool small = QGuiApplication::primaryScreen()->geometry().width() <= 800;
        for (const char* name : {"Image6", "imgSystemTitle1", "imgBtnExit1", "imgBtnLog1", "imgBtm1", "lblHint1"})
            QCOMPARE(desk->findChild<QWidget*>(QLatin1String(name))->isHidden(), small);

        // The logo opens the web site through the opener that accepts only http and https.
        QList<QUrl> opened;
        TLink::SetUrlOpener([&](const QUrl& url) {
            opened << url;
            return true;
        });
        QTest::mouseClick(desk->findChild<TqmImgBtn*>(QStringLiteral("imgBtnLog1")), Qt::LeftButton);
        TLink::SetUrlOpener({});
        QCOMPARE(opened, QList<QUrl>{QUrl(TgzDeskFrm::WebSite())});

        // With another window in front, the mouse over the desk leaves the focus alone.
        ClickOnDesk(desk, "imgBtnAccount1");
        QVERIFY(Windows<TgzAccountListFrm>(m_main->MdiArea()).value(0));
        QWidget* before = QApplication::focusWidget();
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 300), QPointF(2, 300), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(desk->findChild<QWidget*>(QStringLiteral("pnlGz1")), &move);
        QCOMPARE(QApplication::focusWidget(), before);
        QVERIFY(m_main->MdiArea()->activeSubWindow()->widget() != desk);

        // Exit ("关闭并返回上一个界面") closes the desk; the program goes on.
        QPointer<TgzDeskFrm> closing = desk;
        m_main->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(desk->parentWidget()));
        QTest::mouseClick(desk->findChild<TqmImgBtn*>(QStringLiteral("imgBtnExit1")), Qt::LeftButton);
        QTRY_VERIFY(!closing);
        QVERIFY(m_main->isVisible());
        QVERIFY(Windows<TgzAccountListFrm>(m_main->MdiArea()).value(0));
    }

    void deskWithoutPicturesShowsTextAndOneMessage()
    {
        QTemporaryDir empty;
        TRecordingMessageHandler messages;
        TgzDeskFrm::SetPictureFolder(empty.path());
        auto desk = std::make_unique<TgzDeskFrm>();
        TgzDeskFrm::SetPictureFolder({});
        QCOMPARE(messages.Messages().size(), 1);
        for (const char* code : {"001A", "002B", "101A", "110B", "206A", "206B", "901", "902", "Image6", "imgBtm1"})
            QVERIFY2(messages.Last().contains(QLatin1String(code) + QStringLiteral(": ")), code);
        auto* leave = desk->findChild<TqmImgBtn*>(QStringLiteral("imgBtnRsLiZhi1"));
        QVERIFY(leave->pixmap().isNull());
        QCOMPARE(leave->text(), QStringLiteral("离职"));
        QCOMPARE(desk->findChild<TqmImgBtn*>(QStringLiteral("imgSystemTitle1"))->text(), QStringLiteral("人事管理"));
        // The text buttons still work.
        QTest::mouseClick(desk->findChild<TqmImgBtn*>(QStringLiteral("imgBtnGZ1")), Qt::LeftButton);
        QCOMPARE(desk->findChild<TqmImgBtn*>(QStringLiteral("imgSystemTitle1"))->text(), QStringLiteral("工资管理"));
    }

    void payMonthFromTheDesk()
    {
        TRecordingMessageHandler messages;
        MakeSalarySet();
        auto* desk = OpenWindow<TgzDeskFrm>(QStringLiteral("DesktopAction1"));
        QPointer<TgzAccountableFrm> sheet = OpenNewMonth(m_main->MdiArea());
        QVERIFY(sheet);
        TgzSheetGrid* grid = sheet->Sheets()[0];
        QCOMPARE(grid->Sheet().RecordCount(), 6);

        // Enter stores the value and goes on to the next editable cell, past the computed 应发
        // to 实发; not editing, Enter and Tab go on the same way, wrapping to the next row.
        auto cell = [&](int row, const char* field) {
            return grid->model()->index(
                row, grid->Model()->ColumnOfField(grid->DataSet()->FieldByName(QLatin1String(field))->Index()));
        };
        EditCell(grid, 0, QStringLiteral("f1"), QStringLiteral("3000"));
        QCOMPARE(Cell(grid, 0, QStringLiteral("f1")).toDouble(), 3000.0);
        QCOMPARE(grid->currentIndex(), cell(0, "f2"));
        EditCell(grid, 0, QStringLiteral("f2"), QStringLiteral("500.5"));
        QCOMPARE(grid->currentIndex(), cell(0, "MonthPayment"));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentIndex(), cell(1, "f1"));
        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(grid->currentIndex(), cell(1, "f2"));
        QCOMPARE(Cell(grid, 0, QStringLiteral("f3c")).toDouble(), 3500.5); // computed at once
        QVERIFY(FindChild<QAction>(sheet, "SaveAction1")->isEnabled());
        const int empId = Cell(grid, 0, QStringLiteral("EmpId")).toInt();

        // Another month with unsaved edits is asked about; answered 取消, the edits stay.
        messages.QueueChoice(TMessageHandler::Answer::Cancel);
        QVERIFY(!sheet->ShowMonth(2026, 10));
        QCOMPARE(sheet->Month(), 11);
        FindChild<QAction>(sheet, "SaveAction1")->trigger();
        QVERIFY(!FindChild<QAction>(sheet, "SaveAction1")->isEnabled());
        QCOMPARE(
            StoredValue(QStringLiteral("select f3 from gz_accoutable1 d, gz_monthemp me where d.MonthempId=me.Id and "
                                       "me.EmpId=%1")
                            .arg(empId))
                .toDouble(),
            3500.5);
        QCOMPARE(StoredValue(QStringLiteral("select MonthTotal from gz_monthemp where EmpId=%1").arg(empId)).toDouble(),
                 3500.5);
        // Printed with the month as its title, the set under it, amounts formatted and summed.
        const QStringList printed = PrintedTexts(FindChild<QAction>(sheet, "PrintAction1"));
        QVERIFY2(printed.contains(QStringLiteral("2026年11月工资表")) && !printed.contains(QStringLiteral("年")) &&
                     printed.contains(QStringLiteral("账套：职员工资")) &&
                     printed.count(QStringLiteral("3,500.50")) == 2 && printed.contains(QStringLiteral("合计")),
                 qPrintable(printed.join(QLatin1Char('|'))));

        // Locking asks first (取消 keeps the month open); locked, the caption says so and
        // nothing can be edited, deleted, taken out or added.
        messages.Clear();
        messages.QueueAnswer(false);
        FindChild<QAction>(sheet, "tbLock1")->trigger();
        QVERIFY(messages.Last().contains(QStringLiteral("锁定后不能再修改, 确定锁定2026年11月工资表吗?")));
        QVERIFY(!TgzMonthSet::IsMonthLocked(2026, 11));
        messages.QueueAnswer(true);
        FindChild<QAction>(sheet, "tbLock1")->trigger();
        QVERIFY(messages.Last().contains(QStringLiteral("已锁定")));
        for (QAction* item : grid->PopupMenuQm()->actions())
            if (item->text().contains(QStringLiteral("去除")) || item->text().contains(QStringLiteral("添加")))
                QVERIFY2(!item->isEnabled(), qPrintable(item->text()));
        QCOMPARE(sheet->windowTitle(), QStringLiteral("2026年11月工资表(锁定)"));
        QCOMPARE(FindChild<QAction>(sheet, "tbLock1")->text(), QStringLiteral("解锁"));
        QVERIFY(!FindChild<QAction>(sheet, "DeleteAction1")->isEnabled());
        QVERIFY(!(grid->model()->flags(grid->model()->index(0, 0)) & Qt::ItemIsEditable) ||
                grid->editTriggers() == QAbstractItemView::NoEditTriggers);
        QVERIFY(TgzMonthSet::IsMonthLocked(2026, 11));

        // December copies November's values.
        AnswerNextModal([](QWidget* dialog) {
            dialog->findChild<QSpinBox*>(QStringLiteral("edtYear1"))->setValue(2026);
            dialog->findChild<QSpinBox*>(QStringLiteral("edtMonth1"))->setValue(12);
            dialog->findChild<QPushButton*>(QStringLiteral("btnOk1"))->click();
        });
        FindChild<QAction>(sheet, "NewAction1")->trigger();
        QCOMPARE(sheet->windowTitle(), QStringLiteral("2026年12月工资表"));
        QVERIFY(grid->Sheet().DataSet().Locate(QStringLiteral("EmpId"), empId));
        QCOMPARE(grid->Sheet().FieldByName(QStringLiteral("f1"))->AsFloat(), 3000.0);
        QCOMPARE(grid->Sheet().FieldByName(QStringLiteral("f3c"))->AsFloat(), 3500.5);
        FindChild<QAction>(sheet, "PrevAction1")->trigger();
        QCOMPARE(sheet->Month(), 11);
        FindChild<QAction>(sheet, "PrevAction1")->trigger(); // no October: stays
        QCOMPARE(sheet->Month(), 11);

        // Deleting a locked month is refused; the unlocked December goes.
        messages.Clear();
        sheet->DeleteMonth();
        QVERIFY(messages.Last().contains(QStringLiteral("已锁定")));
        FindChild<QAction>(sheet, "NextAction1")->trigger();
        messages.QueueAnswer(true);
        FindChild<QAction>(sheet, "DeleteAction1")->trigger();
        QVERIFY(!TgzMonthSet::MonthExists(2026, 12));
        QCOMPARE(grid->Sheet().RecordCount(), 0);

        // The pay history of the first employee shows November.
        ClickOnDesk(desk, "imgBtnAccountablemp1");
        auto* history = Windows<TgzAccountableEmpFrm>(m_main->MdiArea()).value(0);
        QVERIFY(history);
        QVERIFY(history->windowTitle().endsWith(QStringLiteral("的工资表")));
        QCOMPARE(history->Grids().size(), 1);
        QCOMPARE(history->Grids()[0]->Sheet().RecordCount(), 1);
        history->close();
        sheet->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!sheet);
    }

    // Another workstation saved a row of the month meanwhile: 保存 is refused with the message,
    // the sheet shows the other save beside the cell typed here, and a second 保存 stores it.
    void paySheetSavedElsewhere()
    {
        TRecordingMessageHandler messages;
        MakeSalarySet();
        m_main->FindAction(QStringLiteral("DesktopAction1"))->trigger();
        QPointer<TgzAccountableFrm> sheet = OpenNewMonth(m_main->MdiArea());
        QVERIFY(sheet);
        TgzSheetGrid* grid = sheet->Sheets()[0];
        const int empId = Cell(grid, 0, QStringLiteral("EmpId")).toInt();
        TDatabase other;
        QVERIFY(other.Connect(AppDatabase().ConnectionString()));
        other.ExecSql(QStringLiteral("update gz_accoutable1 set f2=100 where MonthempId in (select Id from gz_monthemp "
                                     "where EmpId=%1)")
                          .arg(empId));
        other.ExecSql(QStringLiteral("update gz_monthemp set RowVer=coalesce(RowVer,0)+1 where EmpId=%1").arg(empId));

        EditCell(grid, 0, QStringLiteral("f1"), QStringLiteral("3200"));
        messages.QueueAnswer(false); // 要查看数据库中现在保存的内容吗?
        FindChild<QAction>(sheet, "SaveAction1")->trigger();
        QVERIFY2(messages.Last().contains(QStringLiteral("该员工的工资已被其他用户修改")), qPrintable(messages.Last()));
        QVERIFY(FindChild<QAction>(sheet, "SaveAction1")->isEnabled());
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from gz_accoutable1 where f1 is not null")).toInt(), 0);
        QCOMPARE(Cell(grid, 0, QStringLiteral("f1")).toDouble(), 3200.0);
        QCOMPARE(Cell(grid, 0, QStringLiteral("f2")).toDouble(), 100.0);
        QCOMPARE(Cell(grid, 0, QStringLiteral("f3c")).toDouble(), 3300.0);

        FindChild<QAction>(sheet, "SaveAction1")->trigger();
        QVERIFY(!FindChild<QAction>(sheet, "SaveAction1")->isEnabled());
        QCOMPARE(StoredValue(QStringLiteral("select MonthTotal from gz_monthemp where EmpId=%1").arg(empId)).toDouble(),
                 3300.0);

        // 导出 → 代发工资清单 writes the month's list; who has no account number is named.
        AppDatabase().ExecSql(QStringLiteral("update empjoin set BankId=null where EmpId=%1").arg(empId));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("bank.xlsx"));
        SetSaveFileChooser([&](QWidget*, const QString&, const QString&, const QString&) { return file; });
        messages.Clear();
        FindChild<QAction>(sheet, "BankListAction1")->trigger();
        SetSaveFileChooser({});
        QVERIFY(QFile::exists(file));
        QVERIFY2(messages.Last().contains(QStringLiteral("代发工资清单已导出: 6 人")) &&
                     messages.Last().contains(QStringLiteral("没有工资帐号")),
                 qPrintable(messages.Last()));

        // 工资条 prints the slips of the month: each employee with the items and the net pay.
        const QStringList slips = PrintedTexts(FindChild<QAction>(sheet, "SlipStripsAction1"));
        QVERIFY2(slips.join(QLatin1Char('|')).contains(QStringLiteral("工资条  2026年11月  职员工资")) &&
                     slips.join(QLatin1Char('|')).contains(QStringLiteral("应发|3,300.00|3,300.00")) &&
                     slips.join(QLatin1Char('|')).contains(QStringLiteral("大写: 人民币零元整")), // 实发 not typed
                 qPrintable(slips.join(QLatin1Char('|'))));

        // Closing with an unsaved edit asks as the editors do: 是 saves it.
        EditCell(grid, 0, QStringLiteral("f1"), QStringLiteral("3300"));
        messages.QueueChoice(TMessageHandler::Answer::Yes);
        sheet->close();
        QCOMPARE(StoredValue(QStringLiteral("select MonthTotal from gz_monthemp where EmpId=%1").arg(empId)).toDouble(),
                 3400.0);
    }

    void summariesFromTheDesk()
    {
        TRecordingMessageHandler messages;
        TDatabase& db = AppDatabase();
        TTestPaySets::Add(QStringLiteral("职员工资"), {{"基本工资"}});
        db.ExecSql(QStringLiteral("insert into gz_accountemp(AccountId, EmpId) select 1, EmpId from empjoin"));
        TgzMonthSet::CreateMonth(2025, 12);
        TgzMonthSet::CreateMonth(2026, 1);
        // Pay of 100 per employee-month, every month saved.
        db.ExecSql(QStringLiteral("update gz_accoutable1 set f1=100"));
        db.ExecSql(QStringLiteral("update gz_monthemp set MonthTotal=100"));
        const int rows = StoredValue(QStringLiteral("select count(*) from gz_monthemp")).toInt();
        QVERIFY(rows > 0);
        // What the department footer must show: each paid row once, under its top-level department.
        TDepartmentSet departments;
        departments.LoadAll();
        double topLevel = 0;
        QSqlQuery q = db.OpenQuery(QStringLiteral("select EmpDeptId, MonthTotal from gz_monthemp"));
        while (q.next())
            if (departments.Contains(q.value(0).toString().left(2)))
                topLevel += q.value(1).toDouble();
        QVERIFY(topLevel > 0);

        auto* desk = OpenWindow<TgzDeskFrm>(QStringLiteral("DesktopAction1"));
        for (int round = 0; round < 2; ++round) { // closed and opened again
            ClickOnDesk(desk, "imgBtnDeptCount1");
            QPointer<TgzTotalByMonthFrm> byMonth = Windows<TgzTotalByMonthFrm>(m_main->MdiArea()).value(0);
            QVERIFY(byMonth);
            auto* subject = byMonth->findChild<QLabel*>(QStringLiteral("lblSubject1"));
            QCOMPARE(subject->text(), QStringLiteral("请选择统计对象"));
            auto* firstYear = byMonth->findChild<QLineEdit*>(QStringLiteral("edtYear1"));
            QVERIFY(firstYear->text().isEmpty());
            // Text that is no whole number is refused and nothing is computed.
            firstYear->setText(QStringLiteral("20x5"));
            FindChild<QAction>(byMonth, "DeptAction1")->trigger();
            QVERIFY(messages.Last().contains(QStringLiteral("不是有效的整数")));
            QCOMPARE(subject->text(), QStringLiteral("请选择统计对象"));
            firstYear->setText(QStringLiteral("2025"));
            FindChild<QAction>(byMonth, "DeptAction1")->trigger();
            QCOMPARE(subject->text(), QStringLiteral("部门工资月统计表"));
            TgzMonthTotalGrid* grid = byMonth->Grid();
            QVERIFY(!byMonth->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->isVisible());
            QCOMPARE(grid->FooterText(QStringLiteral("Tot")), TGridFooter::FormatSum(topLevel));
            // Department rows hold their branches: sub-departments stand indented, and the
            // print's grand total adds the top-level departments only.
            QStringList printed = PrintedTexts(FindChild<QAction>(byMonth, "PrintAction1"));
            QVERIFY2(printed.contains(QStringLiteral("部门工资月统计表")) &&
                         printed.contains(QStringLiteral("年度：2025 起")) &&
                         printed.count(QStringLiteral("合计")) == 2 &&
                         printed.contains(TField::AmountText(topLevel, 2)),
                     qPrintable(printed.join(QLatin1Char('|'))));
            bool indented = false;
            for (int row = 0; row < grid->Totals().DataSet().RecordCount(); ++row)
                indented = indented || grid->Totals().DataSet().Value(row, 1).toString().startsWith(QChar(0x3000));
            QVERIFY(indented);
            FindChild<QAction>(byMonth, "EmpAction1")->trigger();
            QCOMPARE(byMonth->windowTitle(), QStringLiteral("职员工资月统计表"));
            QCOMPARE(grid->FooterText(QStringLiteral("Tot")), TGridFooter::FormatSum(100.0 * rows));
            QCOMPARE(grid->FooterText(QStringLiteral("Dec")), TGridFooter::FormatSum(100.0 * rows / 2));
            printed = PrintedTexts(FindChild<QAction>(byMonth, "PrintAction1"));
            QVERIFY2(printed.count(QStringLiteral("合计")) == 2, qPrintable(printed.join(QLatin1Char('|'))));
            byMonth->findChild<QLineEdit*>(QStringLiteral("edtYear2"))->setText(QStringLiteral("2025"));
            FindChild<QAction>(byMonth, "AccountAction1")->trigger();
            QCOMPARE(grid->FooterText(QStringLiteral("Tot")), TGridFooter::FormatSum(100.0 * rows / 2));
            QVERIFY(grid->FooterText(QStringLiteral("Jan")) == TGridFooter::FormatSum(0));
            byMonth->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!byMonth);

            ClickOnDesk(desk, "imgBtnItemCount1");
            QPointer<TgzTotalByItemFrm> byItem = Windows<TgzTotalByItemFrm>(m_main->MdiArea()).value(0);
            QVERIFY(byItem);
            QCOMPARE(byItem->Grids().size(), 1);
            TgzItemTotalGrid* items = byItem->Grids()[0];
            // Computed at once by department.
            QCOMPARE(items->FooterText(QStringLiteral("Amount")), TGridFooter::FormatSum(topLevel));
            byItem->findChild<QLineEdit*>(QStringLiteral("edtMonth1"))->setText(QStringLiteral("12"));
            byItem->findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->click();
            QCOMPARE(items->FooterText(QStringLiteral("f1")), TGridFooter::FormatSum(100.0 * rows / 2));
            // A year and a month make one period: December 2025 to January 2026 is both months.
            byItem->findChild<QLineEdit*>(QStringLiteral("edtYear1"))->setText(QStringLiteral("2025"));
            byItem->findChild<QLineEdit*>(QStringLiteral("edtYear2"))->setText(QStringLiteral("2026"));
            byItem->findChild<QLineEdit*>(QStringLiteral("edtMonth2"))->setText(QStringLiteral("1"));
            byItem->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            QCOMPARE(items->FooterText(QStringLiteral("Amount")), TGridFooter::FormatSum(100.0 * rows));
            // The print names the period as it was read and what it counts; the objects show by
            // name, their codes are no column.
            printed = PrintedTexts(FindChild<QAction>(byItem, "PrintAction1"));
            QVERIFY2(printed.join(QLatin1Char('|'))
                             .contains(QStringLiteral("统计对象：职员  期间：2025年12月 至 2026年1月")) &&
                         printed.value(printed.indexOf(QStringLiteral("项目")) + 1) == QStringLiteral("基本工资") &&
                         !printed.contains(QStringLiteral("ObjectId")) && !printed.contains(QStringLiteral("编码")),
                     qPrintable(printed.join(QLatin1Char('|'))));
            byItem->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!byItem);
        }
    }
};

QTEST_MAIN(TestGzWindows)
#include "tst_gzwindows.moc"
