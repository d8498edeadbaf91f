/*
 * Exercises the employee register window, its editor, the picker and the field-caption options
 * against the sample organisation database, using Qt Test. Before each test, init connects the
 * sample, which the checks rely on to give 30 employees on the job, and cleanup afterwards removes
 * module windows left open. Tests find widgets by object name and drive them with Type, TypeText
 * and QTest clicks. Modal dialogs are answered ahead of time through AnswerNextModal, and
 * TRecordingMessageHandler records every message and hands out queued answers to questions.
 * Outcomes are checked both in the windows and in the database through StoredText and
 * StoredNumber. Data-driven tests pair a _data slot with a slot of the same name that reads each
 * row with QFETCH.
 */
#include "data/TDatabase.h"
#include "data/TQmClientDataSet.h"
#include "exchange/TDataExporter.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/TEmployeeCaptions.h"
#include "personnel/TEmponSet.h"
#include "personnel/TSampleData.h"
#include "personnel/forms/TDeptTree.h"
#include "personnel/forms/TDeptTreeFra.h"
#include "personnel/forms/TEmpLabelOptionFra.h"
#include "personnel/forms/TEmpPickFrm.h"
#include "personnel/forms/TEmpimagesFra.h"
#include "personnel/forms/TEmponEditFrm.h"
#include "personnel/forms/TEmponListFrm.h"
#include "personnel/forms/TFinderFra.h"
#include "security/TOperator.h"
#include "settings/TKeyValue2.h"
#include "support/SampleOrganisation.h"
#include "support/StoredValues.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/forms/TMainWindowSession.h"
#include "support/forms/TModalAnswer.h"
#include "support/forms/TTyping.h"
#include "support/forms/Widgets.h"
#include "ui/forms/TExportActions.h"
#include "ui/forms/TOptionEditorFrm.h"
#include "ui/forms/TqmGridcx.h"
#include "ui/forms/TqmImageBox.h"
#include "ui/forms/TqmPhoto.h"

#include "ui/forms/TqmGridcx.h"
#include "ui/forms/TqmPopupMenu.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <QTest>

namespace {

// The names the list shows, in its order.
QStringList Names(TEmponSet& set)
{
    // Looks up the Name field's index once, then reads each row by position, so the result follows
    // the set's current order; an empty set gives an empty list.
    QStringList names;
    TDataSet& ds = set.DataSet();
    const int field = ds.FieldByName(QStringLiteral("Name"))->Index();
    for (int row = 0; row < ds.RecordCount(); ++row)
        names << ds.Value(row, field).toString();
    return names;
}

// Focuses and clears the named line edit before typing, so the box ends up holding exactly text
// rather than text appended to the old value; the edit is expected to exist under parent.
void Type(QWidget* parent, const QString& name, const QString& text)
{
    auto* edit = FindChild<QLineEdit>(parent, name);
    edit->setFocus();
    edit->clear();
    TypeText(edit, text);
}

// Writes a 64 by 48 image of one colour into dir in the given format and returns the full path,
// which tests hand to the file chooser.
QString WritePicture(const QTemporaryDir& dir, const QString& name, const char* format, QColor colour)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    image.save(path, format);
    return path;
}

} // namespace

// Each private slot is a Qt Test case, run in declaration order with init before it and cleanup
// after it.
class TestEmponList : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Later checks count on exactly 30 employees on the job, so the sample must connect before
        // any window opens.
        QVERIFY(ConnectSampleOrganisation({30, 7, 0}));
        // Reloaded for every test after the connection, so captions set by one test come from the
        // database just connected.
        TEmployeeCaptions::Load();
        // An empty chooser removes any override a previous test installed with SetOpenFileChooser.
        SetOpenFileChooser({});
    }

    void cleanup()
    {
        // Editors opened by actions are top-level windows outside the test's scope; removing them
        // keeps one test's windows out of the next.
        DeleteOpenModuleWindows();
        SetOpenFileChooser({});
    }

    void listOpensWithEveryEmployeeAndTheFinderNarrowsIt()
    {
        TRecordingMessageHandler messages;
        TEmponListFrm list;
        list.show();
        QCOMPARE(list.windowTitle(), QStringLiteral("在职库"));
        // Rows on the job are employees with an empjoin row and no JoutId; the list must hold
        // exactly those, and the sample makes that 30.
        QCOMPARE(list.Set().DataSet().RecordCount(),
                 StoredNumber(QStringLiteral("select count(*) from employee e inner join empjoin d on e.Id=d.EmpId "
                                             "where e.JoutId is null")));
        QCOMPARE(list.Set().DataSet().RecordCount(), 30);

        // The grid's popup menu of the register.
        QStringList items;
        // Separators are recorded as "-", so the comparison checks the grouping of the menu as
        // well as its item texts and order.
        for (QAction* a : list.Grid()->PopupMenuQm()->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(items, (QStringList{"打开", "-", "人事", "-", "刷新", "排序", "-", "列选择", "保存表格样式", "-",
                                     "导出到Excel文档", "导出到Html网页文件", "-", "删除"}));

        // The panel starts collapsed; one click shows both pages.
        auto* expand = FindChild<QPushButton>(&list, QStringLiteral("btnExpand1"));
        // The button caption and Finder()->Expanded() change together on one click.
        QCOMPARE(expand->text(), QStringLiteral("更多▼"));
        QTest::mouseClick(expand, Qt::LeftButton);
        QCOMPARE(expand->text(), QStringLiteral("精简▲"));
        QVERIFY(list.Finder()->Expanded());

        // A name and a department: picking the department searches at once. Known people:
        // three match "晓明" by name or nickname in one department, one in another.
        const QString dept = StoredText(QStringLiteral("select min(Code) from department"));
        const QString other = StoredText(QStringLiteral("select max(Code) from department"));
        // If other's code began with dept's code, a search by dept could reach 李晓明 and the
        // expected three names would no longer hold.
        QVERIFY(!other.startsWith(dept));
        QList<int> ids;
        // Ids in ascending order, so person(index, ...) always edits the same sample rows.
        for (QSqlQuery q = AppDatabase().OpenQuery(QStringLiteral("select Id from employee order by Id")); q.next();)
            ids << q.value(0).toInt();
        // Every employee first gets one neutral name and no nickname, so only the five people set
        // below can match "晓明".
        AppDatabase().ExecSql(QStringLiteral("update employee set Name='员工', NickName=''"));
        // Sets the name, the nickname and the duty department of the employee at position index in
        // ids.
        const auto person = [&ids](int index, const char* name, const char* nick, const QString& code) {
            const int id = ids.at(index);
            AppDatabase().ExecSql(
                QStringLiteral("update employee set Name=:n, NickName=:k where Id=:Id"),
                {DBParam("n", QString::fromUtf8(name)), DBParam("k", QString::fromUtf8(nick)), DBParam("Id", id)});
            AppDatabase().ExecSql(QStringLiteral("update empjoin set DutyDeptId=:d where EmpId=:Id"),
                                  {DBParam("d", code), DBParam("Id", id)});
        };
        // Worked case: 陈晓明 and 王晓明 match by name and 张三 by nickname, all three in dept; 李晓明
        // matches but sits in other; 陈晓 lacks "晓明" and never shows.
        person(0, "陈晓明", "", dept);
        person(1, "王晓明", "", dept);
        person(2, "张三", "晓明", dept);
        person(3, "李晓明", "", other);
        person(4, "陈晓", "", dept);
        const QString name = QStringLiteral("晓明");
        Type(&list, QStringLiteral("edtName1"), name);
        // Choosing a department in the drop-down and pressing btnOk1 runs the search with the name
        // already typed; btnFind1 is not clicked.
        list.Finder()->ShowDeptDropDown();
        TDeptTreeFra* drop = list.Finder()->DeptDropDown();
        QVERIFY(drop->isVisible());
        QVERIFY(drop->Tree()->SelectCode(dept));
        QTest::mouseClick(FindChild<QPushButton>(drop, QStringLiteral("btnOk1")), Qt::LeftButton);
        QStringList shown = Names(list.Set());
        // Sorted, because the test is about which people match, not the grid's order.
        shown.sort();
        QCOMPARE(shown, (QStringList{"张三", "王晓明", "陈晓明"}));
        // The department box shows the department's path, not its code.
        QCOMPARE(FindChild<QLineEdit>(&list, QStringLiteral("edtDept1"))->text(), Departments().PathOf(dept));
        QCOMPARE(FindChild<QLabel>(&list, QStringLiteral("lblRecordCount1"))->text(), QStringLiteral("共 3 条"));

        // 置空 searches without the department; 重置 empties the panel without a search.
        list.Finder()->ShowDeptDropDown();
        // btnClear1 drops the department and searches again, so 李晓明 from the other department
        // joins the three.
        QTest::mouseClick(FindChild<QPushButton>(drop, QStringLiteral("btnClear1")), Qt::LeftButton);
        shown = Names(list.Set());
        shown.sort();
        QCOMPARE(shown, (QStringList{"张三", "李晓明", "王晓明", "陈晓明"}));
        // btnReset1 empties the panel without searching; only the btnFind1 click that follows
        // brings all 30 back.
        QTest::mouseClick(FindChild<QPushButton>(&list, QStringLiteral("btnReset1")), Qt::LeftButton);
        QVERIFY(FindChild<QLineEdit>(&list, QStringLiteral("edtName1"))->text().isEmpty());
        QTest::mouseClick(FindChild<QPushButton>(&list, QStringLiteral("btnFind1")), Qt::LeftButton);
        QCOMPARE(list.Set().DataSet().RecordCount(), 30);
        QCOMPARE(FindChild<QLabel>(&list, QStringLiteral("lblRecordCount1"))->text(), QStringLiteral("共 30 条"));
        // The whole flow must raise no message at all.
        QVERIFY(messages.Messages().isEmpty());
    }

    // 刷新 reloads the departments the rows and the search panel are shown with, so that a
    // department renamed on another workstation shows by its new name.
    void refreshShowsRenamedDepartments()
    {
        TEmponListFrm list;
        TDataSet& rows = list.Set().DataSet();
        rows.SetRecNo(0);
        // The department of the first row, which the list has already shown by name.
        const QString code = rows.FieldByName(QStringLiteral("DutyDeptId"))->AsString();
        // A second connection plays the other workstation, changing the name underneath the open
        // list.
        TDatabase other;
        QVERIFY(other.Connect(TTestDatabase::ConnectionString(QStringLiteral("sqlite"))));
        other.ExecSql(QStringLiteral("update department set Name='改名部' where Code=:c"), {DBParam("c", code)});
        // Departments() still holds the old name, which shows that the names come from a loaded
        // copy and not from a fresh query.
        QVERIFY(Departments().NameOf(code) != QStringLiteral("改名部"));
        list.ToolAction(QStringLiteral("RefreshAction1"))->trigger();
        QCOMPARE(Departments().NameOf(code), QStringLiteral("改名部"));
    }

    void openEditSaveUpdatesDatabaseAndListRow()
    {
        TRecordingMessageHandler messages;
        TEmponListFrm list;
        list.Set().DataSet().SetRecNo(3);
        // The id is taken before opening, so the editor can be matched to the chosen row.
        const int id = list.Set().CurrentId();
        list.ToolAction(QStringLiteral("EditAction1"))->trigger();
        // The editor is looked for as the active window first; failing that, the top-level widgets
        // are scanned and the last TEmponEditFrm found is taken.
        auto* editor = qobject_cast<TEmponEditFrm*>(QApplication::activeWindow())
                           ? qobject_cast<TEmponEditFrm*>(QApplication::activeWindow())
                           : nullptr;
        if (!editor)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* e = qobject_cast<TEmponEditFrm*>(w))
                    editor = e;
        QVERIFY(editor);
        QCOMPARE(editor->Employee().Id, id);
        // Save stays disabled until something is changed.
        QVERIFY(!editor->ToolAction(QStringLiteral("SaveAction1"))->isEnabled());

        Type(editor, QStringLiteral("edtTel1"), QStringLiteral("13900001111"));
        Type(editor, QStringLiteral("edtBankId1"), QStringLiteral("6222-01"));
        QVERIFY(editor->Modified());
        // Moving to the next employee is blocked while there are unsaved changes.
        QVERIFY(!editor->ToolAction(QStringLiteral("NextAction1"))->isEnabled());
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        // On failure, the recorded messages are shown joined by '|'.
        QVERIFY2(!editor->Modified(), qPrintable(messages.Messages().join('|')));
        QCOMPARE(StoredText(QStringLiteral("select Tel from employee where Id=%1").arg(id)),
                 QStringLiteral("13900001111"));
        QCOMPARE(StoredText(QStringLiteral("select BankId from empjoin where EmpId=%1").arg(id)),
                 QStringLiteral("6222-01"));
        // The list's cached row shows it without a query.
        QVERIFY(list.Set().DataSet().Locate(QStringLiteral("Id"), id));
        QCOMPARE(list.Set().DataSet().FieldByName(QStringLiteral("Tel"))->AsString(), QStringLiteral("13900001111"));
        delete editor;
    }

    void requiredFieldsThenNewEmployeeAppearsInTheList_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("department");
        QTest::addColumn<QString>("message");
        // Each incomplete row names one missing field and expects exactly that one message, with
        // the handler's leading "\r\n" and trailing tab; the complete row expects none.
        QTest::newRow("no name") << ""
                                 << "A-1" << true << "\r\n姓名必须填写\t";
        QTest::newRow("no file number") << "江小白"
                                        << "" << true << "\r\n档案号必须填写\t";
        QTest::newRow("no department") << "江小白"
                                       << "A-1" << false << "\r\n所在部门必须填写\t";
        QTest::newRow("complete") << "江小白"
                                  << "A-1" << true << "";
    }

    void requiredFieldsThenNewEmployeeAppearsInTheList()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(bool, department);
        QFETCH(QString, message);
        TRecordingMessageHandler messages;
        TEmponListFrm list;
        // OpenNew gives an editor for an unsaved employee, so Delete is disabled until it has been
        // stored.
        TEmponEditFrm* editor = list.OpenNew();
        QCOMPARE(editor->windowTitle(), QStringLiteral("新职员"));
        QVERIFY(!editor->ToolAction(QStringLiteral("DeleteAction1"))->isEnabled());
        if (!name.isEmpty())
            Type(editor, QStringLiteral("edtName1"), name);
        if (!code.isEmpty())
            Type(editor, QStringLiteral("edtCode1"), code);
        // Whichever department the departments set currently points at is the one picked below.
        const QString dept = Departments().DataSet().FieldByName(QStringLiteral("Code"))->AsString();
        if (department) {
            // The answer is registered before the click, because the click opens the department
            // picker modally and does not return until that picker closes.
            AnswerNextModal([dept](QWidget* modal) {
                QVERIFY(modal->findChild<TDeptTree*>()->SelectCode(dept));
                QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("btnPick1")), Qt::LeftButton);
            });
            QTest::mouseClick(FindChild<QPushButton>(editor, QStringLiteral("btnDept1")), Qt::LeftButton);
            QCOMPARE(FindChild<QLineEdit>(editor, QStringLiteral("edtDept1"))->text(), Departments().PathOf(dept));
        }
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        // A refused save shows one message, keeps the editor modified and adds nothing to the list
        // or the table, which both still count 30.
        if (!message.isEmpty()) {
            QCOMPARE(messages.Messages(), QStringList{message});
            QVERIFY(editor->Modified());
            QCOMPARE(list.Set().DataSet().RecordCount(), 30);
            QCOMPARE(StoredNumber(QStringLiteral("select count(*) from employee")), 30);
            delete editor;
            return;
        }
        QVERIFY2(!editor->Modified(), qPrintable(messages.Messages().join('|')));
        // A successful save gives the new employee a positive id and retitles the editor with the
        // name.
        const int id = editor->Employee().Id;
        QVERIFY(id > 0);
        QCOMPARE(editor->windowTitle(), name);
        QCOMPARE(StoredText(QStringLiteral("select Name from employee where Id=%1").arg(id)), name);
        QCOMPARE(StoredText(QStringLiteral("select DutyDeptId from empjoin where EmpId=%1").arg(id)), dept);
        // The list gains the new row directly: 30 becomes 31.
        QCOMPARE(list.Set().DataSet().RecordCount(), 31);
        QVERIFY(Names(list.Set()).contains(name));
        QVERIFY(editor->ToolAction(QStringLiteral("DeleteAction1"))->isEnabled());
        delete editor;
    }

    void deleteAsksAndRemovesEveryDependentRow()
    {
        TRecordingMessageHandler messages;
        TEmponListFrm list;
        // The current row of a freshly opened list, which is its first row.
        const int id = list.Set().CurrentId();
        const QString name = list.Set().DataSet().FieldByName(QStringLiteral("Name"))->AsString();
        // A photo row gives the delete a dependent record in a second table to remove.
        AppDatabase().ExecSql(QStringLiteral("insert into photo(EmpId, Photo) values(:EmpId, :Photo)"),
                              {DBParam("EmpId", id), DBParam("Photo", QByteArray("jpeg"))});
        // Refused: nothing goes.
        list.ToolAction(QStringLiteral("DeleteAction1"))->trigger();
        QCOMPARE(messages.Last(), QStringLiteral("\r\n您确定要删除%1的所有信息吗?").arg(name));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from employee where Id=%1").arg(id)), 1);
        // A queued true answers yes to the next question, so this trigger deletes.
        messages.QueueAnswer(true);
        list.ToolAction(QStringLiteral("DeleteAction1"))->trigger();
        QCOMPARE(list.Set().DataSet().RecordCount(), 29);
        // Each string is spliced into "select count(*) from %1=%2"; with id 5, for example, the
        // first becomes "select count(*) from employee where Id=5".
        for (const QString& table : {QStringLiteral("employee where Id"), QStringLiteral("empjoin where EmpId"),
                                     QStringLiteral("photo where EmpId"), QStringLiteral("empimages where EmpId")})
            QCOMPARE(StoredNumber(QStringLiteral("select count(*) from %1=%2").arg(table).arg(id)), 0);
    }

    // 从Excel导入... runs the wizard over a workbook; after its success the register shows the
    // new people.
    void importFromTheRegister()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("新员工.xlsx"));
        TQmClientDataSet sheet;
        // Two text columns, captioned as a name and a department code, make up the workbook the
        // wizard reads.
        sheet.AddFieldDef(TFieldKind::WideString, QStringLiteral("A"), 20, true, QStringLiteral("姓名"));
        sheet.AddFieldDef(TFieldKind::WideString, QStringLiteral("B"), 20, true, QStringLiteral("部门编码"));
        sheet.CreateDataSet();
        for (const char* name : {"甲新", "乙新"}) {
            sheet.DataSet().Append();
            sheet.DataSet().Field(0)->SetValue(QString::fromUtf8(name));
            // Both new people go into the department coded "02".
            sheet.DataSet().Field(1)->SetValue(QStringLiteral("02"));
            sheet.DataSet().Post();
        }
        TDataExporter(sheet.DataSet()).Write(TExportFormat::Xlsx, file);

        TRecordingMessageHandler messages;
        TEmponListFrm list;
        list.show();
        const int before = list.Set().DataSet().RecordCount();
        // Within the wizard the file path is typed, then Next is clicked four times to walk
        // through its pages to the import.
        AnswerNextModal([&file](QWidget* wizard) {
            TypeText(wizard->findChild<QLineEdit*>(QStringLiteral("edtFile1")), file);
            for (int step = 0; step < 4; ++step)
                wizard->findChild<QPushButton*>(QStringLiteral("NextBtn1"))->click();
        });
        list.findChild<QAction*>(QStringLiteral("ImportAction1"))->trigger();
        QVERIFY2(messages.Last().contains(QStringLiteral("导入非常成功")), qPrintable(messages.Last()));
        // Exactly two people are added to the loaded rows, without reopening the list.
        QCOMPARE(list.Set().DataSet().RecordCount(), before + 2);
        QVERIFY(list.Set().DataSet().Locate(QStringLiteral("Name"), QStringLiteral("乙新")));
    }

    void pickerHandsTheChosenEmployeeToItsCallback()
    {
        TRecordingMessageHandler messages;
        // The name of the employee with the highest Id, and below the empjoin Code of the highest
        // EmpId, together describe the person the picker must return.
        const QString name = StoredText(QStringLiteral("select Name from employee order by Id desc"));
        const QString code = StoredText(QStringLiteral("select Code from empjoin order by EmpId desc"));
        QString picked, pickedCode;
        const int onJob = StoredText(QStringLiteral("select count(*) from employee where JoutId is null")).toInt();
        // Values are captured by copy because the lambda runs later, inside the modal picker.
        AnswerNextModal([name, onJob](QWidget* modal) {
            auto* picker = qobject_cast<TEmpPickFrm*>(modal);
            QVERIFY(picker);
            // It opens with everyone on the job; 查找 narrows the list.
            QCOMPARE(picker->Set().DataSet().RecordCount(), onJob);
            Type(picker, QStringLiteral("edtName1"), name);
            QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("btnFind1")), Qt::LeftButton);
            QVERIFY(picker->Set().DataSet().RecordCount() >= 1);
            QVERIFY(picker->Set().DataSet().Locate(QStringLiteral("Name"), name));
            QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("btnOk1")), Qt::LeftButton);
        });
        // PickEmployee opens the picker modally and passes the chosen employee and empjoin records
        // to the callback, whose return value here is Accepted; ok reports that a pick was made.
        const bool ok = PickEmployee([&](const REmployee& e, const REmpjoin& j) {
            picked = e.Name;
            pickedCode = j.Code;
            return int(QDialog::Accepted);
        });
        QVERIFY(ok);
        QCOMPARE(picked, name);
        QCOMPARE(pickedCode, code);
    }

    // Without a stored layout the register shows what an officer scans, the department by its
    // path, and no key; a user field shows once it is named (see below).
    void registerOpensWithTheColumnsOfficersScan()
    {
        // Deleting every stored layout makes the register fall back to its default columns.
        AppDatabase().ExecSql(QStringLiteral("delete from syscols"));
        TEmponListFrm list;
        QStringList titles;
        // Only visible columns are collected, in grid order, so both the choice and the order of
        // the default columns are checked.
        for (const TGridColumn& c : list.Grid()->Columns())
            if (c.visible)
                titles << c.title;
        QCOMPARE(titles, (QStringList{QStringLiteral("档案号"), QStringLiteral("姓名"), QStringLiteral("所在部门"),
                                      QStringLiteral("职务"), QStringLiteral("性别"), QStringLiteral("出生日期"),
                                      QStringLiteral("聘用日期"), QStringLiteral("联系电话"), QStringLiteral("学历")}));
        QVERIFY(!titles.contains(QStringLiteral("Id")));
        QVERIFY(!titles.contains(QStringLiteral("部门编码")));
        // The other columns wait in the column chooser.
        QStringList offered;
        // Every column, hidden ones included, is what the column chooser can offer.
        for (const TGridColumn& c : list.Grid()->Columns())
            offered << c.title;
        QVERIFY(offered.contains(QStringLiteral("民族")));
    }

    void fieldDefinitionRenamesForNewWindowsOnly()
    {
        TRecordingMessageHandler messages;
        // Unnamed user-defined fields stay out of the grid (and so out of its exports and templates).
        {
            TEmponListFrm unnamed;
            QStringList titles;
            for (const TGridColumn& c : unnamed.Grid()->Columns())
                titles << c.field;
            // Each of the kCount user fields must be hidden in the data set and absent from the
            // grid columns.
            for (int i = 0; i < TEmployeeCaptions::kCount; ++i) {
                QVERIFY(!unnamed.Set().DataSet().FieldByName(TEmployeeCaptions::FieldName(i))->Visible());
                QVERIFY2(!titles.contains(TEmployeeCaptions::FieldName(i)), qPrintable(titles.join(',')));
            }
        }
        // Created before the caption exists, so it keeps the old layout.
        TEmponEditFrm before;
        TOptionEditorFrm dialog;
        auto* page = new TEmpLabelOptionFra;
        dialog.AddPage(page);
        Type(page, QStringLiteral("edtS1"), QStringLiteral("驾照类型"));
        // Accepting the dialog stores the name under setting 101 and updates caption 0 at once.
        dialog.accept();
        QCOMPARE(AppSettings().GetStr(101), QStringLiteral("驾照类型"));
        QCOMPARE(TEmployeeCaptions::Caption(0), QStringLiteral("驾照类型"));
        TEmponEditFrm after;
        // Only the editor opened after the change shows the label; before keeps its S1 label
        // hidden.
        QCOMPARE(FindChild<QLabel>(&after, QStringLiteral("lblS1"))->text(), QStringLiteral("驾照类型"));
        // Without a caption a field is not shown at all; with one it shows under it.
        QVERIFY(FindChild<QLabel>(&before, QStringLiteral("lblS1"))->isHidden());
        QVERIFY(!FindChild<QLabel>(&after, QStringLiteral("lblS1"))->isHidden());
        // S2 has no caption yet, so it stays hidden.
        QVERIFY(FindChild<QLabel>(&after, QStringLiteral("lblS2"))->isHidden());
        TEmponListFrm list;
        // A list opened after the change labels S1 with the caption and shows it among the grid's
        // visible fields; S2 stays hidden.
        QCOMPARE(list.Set().DataSet().FieldByName(QStringLiteral("S1"))->DisplayLabel(), QStringLiteral("驾照类型"));
        QVERIFY(list.Set().DataSet().FieldByName(QStringLiteral("S1"))->Visible());
        QVERIFY(!list.Set().DataSet().FieldByName(QStringLiteral("S2"))->Visible());
        QVERIFY(list.Grid()->VisibleFieldsInOrder().contains(
            list.Set().DataSet().FieldByName(QStringLiteral("S1"))->Index()));
    }

    // Typed text stops at the size of the box's column: employee or empjoin, drop-downs too,
    // a CJK character counting as one.
    void profileBoxesTakeAsManyCharactersAsTheirColumns_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("size");
        // Each row names a box and the number of characters it must keep.
        QTest::newRow("姓名") << "edtName1" << 30;
        QTest::newRow("性别, a drop-down") << "cbSex1" << 4;
        QTest::newRow("档案号 of empjoin") << "edtCode1" << 50;
        QTest::newRow("a field the user names") << "edtS12" << 50;
    }
    void profileBoxesTakeAsManyCharactersAsTheirColumns()
    {
        QFETCH(QString, control);
        QFETCH(int, size);
        TEmponEditFrm editor;
        auto* box = FindChild<QWidget>(&editor, control);
        box->setFocus();
        // Types five characters past the limit; with edtName1, 35 are typed and 30 must remain,
        // each CJK character counting as one.
        TypeText(box, QString(size + 5, QChar(0x738B)));
        auto* combo = qobject_cast<QComboBox*>(box);
        // A combo box's text is read through currentText, any other box as a line edit.
        QCOMPARE(combo ? combo->currentText() : qobject_cast<QLineEdit*>(box)->text(), QString(size, QChar(0x738B)));
    }

    void photoAndImagesAreSavedInOneGo()
    {
        TRecordingMessageHandler messages;
        QTemporaryDir dir;
        const QString png = WritePicture(dir, QStringLiteral("face.png"), "PNG", Qt::red);
        const QString scan = WritePicture(dir, QStringLiteral("scan.png"), "PNG", Qt::blue);
        TEmponListFrm list;
        const int id = list.Set().CurrentId();
        TEmponEditFrm* editor = list.OpenCurrent();
        QVERIFY(editor);

        // The chooser override makes the load button take the PNG without a real file dialog.
        SetOpenFileChooser([png](QWidget*, const QString&) { return png; });
        QTest::mouseClick(FindChild<QPushButton>(editor, QStringLiteral("btnPhotoLoad1")), Qt::LeftButton);
        QVERIFY(editor->Modified());
        QVERIFY(editor->PhotoBytes().startsWith("\xFF\xD8")); // stored as JPEG

        // Two images: one kept, one added and removed again before the save.
        TEmpimagesFra* images = editor->ImagesFrame();
        SetOpenFileChooser([scan](QWidget*, const QString&) { return scan; });
        // Each click of btnAdd1 asks for a subject in a modal input dialog, so a new answer is
        // registered before every click.
        for (const QString& subject : {QStringLiteral("学历证书"), QStringLiteral("作废")}) {
            AnswerNextModal([subject](QWidget* modal) {
                auto* input = qobject_cast<QInputDialog*>(modal);
                QVERIFY(input);
                input->setTextValue(subject);
                input->accept();
            });
            QTest::mouseClick(FindChild<QPushButton>(images, QStringLiteral("btnAdd1")), Qt::LeftButton);
        }
        QCOMPARE(images->ImageBox()->Tiles().size(), 2);
        // A click at (20, 20) lands inside the last tile and selects it, and the queued yes
        // confirms its removal.
        QTest::mouseClick(images->ImageBox()->Tiles().last(), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(images->ImageBox()->SelectedTile());
        messages.QueueAnswer(true);
        QTest::mouseClick(FindChild<QPushButton>(images, QStringLiteral("btnDelete1")), Qt::LeftButton);
        QCOMPARE(images->ImageBox()->Tiles().size(), 1);

        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QVERIFY2(!editor->Modified(), qPrintable(messages.Messages().join('|')));
        // The save writes one photo row and only the kept image; the image removed before saving
        // never reaches the table.
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from photo where EmpId=%1").arg(id)), 1);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from empimages where EmpId=%1").arg(id)), 1);
        QCOMPARE(StoredText(QStringLiteral("select Subject from empimages where EmpId=%1").arg(id)),
                 QStringLiteral("学历证书"));

        // Clearing the photo and removing the stored image, saved together.
        QTest::mouseClick(FindChild<QPushButton>(editor, QStringLiteral("btnPhotoClear1")), Qt::LeftButton);
        QTest::mouseClick(images->ImageBox()->Tiles().first(), Qt::LeftButton, {}, QPoint(20, 20));
        messages.QueueAnswer(true);
        QTest::mouseClick(FindChild<QPushButton>(images, QStringLiteral("btnDelete1")), Qt::LeftButton);
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QVERIFY2(!editor->Modified(), qPrintable(messages.Messages().join('|')));
        QVERIFY(editor->PhotoBytes().isEmpty());
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from empimages where EmpId=%1").arg(id)), 0);
        // The photo row is only required to have no Photo value; the count checks non-null rows.
        QCOMPARE(
            StoredNumber(QStringLiteral("select count(*) from photo where EmpId=%1 and Photo is not null").arg(id)), 0);
        delete editor;
    }

    // Every picture load reads its file through one check: over 20 MB, or unreadable, is
    // refused with a message and leaves the profile as it was; exactly 20 MB is read.
    void pictureFilesAreCheckedBeforeTheyAreTaken_data()
    {
        QTest::addColumn<QString>("button"); // the editor's photo box or the images page's 添加
        QTest::addColumn<qint64>("size");    // -1: no such file
        QTest::addColumn<QString>("message");
        // With mb = 1048576, the rows cover 21 MB, one byte over 20 MB, exactly 20 MB and a
        // missing file.
        const qint64 mb = 1024 * 1024;
        const QString tooLarge = QStringLiteral(" 太大(21 MB), 不能超过 20 MB。");
        QTest::newRow("photo over 20 MB") << "btnPhotoLoad1" << 21 * mb << tooLarge;
        QTest::newRow("image over 20 MB") << "btnAdd1" << 21 * mb << tooLarge;
        QTest::newRow("image just over 20 MB") << "btnAdd1" << 20 * mb + 1 << QStringLiteral(" 太大(20.1 MB)");
        // Exactly 20 MB passes the size check and is read; the file is all zero bytes, so it fails
        // as an image and the message comes from decoding, not from size.
        QTest::newRow("image of 20 MB is read") << "btnAdd1" << 20 * mb << QStringLiteral("不是可以显示的图片文件");
        QTest::newRow("photo file missing") << "btnPhotoLoad1" << qint64(-1) << QStringLiteral("无法读取图片文件 ");
        QTest::newRow("image file missing") << "btnAdd1" << qint64(-1) << QStringLiteral("无法读取图片文件 ");
    }
    void pictureFilesAreCheckedBeforeTheyAreTaken()
    {
        QFETCH(QString, button);
        QFETCH(qint64, size);
        QFETCH(QString, message);
        TRecordingMessageHandler messages;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scan.jpg"));
        // A size of -1 leaves the path without a file.
        if (size >= 0) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(size)); // sparse: no disk space taken
        }
        TEmponListFrm list;
        TEmponEditFrm* editor = list.OpenCurrent();
        QVERIFY(editor);
        const QByteArray photo = editor->PhotoBytes();
        TEmpimagesFra* images = editor->ImagesFrame();
        const int tiles = images->ImageBox()->Tiles().size();
        // btnAdd1 belongs to the images page, and the photo button to the editor itself.
        QWidget* owner = button == QLatin1String("btnAdd1") ? static_cast<QWidget*>(images) : editor;

        SetOpenFileChooser([path](QWidget*, const QString&) { return path; });
        QTest::mouseClick(FindChild<QPushButton>(owner, button), Qt::LeftButton);
        // Exactly one message, and nothing changed: the editor is not modified, the photo bytes
        // are the same and the tile count is unchanged.
        QCOMPARE(messages.Messages().size(), 1);
        QVERIFY2(messages.Last().contains(message), qPrintable(messages.Last()));
        QVERIFY(!editor->Modified());
        QCOMPARE(editor->PhotoBytes(), photo);
        QCOMPARE(images->ImageBox()->Tiles().size(), tiles);
    }

    void closeQuestionWithUnsavedChanges_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("stored");
        // Answers travel through the data table as int and are turned back into
        // TMessageHandler::Answer before being queued.
        QTest::newRow("cancel keeps it open") << int(TMessageHandler::Answer::Cancel) << false << "";
        QTest::newRow("no closes unsaved") << int(TMessageHandler::Answer::No) << true << "";
        QTest::newRow("yes saves and closes") << int(TMessageHandler::Answer::Yes) << true << "13800000000";
    }

    void closeQuestionWithUnsavedChanges()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(QString, stored);
        TRecordingMessageHandler messages;
        TEmponListFrm list;
        const int id = list.Set().CurrentId();
        // Tel is nulled first, so in the rows that do not save, the stored value reads back as an
        // empty string.
        AppDatabase().ExecSql(QStringLiteral("update employee set Tel=null where Id=:Id"), {DBParam("Id", id)});
        // A QPointer, because closing may destroy the editor; it then reads as null instead of
        // dangling.
        QPointer<TEmponEditFrm> editor = list.OpenCurrent();
        const QString name = editor->Employee().Name;
        Type(editor, QStringLiteral("edtTel1"), QStringLiteral("13800000000"));
        messages.QueueChoice(TMessageHandler::Answer(answer));
        editor->close();
        // Deferred deletions are processed now, so an editor deleted later on close is gone before
        // the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(messages.Messages().first(), QStringLiteral("\r职员%1信息已修改, 是否保存?\t\t").arg(name));
        // Closed means either destroyed or hidden; cancel must leave it visible.
        QCOMPARE(editor.isNull() || !editor->isVisible(), closed);
        QCOMPARE(StoredText(QStringLiteral("select Tel from employee where Id=%1").arg(id)), stored);
        // Deleted only when the editor is still alive.
        if (editor)
            delete editor.data();
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs the slots; the moc include
// supplies the Q_OBJECT code for a class declared in this .cpp file.
QTEST_MAIN(TestEmponList)
#include "tst_emponlist.moc"
