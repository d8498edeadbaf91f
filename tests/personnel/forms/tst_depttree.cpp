/*
 * Exercises the department tree widget, its popup-menu commands, the modal department picker, the
 * drop-down tree frame and the hover image button, all against a real database. Before every test
 * function and every data row, init connects a fresh sqlite database, loads operator "sa" and
 * shows a new TDeptTree; cleanup destroys it. The helpers seed department rows, read the table
 * back as text and render the tree as indented lines, so one assertion checks both storage and
 * display. Input boxes are scripted through AnswerNextModal, which must be armed before the action
 * that opens the box.
 */
#include "data/TDatabase.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/forms/TDeptPickFrm.h"
#include "personnel/forms/TDeptTree.h"
#include "personnel/forms/TDeptTreeFra.h"
#include "personnel/forms/TqmImgBtn.h"
#include "security/TOperator.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/forms/TModalAnswer.h"
#include "support/forms/TTyping.h"
#include "support/forms/Widgets.h"
#include "ui/forms/TqmPopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

// Writes one department with named parameters and leaves Note unset, so Stored shows the row as
// just "code name".
void Insert(const QString& code, const QString& name)
{
    AppDatabase().ExecCommand(QStringLiteral("insert into department(Code,Name) values(:Code,:Name)"),
                              {DBParam(QStringLiteral("Code"), code), DBParam(QStringLiteral("Name"), name)});
}

void InsertRows(const QStringList& rows)
{
    // Splits at the first space: section 0 is the code, and section(1) runs to the end, so a name
    // with spaces stays whole; "0102 财务部" gives code "0102".
    for (const QString& row : rows)
        Insert(row.section(QLatin1Char(' '), 0, 0), row.section(QLatin1Char(' '), 1));
}

void InsertOrganisation()
{
    // Five departments whose codes grow by two digits per level: 0102 and 0103 under 01, 010201
    // under 0102, and 02 on top, which makes six tree lines counting the root.
    InsertRows({"01 总部", "0102 财务部", "010201 会计组", "0103 人事部", "02 分厂"});
}

// Every stored department as "code name[ note]", in code order.
QStringList Stored()
{
    QStringList rows;
    QSqlQuery q = AppDatabase().OpenQuery(QStringLiteral("select Code, Name, [Note] from department order by Code"));
    while (q.next()) {
        QString row = q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        // Only a NULL note is left off. A non-null note, even an empty one, appends a space and
        // the note, which lets the rename test see whether the note was cleared.
        if (!q.value(2).isNull())
            row += QLatin1Char(' ') + q.value(2).toString();
        rows << row;
    }
    return rows;
}

// The nodes in tree order, indented two spaces per level.
QStringList Lines(const QTreeWidget* tree)
{
    QStringList lines;
    // The iterator needs a non-const tree but only reads it. With default flags it visits every
    // item in pre-order, including those inside collapsed branches.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
        int depth = 0;
        // Depth counts ancestors, so the root is at 0 and 010201 is at 3 (0102, 01, root), which
        // gives it six leading spaces.
        for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
            ++depth;
        lines << QString(2 * depth, QLatin1Char(' ')) + (*it)->text(0);
    }
    return lines;
}

// What an input box showed, and the answer typed into it (a null answer cancels it).
struct TInputBoxSeen
{
    QString title;
    QString label;
    // The edit's text when the box opened, before the answer is typed; a rename box is expected to
    // show the current name here.
    QString shownText;
};

// The record is shared because the modal handler runs after this returns and the test reads it
// only after triggering the action. Arm it first, because the trigger blocks inside the modal box.
std::shared_ptr<TInputBoxSeen> AnswerInputBox(const QString& answer)
{
    auto seen = std::make_shared<TInputBoxSeen>();
    AnswerNextModal([seen, answer](QWidget* modal) {
        auto* box = qobject_cast<QInputDialog*>(modal);
        // Any other modal is closed unrecorded, leaving the record's fields empty for the test to
        // notice.
        if (!box) {
            modal->close();
            return;
        }
        seen->title = box->windowTitle();
        seen->label = box->labelText();
        auto* edit = box->findChild<QLineEdit*>();
        seen->shownText = edit->text();
        // Only a null QString cancels. An empty but non-null answer would clear the edit and
        // accept it.
        if (answer.isNull()) {
            QTest::keyClick(edit, Qt::Key_Escape);
            return;
        }
        // Clearing first makes the answer replace preset text, such as the old name in a rename,
        // rather than append to it.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        TypeText(edit, answer);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    return seen;
}

void DoubleClick(QTreeWidget* tree, QTreeWidgetItem* node)
{
    // Scrolling first makes visualItemRect valid. A node inside a collapsed branch has no rect, so
    // callers expand the tree beforehand.
    tree->scrollToItem(node);
    const QPoint at = tree->visualItemRect(node).center();
    // The single click selects and focuses the node, so the double click that follows at the same
    // point acts on it.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class TestDeptTree : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // A fresh database per run keeps rows from one test or data row out of the next.
        QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), QStringLiteral("sqlite")));
        CurrentOperator().LoadByLoginId(QStringLiteral("sa"));
        m_tree = std::make_unique<TDeptTree>();
        m_tree->resize(300, 400);
        // The tree is sized and shown so item rects, focus and the popup menu behave as they would
        // on screen.
        m_tree->show();
    }
    // Destroys the tree before the next init reconnects the database under it.
    void cleanup() { m_tree.reset(); }

    void treeFollowsTheTable_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("lines");
        // Even an empty table yields the root node, and nothing else.
        QTest::newRow("empty table") << QStringList{} << QStringList{"部门机构"};
        // Rows are inserted out of code order, yet the expected lines follow code order and show
        // captions as "code-name".
        QTest::newRow("three levels") << QStringList{"02 分厂", "01 总部", "0102 财务部", "010201 会计组",
                                                     "0103 人事部"}
                                      << QStringList{"部门机构",        "  01-总部",
                                                     "    0102-财务部", "      010201-会计组",
                                                     "    0103-人事部", "  02-分厂"};
        // A department whose parent is missing hangs under its nearest existing ancestor,
        // not under whatever sorts just before it.
        QTest::newRow("missing middle level")
            << QStringList{"01 总部", "0101 一部", "010101 一组", "010203 散组"}
            << QStringList{"部门机构", "  01-总部", "    0101-一部", "      010101-一组", "    010203-散组"};
    }
    void treeFollowsTheTable()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, lines);
        InsertRows(rows);
        // After Rebuild the root is selected with an empty code and path, and the department set
        // holds one record per row; the root is not a record.
        m_tree->Rebuild();
        QCOMPARE(Lines(m_tree.get()), lines);
        QTreeWidgetItem* root = m_tree->RootNode();
        QCOMPARE(m_tree->SelectedNode(), root);
        QCOMPARE(m_tree->SelectedCode(), QString());
        QCOMPARE(m_tree->SelectedPath(), QString());
        QVERIFY(root->isExpanded());
        QCOMPARE(Departments().DataSet().RecordCount(), rows.size());
    }

    void selectedNodeGivesCodeCaptionAndPath()
    {
        InsertOrganisation();
        m_tree->Rebuild();
        // Selecting a deep node is expected to expand its closed ancestors.
        QVERIFY(m_tree->SelectCode(QStringLiteral("010201")));
        QVERIFY(m_tree->FindNode(QStringLiteral("0102"))->isExpanded()); // shown, not hidden in a closed branch
        const RDept dept = m_tree->SelectedDept();
        QCOMPARE(dept.Code, QStringLiteral("010201"));
        QCOMPARE(dept.Caption, QStringLiteral("010201-会计组"));
        // The C++ literal yields a path beginning with two backslashes for a nested department;
        // compare the top-level path at 431, which has none.
        QCOMPARE(dept.Path, QStringLiteral("\\\\总部\\财务部\\会计组"));
        // An unknown code returns false.
        QVERIFY(!m_tree->SelectCode(QStringLiteral("09")));
    }

    void addChildAndSiblingThroughTheMenu()
    {
        TRecordingMessageHandler messages;
        m_tree->Rebuild();

        auto seen = AnswerInputBox(QStringLiteral("总部"));
        // On an empty table the first child of the root gets code "00". Each level appends two
        // digits, numbered from 00.
        Action("AddChildAction1")->trigger();
        QCOMPARE(seen->title, QStringLiteral("添加 部门机构 的子类"));
        QCOMPARE(seen->label, QStringLiteral("子类名称"));
        QCOMPARE(seen->shownText, QString());
        // The new node becomes selected, so the next add-child goes under it: 0000 under 00, then
        // its sibling 0001.
        QCOMPARE(m_tree->SelectedCode(), QStringLiteral("00"));

        AnswerInputBox(QStringLiteral("财务部"));
        Action("AddChildAction1")->trigger();
        seen = AnswerInputBox(QStringLiteral("人事部"));
        Action("AddSiblingAction1")->trigger();
        QCOMPARE(seen->title, QStringLiteral("添加 0000-财务部 的同级类"));
        QCOMPARE(seen->label, QStringLiteral("类别名称"));
        // A sibling of a top-level department is a top-level department.
        m_tree->SelectCode(QStringLiteral("00"));
        AnswerInputBox(QStringLiteral("分厂"));
        Action("AddSiblingAction1")->trigger();
        // Cancelled boxes add nothing.
        AnswerInputBox(QString());
        Action("AddChildAction1")->trigger();

        // The cancelled box added nothing, leaving exactly four rows.
        QCOMPARE(Stored(), (QStringList{"00 总部", "0000 财务部", "0001 人事部", "01 分厂"}));
        QCOMPARE(Lines(m_tree.get()),
                 (QStringList{"部门机构", "  00-总部", "    0000-财务部", "    0001-人事部", "  01-分厂"}));
        QCOMPARE(Departments().PathOf(QStringLiteral("0001")), QStringLiteral("\\\\总部\\人事部"));
        QVERIFY(messages.Messages().isEmpty());
    }

    void renameAndDeleteThroughTheMenu()
    {
        TRecordingMessageHandler messages;
        InsertOrganisation();
        // A note is set so the rename can be checked to clear it.
        AppDatabase().ExecCommand(QStringLiteral("update department set [Note]='旧' where Code='0103'"));
        m_tree->Rebuild();

        m_tree->SelectCode(QStringLiteral("0103"));
        auto seen = AnswerInputBox(QStringLiteral("人力资源部"));
        Action("RenameAction1")->trigger();
        QCOMPARE(seen->title, QStringLiteral("修改"));
        QCOMPARE(seen->label, QStringLiteral("类别名称"));
        QCOMPARE(seen->shownText, QStringLiteral("人事部"));
        QCOMPARE(m_tree->SelectedNode()->text(0), QStringLiteral("0103-人力资源部"));
        // The stored row must match "0103 人力资源部" exactly, so any remaining note would fail the
        // match.
        QVERIFY(Stored().contains(QStringLiteral("0103 人力资源部"))); // the remark is gone

        // Deleting asks first; Cancel keeps everything.
        m_tree->SelectCode(QStringLiteral("0102"));
        // Answers the delete confirmation with no, so all five rows stay.
        messages.QueueAnswer(false);
        Action("DeleteAction1")->trigger();
        QCOMPARE(messages.Last(), QStringLiteral("\r您确定要删除 0102-财务部 吗?\t"));
        QCOMPARE(Stored().size(), 5);

        messages.QueueAnswer(true);
        // Deleting 0102 also removes its child 010201, taking the count from five rows to three.
        Action("DeleteAction1")->trigger();
        QCOMPARE(Stored(), (QStringList{"01 总部", "0103 人力资源部", "02 分厂"}));
        QCOMPARE(Lines(m_tree.get()), (QStringList{"部门机构", "  01-总部", "    0103-人力资源部", "  02-分厂"}));
        // The node above the deleted one is selected.
        QCOMPARE(m_tree->SelectedCode(), QStringLiteral("01"));
    }

    void failedDeleteKeepsTheNode()
    {
        TRecordingMessageHandler messages;
        InsertOrganisation();
        m_tree->Rebuild();
        m_tree->SelectCode(QStringLiteral("0102"));
        // Renaming the table makes the delete fail. The name is restored right after the trigger,
        // before any assertion reads the table.
        AppDatabase().ExecCommand(QStringLiteral("alter table department rename to department_moved"));
        messages.QueueAnswer(true);
        Action("DeleteAction1")->trigger();
        AppDatabase().ExecCommand(QStringLiteral("alter table department_moved rename to department"));
        QVERIFY2(messages.Last().startsWith(QStringLiteral("\r\n删除部门失败: 数据库操作失败, 没有完成")),
                 qPrintable(messages.Last()));
        // The failure message is expected to carry the failing SQL text.
        QVERIFY(messages.Last().contains(QStringLiteral("delete from department")));
        QCOMPARE(m_tree->SelectedCode(), QStringLiteral("0102"));
        QCOMPARE(Stored().size(), 5);
    }

    // A branch that people still belong to stays, with the reason and how many they are.
    void deleteRefusedWhilePeopleAreInTheBranch()
    {
        TRecordingMessageHandler messages;
        InsertOrganisation();
        // Two employees belong to the 0102 branch (one in 0102, one in its child 010201) and one
        // to 0103, so a reported count of 2 shows the whole branch is counted and nothing else.
        AppDatabase().ExecCommand(QStringLiteral("insert into empjoin(EmpId,Code,DutyDeptId) values(1,'1','010201')"));
        AppDatabase().ExecCommand(QStringLiteral("insert into empjoin(EmpId,Code,DutyDeptId) values(2,'2','0102')"));
        AppDatabase().ExecCommand(QStringLiteral("insert into empjoin(EmpId,Code,DutyDeptId) values(3,'3','0103')"));
        m_tree->Rebuild();
        m_tree->SelectCode(QStringLiteral("0102"));
        messages.QueueAnswer(true);
        Action("DeleteAction1")->trigger();
        QCOMPARE(
            messages.Messages(),
            (QStringList{QStringLiteral("\r您确定要删除 0102-财务部 吗?\t"),
                         QStringLiteral("\r\n删除类别失败，可能的原因是该类别下已有人员资料，这种情况是不能被删除的。"
                                        "\r\n该部门下有 2 人。\t")}));
        QCOMPARE(Stored().size(), 5);
        // Root plus five departments: the tree is unchanged.
        QCOMPARE(Lines(m_tree.get()).size(), 6);
        QCOMPARE(m_tree->SelectedCode(), QStringLiteral("0102"));
    }

    void rootCannotBeEdited_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        // Rebuild leaves the root selected, so the first trigger acts on the root. Add-sibling has
        // its own refusal text; rename and delete share one.
        QTest::newRow("add sibling") << "AddSiblingAction1"
                                     << "\r\n不能添加根类的同级别类,该类别只能添加子类\t";
        QTest::newRow("rename") << "RenameAction1"
                                << "\r\n不能操作，因为没有选中项目或者项目为根项.\t";
        QTest::newRow("delete") << "DeleteAction1"
                                << "\r\n不能操作，因为没有选中项目或者项目为根项.\t";
    }
    void rootCannotBeEdited()
    {
        QFETCH(QString, action);
        QFETCH(QString, message);
        TRecordingMessageHandler messages;
        InsertOrganisation();
        m_tree->Rebuild();
        // Queues a yes in case a question were asked; the only message expected is the refusal.
        messages.QueueAnswer(true);
        Action(action)->trigger();
        QCOMPARE(messages.Messages(), QStringList{message});
        // Nothing selected is refused the same way.
        m_tree->clearSelection();
        messages.Clear();
        Action(action)->trigger();
        QCOMPARE(messages.Messages().size(), 1);
        QCOMPARE(Stored().size(), 5);
        QCOMPARE(Lines(m_tree.get()).size(), 6);
    }

    // Adding a child needs no right; adding a sibling, renaming and deleting need right 11.
    void editingRights_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("asksForAName"); // else asks to confirm
        QTest::addColumn<bool>("needsRight");
        QTest::newRow("add child") << "AddChildAction1" << true << false;
        QTest::newRow("add sibling") << "AddSiblingAction1" << true << true;
        QTest::newRow("rename") << "RenameAction1" << true << true;
        QTest::newRow("delete") << "DeleteAction1" << false << true;
    }
    void editingRights()
    {
        QFETCH(QString, action);
        QFETCH(bool, asksForAName);
        QFETCH(bool, needsRight);
        TRecordingMessageHandler messages;
        InsertOrganisation();
        TOperator& clerk = CurrentOperator();
        // Replaces the operator with a blank one whose comma-delimited rights omit 11. The next
        // init reloads "sa".
        clerk = TOperator();
        clerk.LoginId = QStringLiteral("clerk");
        clerk.Rights = QStringLiteral(",9,10,12,");
        m_tree->Rebuild();
        m_tree->SelectCode(QStringLiteral("0102"));
        // Adding a child is expected to succeed without the right. Under 0102, whose child is
        // 010201, the new code is 010202.
        if (!needsRight) {
            auto seen = AnswerInputBox(QStringLiteral("出纳组"));
            Action(action)->trigger();
            QVERIFY2(messages.Messages().isEmpty(), qPrintable(messages.Messages().join(QLatin1Char('|'))));
            QCOMPARE(seen->title, QStringLiteral("添加 0102-财务部 的子类"));
            QVERIFY(Stored().contains(QStringLiteral("010202 出纳组")));
            QCOMPARE(m_tree->SelectedCode(), QStringLiteral("010202"));
            return;
        }
        messages.QueueAnswer(true);
        // The queued yes would confirm a delete. Only the refusal naming right 11 may appear.
        Action(action)->trigger(); // refused before any input box or question
        QCOMPARE(messages.Messages(),
                 QStringList{QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(11).\t")});
        QCOMPARE(Stored().size(), 5);
        QCOMPARE(Lines(m_tree.get()).size(), 6);

        // With the right the same command goes ahead as far as its question.
        clerk.Rights = QStringLiteral(",11,");
        TRecordingMessageHandler answers;
        std::shared_ptr<TInputBoxSeen> seen;
        if (asksForAName)
            seen = AnswerInputBox(QString());
        else
            answers.QueueAnswer(false);
        Action(action)->trigger();
        if (seen)
            QVERIFY(!seen->title.isEmpty());
        else
            QCOMPARE(answers.Messages(), QStringList{QStringLiteral("\r您确定要删除 0102-财务部 吗?\t")});
        QCOMPARE(Stored().size(), 5);
    }

    void refreshShowsOtherWorkstationsChanges()
    {
        InsertOrganisation();
        m_tree->Rebuild();
        m_tree->SelectCode(QStringLiteral("0102"));
        // Written straight to the table, bypassing the tree. The refresh must show it under 01,
        // keep 0102 selected and update the cached names.
        Insert(QStringLiteral("0104"), QStringLiteral("后勤部"));
        Action("RefreshAction1")->trigger();
        QCOMPARE(m_tree->FindNode(QStringLiteral("0104"))->parent(), m_tree->FindNode(QStringLiteral("01")));
        QCOMPARE(m_tree->SelectedCode(), QStringLiteral("0102"));
        QCOMPARE(Departments().NameOf(QStringLiteral("0104")), QStringLiteral("后勤部"));
    }

    // The search panels' drop-down shows what is stored each time it drops down.
    void dropDownShowsOtherWorkstationsChanges()
    {
        InsertOrganisation();
        QWidget host;
        // Owned by host, so it is deleted with host at the end of the test.
        auto* frame = new TDeptTreeFra(&host);
        host.show();
        frame->show();
        QVERIFY(!frame->Tree()->FindNode(QStringLiteral("0105")));
        frame->hide();
        TDatabase other;
        // A second connection stands in for another workstation. Its insert and rename must both
        // appear when the frame is shown again.
        QVERIFY(other.Connect(TTestDatabase::ConnectionString(QStringLiteral("sqlite"))));
        other.ExecCommand(QStringLiteral("insert into department(Code,Name) values('0105','保卫部')"));
        other.ExecCommand(QStringLiteral("update department set Name='财务中心' where Code='0102'"));
        frame->show();
        QVERIFY(frame->Tree()->FindNode(QStringLiteral("0105")));
        QVERIFY(frame->Tree()->FindNode(QStringLiteral("0102"))->text(0).contains(QStringLiteral("财务中心")));
        QCOMPARE(Departments().NameOf(QStringLiteral("0102")), QStringLiteral("财务中心"));
    }

    void pickerHandsTheChosenDepartmentToItsCallback()
    {
        InsertOrganisation();
        QList<RDept> picked;
        // The callback returns these in order: 0 keeps the picker open, and 5 closes it and
        // becomes PickDepartment's result.
        QList<int> answers{0, 0, 5};
        auto onPick = [&](const RDept& dept) {
            picked << dept;
            return answers.takeFirst();
        };
        QString preselected, name, title;
        bool stayedOpen = false;
        AnswerNextModal([&](QWidget* modal) {
            name = modal->objectName();
            title = modal->windowTitle();
            auto* tree = FindChild<TDeptTree>(modal, "TreeView1");
            preselected = tree->SelectedCode();
            // "选定" takes any node, even one with children; 0 keeps the picker open.
            QTest::mouseClick(FindChild<QPushButton>(modal, "btnPick1"), Qt::LeftButton);
            tree->SelectCode(QStringLiteral("01"));
            QTest::mouseClick(FindChild<QPushButton>(modal, "btnPick1"), Qt::LeftButton);
            stayedOpen = modal->isVisible();
            // A double click picks departments without children only.
            tree->expandAll();
            // Double-clicking 01, which has children, is expected to pick nothing. The leaf 010201
            // then becomes the third pick and gets answer 5.
            DoubleClick(tree, tree->FindNode(QStringLiteral("01")));
            DoubleClick(tree, tree->FindNode(QStringLiteral("010201")));
        });
        const int result = PickDepartment(QStringLiteral("0102"), onPick);
        QCOMPARE(name, QStringLiteral("DeptPickFrm"));
        QCOMPARE(title, QStringLiteral("部门机构"));
        QCOMPARE(preselected, QStringLiteral("0102"));
        QVERIFY(stayedOpen);
        QCOMPARE(result, 5);
        QCOMPARE(picked.size(), 3);
        QCOMPARE(picked[0].Code, QStringLiteral("0102"));
        QCOMPARE(picked[0].Caption, QStringLiteral("0102-财务部"));
        QCOMPARE(picked[0].Path, QStringLiteral("\\\\总部\\财务部"));
        QCOMPARE(picked[1].Code, QStringLiteral("01"));
        // A top-level department's path is just its name, with no leading backslashes.
        QCOMPARE(picked[1].Path, QStringLiteral("总部"));
        QCOMPARE(picked[2].Caption, QStringLiteral("010201-会计组"));
    }

    void pickerWithoutCallbackOnlyMaintains()
    {
        InsertOrganisation();
        bool pickEnabled = true;
        bool menuDropped = false;
        QPoint menuAt, buttonCorner;
        AnswerNextModal([&](QWidget* modal) {
            // Without a callback the pick button is expected to be disabled.
            pickEnabled = FindChild<QPushButton>(modal, "btnPick1")->isEnabled();
            auto* menuButton = FindChild<QPushButton>(modal, "btnMenu1");
            QTest::mouseClick(menuButton, Qt::LeftButton);
            auto* menu = FindChild<TDeptTree>(modal, "TreeView1")->PopupMenu();
            menuDropped = menu->isVisible();
            menuAt = menu->pos();
            buttonCorner = menuButton->mapToGlobal(menuButton->rect().bottomLeft());
            // The popup is closed first, so the close button's click is not taken by the open
            // menu.
            menu->close();
            QTest::mouseClick(FindChild<QPushButton>(modal, "btnClose1"), Qt::LeftButton);
        });
        QCOMPARE(PickDepartment(QString()), int(QDialog::Rejected));
        QVERIFY(!pickEnabled);
        QVERIFY(menuDropped);
        // The menu is expected to drop at the menu button's bottom-left corner; only the x
        // coordinate is compared.
        QCOMPARE(menuAt.x(), buttonCorner.x());
    }

    void dropDownFrame()
    {
        InsertOrganisation();
        QWidget host;
        // A line edit in the host gives focus somewhere to go, so the focus-out close can be
        // tested.
        auto* layout = new QVBoxLayout(&host);
        auto* box = new QLineEdit(&host);
        layout->addWidget(box);
        layout->addStretch();
        host.resize(500, 400);
        auto* frame = new TDeptTreeFra(&host);
        QList<RDept> picked;
        int pickAnswer = 0;
        bool clearAnswer = false;
        int clears = 0;
        frame->OnPick = [&](const RDept& dept) {
            picked << dept;
            return pickAnswer;
        };
        frame->OnClear = [&] {
            ++clears;
            return clearAnswer;
        };
        host.show();
        host.activateWindow();
        // Focus changes are only delivered to an active window.
        QVERIFY(QTest::qWaitForWindowActive(&host));
        TDeptTree* tree = frame->Tree();
        QCOMPARE(frame->size(), QSize(362, 293));

        // "确定" hands over the selected department; only 1 hides the frame.
        frame->show();
        tree->SelectCode(QStringLiteral("0102"));
        // Answer 0 keeps the frame open after the pick.
        QTest::mouseClick(FindChild<QPushButton>(frame, "btnOk1"), Qt::LeftButton);
        QVERIFY(frame->isVisible());
        tree->expandAll();
        // A double click on a department with children is expected to make no pick.
        DoubleClick(tree, tree->FindNode(QStringLiteral("0102"))); // has children: no pick
        QCOMPARE(picked.size(), 1);
        pickAnswer = 1;
        DoubleClick(tree, tree->FindNode(QStringLiteral("0103")));
        QVERIFY(!frame->isVisible());
        QCOMPARE(picked.size(), 2);
        QCOMPARE(picked[0].Path, QStringLiteral("\\\\总部\\财务部"));
        QCOMPARE(picked[1].Caption, QStringLiteral("0103-人事部"));

        // "置空" hides when the owner says so.
        frame->show();
        // OnClear returns false first and then true. Only the true answer hides the frame, and
        // both calls are counted.
        QTest::mouseClick(FindChild<QPushButton>(frame, "btnClear1"), Qt::LeftButton);
        QVERIFY(frame->isVisible());
        clearAnswer = true;
        QTest::mouseClick(FindChild<QPushButton>(frame, "btnClear1"), Qt::LeftButton);
        QVERIFY(!frame->isVisible());
        QCOMPARE(clears, 2);

        frame->show();
        // Cancel hides the frame without calling either callback.
        QTest::mouseClick(FindChild<QPushButton>(frame, "btnCancel1"), Qt::LeftButton);
        QVERIFY(!frame->isVisible());

        // Another control of the window taking the focus closes the drop-down.
        frame->show();
        // Focus inside the frame keeps it open, and focus on the host's line edit closes it
        // without a pick.
        tree->setFocus();
        QVERIFY(frame->isVisible());
        box->setFocus();
        QVERIFY(!frame->isVisible());
        QCOMPARE(picked.size(), 2);
    }

    void imageButtonSwapsPicturesOnHover()
    {
        QPixmap normal(40, 20), hover(40, 20);
        // Distinct fill colours make the shown images tell the two pixmaps apart.
        normal.fill(Qt::gray);
        hover.fill(Qt::blue);
        TqmImgBtn button;
        QVERIFY(button.HoverEnabled());
        QVERIFY(button.NormalPicture().isNull());
        button.SetNormalPicture(normal);
        button.SetHoverPicture(hover);
        button.show();
        auto shown = [&] { return button.pixmap().toImage(); };
        QCOMPARE(shown(), normal.toImage());

        // Enter and leave events are sent directly instead of moving the real cursor; the same
        // objects are reused later.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &enter);
        QCOMPARE(shown(), hover.toImage());
        QApplication::sendEvent(&button, &leave);
        QCOMPARE(shown(), normal.toImage());

        button.SetHoverEnabled(false);
        QApplication::sendEvent(&button, &enter);
        QCOMPARE(shown(), normal.toImage());

        int clicks = 0;
        // Both the button and this connection end with the test, so the captured counter is never
        // used after the test returns.
        connect(&button, &TqmImgBtn::Clicked, this, [&] { ++clicks; });
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clicks, 1);
    }

private:
    QAction* Action(const QString& name) const
    {
        // Actions are found by object name among the popup menu's children.
        auto* action = m_tree->PopupMenu()->findChild<QAction*>(name);
        if (!action)
            qFatal("no action %s", qPrintable(name));
        return action;
    }
    // Lets tests pass plain literals; QLatin1String converts them to QString.
    QAction* Action(const char* name) const { return Action(QLatin1String(name)); }

    std::unique_ptr<TDeptTree> m_tree;
};

// QTEST_MAIN creates the QApplication that these widget tests need.
QTEST_MAIN(TestDeptTree)
#include "tst_depttree.moc"
