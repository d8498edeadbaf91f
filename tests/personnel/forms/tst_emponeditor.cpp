/*
 * Runs Qt Test cases for the employee profile editor, driving TEmponEditFrm through its toolbar
 * actions against a sample organisation database and checking both the widgets and the stored
 * rows. init installs the recording navigation host and connects the sample data before each case.
 * cleanup deletes every MDI sub-window directly and drains deferred deletes, so a case does not
 * inherit windows from the one before it. Most cases open the editor from a TEmponListFrm module
 * window and queue answers on a TRecordingMessageHandler before triggering an action that asks a
 * question. They then compare the recorded messages with what StoredText reads back from the
 * database.
 */
#include "data/TDatabase.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/TEmployeeCaptions.h"
#include "personnel/TEmponSet.h"
#include "personnel/TSampleData.h"
#include "personnel/forms/TEmpimagesFra.h"
#include "personnel/forms/TEmponEditFrm.h"
#include "personnel/forms/TEmponListFrm.h"
#include "security/TOperator.h"
#include "support/ColumnRows.h"
#include "support/SampleOrganisation.h"
#include "support/StoredValues.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/forms/TModalAnswer.h"
#include "support/forms/TRecordingNavHost.h"
#include "support/forms/TTyping.h"
#include "ui/forms/TExportActions.h"
#include "ui/forms/TNavHost.h"
#include "ui/forms/TqmImageBox.h"
#include "ui/forms/TqmNullableDateEdit.h"
#include "ui/forms/TqmPhoto.h"
#include "ui/forms/TqmPopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDateTimeEdit>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Finds the named line edit under parent and fails the current case with that name if it is
// absent. It then focuses and clears the edit and types the text through TypeText, so the editor
// sees user input rather than a programmatic setText.
void Type(QWidget* parent, const QString& name, const QString& text)
{
    auto* edit = parent->findChild<QLineEdit*>(name);
    QVERIFY2(edit, qPrintable(name));
    edit->setFocus();
    edit->clear();
    TypeText(edit, text);
}

// Runs pending events, then delivers DeferredDelete events explicitly, so widgets released with
// deleteLater are really destroyed before a caller checks a QPointer or the sub-window list.
void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Each private slot is one test case, wrapped by init and cleanup. m_host is a member, so the same
// host object serves every case.
class TestEmponEditor : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        SetNavHost(&m_host);
        // The sample organisation must connect before any case runs; a failed connection stops the
        // case here.
        QVERIFY(ConnectSampleOrganisation({12, 4, 0}));
        TEmployeeCaptions::Load();
    }

    void cleanup()
    {
        // Without the close questions of edited windows.
        qDeleteAll(m_host.area.subWindowList());
        Settle();
        // Unsets the global host only after Settle, so windows destroyed during the drain still
        // find the host installed.
        SetNavHost(nullptr);
    }

    void educationCaption()
    {
        // Collects the text of every label on a fresh editor. The education caption must appear in
        // its correct wording and not in the wording that differs in its last character.
        TEmponEditFrm editor;
        QStringList captions;
        for (QLabel* label : editor.findChildren<QLabel*>())
            captions << label->text();
        QVERIFY(captions.contains(QStringLiteral("文化程度")));
        QVERIFY(!captions.contains(QStringLiteral("文化程序")));
    }

    // 新建 shows an empty 身高 and no birthday, not the previous profile's; stepping shows
    // each person's own department path.
    void newAndSteppedProfilesShowTheirOwnValues()
    {
        TEmponEditFrm editor;
        REmployee e;
        REmpjoin j;
        REmpimgs i;
        QVERIFY(TEmponSet::FetchEmployee(0, 1, i, j, e));
        // Gives the fetched record a stature and a birthday, so the New action below has values it
        // must clear.
        e.Stature = 172;
        e.Birthday = QDate(1980, 5, 6);
        editor.LoadRecords(e, j, i);
        auto* stature = editor.findChild<QLineEdit*>(QStringLiteral("edtStature1"));
        auto* birthday = editor.findChild<TqmNullableDateEdit*>(QStringLiteral("dtBirthday1"));
        // The nullable date edit keeps a QDateTimeEdit named Picker; its text is checked for the
        // birthday's year.
        auto* picker = birthday->findChild<QDateTimeEdit*>(QStringLiteral("Picker"));
        QCOMPARE(stature->text(), QStringLiteral("172"));
        QVERIFY(picker->text().contains(QStringLiteral("1980")));

        editor.ToolAction(QStringLiteral("NewAction1"))->trigger();
        QVERIFY(stature->text().isEmpty());
        QVERIFY(birthday->AsDate().isNull());
        // ... and the box looks empty rather than greying the previous person's birthday.
        QCOMPARE(picker->findChild<QLineEdit*>()->palette().color(QPalette::Text).alpha(), 0);

        // Each person of the register shows the path of their own department.
        editor.ToolAction(QStringLiteral("CancelAction1"))->trigger();
        j.DutyDeptPath = QStringLiteral("上一个人的部门"); // what a reused record may still carry
        // The reloaded record carries a stale DutyDeptPath. Because the check compares against
        // PathOf(DutyDeptId), the shown path must be derived from the department id and not from
        // the record's path field.
        editor.LoadRecords(e, j, i);
        auto* dept = editor.findChild<QLineEdit*>(QStringLiteral("edtDept1"));
        // Checks happen before each Next, so the loaded record and the two records after it are
        // compared. The third Next is triggered but not checked.
        for (int step = 0; step < 3; ++step) {
            QCOMPARE(dept->text(), Departments().PathOf(editor.Employment().DutyDeptId));
            editor.ToolAction(QStringLiteral("NextAction1"))->trigger();
        }
    }

    // A 档案号 another person holds is saved only after the user agrees; No keeps the editor as typed.
    void fileNumberOfAnotherPersonAsksFirst_data()
    {
        // Two rows: one answers No and one answers Yes to the duplicate-number question.
        AddColumnRows<bool>("agree", {{"no keeps it unsaved", false}, {"yes saves it", true}});
    }
    void fileNumberOfAnotherPersonAsksFirst()
    {
        QFETCH(bool, agree);
        TRecordingMessageHandler messages;
        auto* list = ShowModuleWindow<TEmponListFrm>();
        TDataSet& rows = list->Set().DataSet();
        // Row 0 supplies the holder's name and code; row 1 is the person being edited. The
        // person's stored code must differ from the holder's, or no question would arise.
        rows.SetRecNo(0);
        const QString holder = rows.FieldByName(QStringLiteral("Name"))->AsString();
        const QString code = rows.FieldByName(QStringLiteral("Code"))->AsString();
        rows.SetRecNo(1);
        const int id = list->Set().CurrentId();
        const QString before = StoredText(QStringLiteral("select Code from empjoin where EmpId=%1").arg(id));
        QVERIFY(before != code);
        TEmponEditFrm* editor = list->OpenCurrent();
        Type(editor, QStringLiteral("edtCode1"), code);
        // The answer is queued before Save because the question is shown during the save and the
        // handler answers it from its queue.
        messages.QueueAnswer(agree);
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QCOMPARE(messages.Messages().value(0), QStringLiteral("档案号 %1 已被 %2 使用, 仍要保存吗?").arg(code, holder));
        QCOMPARE(StoredText(QStringLiteral("select Code from empjoin where EmpId=%1").arg(id)), agree ? code : before);
        // On No the editor stays modified and keeps the typed code, so the change is neither saved
        // nor lost.
        QCOMPARE(editor->Modified(), !agree);
        QCOMPARE(editor->findChild<QLineEdit*>(QStringLiteral("edtCode1"))->text(), code);

        // The person's own number, and an unused one, save without a question.
        messages.Clear();
        // An unused code saves with no message at all.
        Type(editor, QStringLiteral("edtCode1"), QStringLiteral("NEW-1"));
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QVERIFY2(messages.Messages().isEmpty(), qPrintable(messages.Messages().join('|')));
        QCOMPARE(StoredText(QStringLiteral("select Code from empjoin where EmpId=%1").arg(id)),
                 QStringLiteral("NEW-1"));
        // The code field now holds the person's own stored number. Saving another field must not
        // ask about it, so a person's own number never counts as held by someone else.
        Type(editor, QStringLiteral("edtTel1"), QStringLiteral("13911112222"));
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QVERIFY2(messages.Messages().isEmpty(), qPrintable(messages.Messages().join('|')));
        QVERIFY(!editor->Modified());
    }

    // A 15-digit 身份证号 typed into the profile is stored, and shown, in its 18-character form.
    void fifteenDigitIdentityNumberStoredInFull()
    {
        TRecordingMessageHandler messages;
        auto* list = ShowModuleWindow<TEmponListFrm>();
        list->Set().DataSet().SetRecNo(3);
        const int id = list->Set().CurrentId();
        const QString full = StoredText(QStringLiteral("select IdCode from employee where Id=%1").arg(id));
        // Precondition: record 3 stores an 18-character identity number with the century digits
        // "19" at positions 6 and 7.
        QVERIFY(full.size() == 18 && full.mid(6, 2) == QLatin1String("19"));
        TEmponEditFrm* editor = list->OpenCurrent();
        // Types characters 0–5 and 8–16 of the stored number, 6 + 9 = 15, dropping the century
        // digits and the final character. The save must reinstate both to match the stored
        // 18-character value.
        Type(editor, QStringLiteral("edtIdCode1"), full.left(6) + full.mid(8, 9));
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QVERIFY2(messages.Messages().isEmpty(), qPrintable(messages.Messages().join('|')));
        QCOMPARE(StoredText(QStringLiteral("select IdCode from employee where Id=%1").arg(id)), full);
        QCOMPARE(editor->findChild<QLineEdit*>(QStringLiteral("edtIdCode1"))->text(), full);
        QVERIFY(!editor->Modified());
    }

    // Deleting a profile another workstation deleted first says once that 删除 failed.
    void deleteOfAPersonGoneMeanwhileSaysSoOnce()
    {
        TRecordingMessageHandler messages;
        auto* list = ShowModuleWindow<TEmponListFrm>();
        list->Set().DataSet().SetRecNo(1);
        QPointer<TEmponEditFrm> editor = list->OpenCurrent();
        // Removes the row with plain SQL behind the open editor, standing for another
        // workstation's delete.
        AppDatabase().ExecSql(QStringLiteral("delete from employee where Id=%1").arg(editor->Employee().Id));
        // Yes answers the delete confirmation, which is the first of the two expected messages.
        messages.QueueAnswer(true);
        editor->ToolAction(QStringLiteral("DeleteAction1"))->trigger();
        QCOMPARE(messages.Messages().size(), 2); // the question, then one failure
        QCOMPARE(messages.Last(), QStringLiteral("\r\n删除失败, 该职员可能已被其他用户删除.\t"));
    }

    // The person was removed elsewhere: 保存 says so plainly, and giving the changes up closes the editor with
    // its navigation entry instead of leaving an empty "新职员" window behind.
    void discardAfterSaveFoundNoRow()
    {
        TRecordingMessageHandler messages;
        auto* list = ShowModuleWindow<TEmponListFrm>();
        list->Set().DataSet().SetRecNo(2);
        QPointer<TEmponEditFrm> editor = list->OpenCurrent();
        const QString name = editor->Employee().Name;
        // Opening the editor adds exactly one navigation entry, titled with the person's name.
        QCOMPARE(m_host.entries.size(), 1);
        QCOMPARE(m_host.entries[0].second, name);
        // Another workstation removes the person; the list is refreshed and no longer holds them.
        TEmponSet::DeleteEmployee(editor->Employee());
        list->ToolAction(QStringLiteral("RefreshAction1"))->trigger();
        // Editing the telephone makes the editor modified, so Save reaches the database and finds
        // no row.
        Type(editor, QStringLiteral("edtTel1"), QStringLiteral("13800000000"));
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QCOMPARE(messages.Messages(), QStringList{QStringLiteral("\r\n该记录已被其他用户删除\t")});
        // After the failed save the editor keeps its changes and its title, rather than turning
        // into a new-employee window.
        QVERIFY(editor->Modified());
        QCOMPARE(editor->windowTitle(), name);

        // Yes answers the question about giving up the changes on Cancel.
        messages.QueueAnswer(true);
        editor->ToolAction(QStringLiteral("CancelAction1"))->trigger();
        // Cancel closes the editor through deferred deletion, so events are drained before the
        // window checks.
        Settle();
        // No window is left without its entry: every sub-window but the list's has one.
        for (QMdiSubWindow* sub : m_host.area.subWindowList()) {
            if (sub->widget() == list)
                continue;
            bool listed = false;
            for (const auto& e : m_host.entries)
                listed = listed || e.first == sub->widget();
            QVERIFY2(listed, qPrintable(sub->windowTitle()));
        }
        // The editor is destroyed, its entry removed, and only the list window remains.
        QVERIFY(editor.isNull());
        QVERIFY(m_host.entries.isEmpty());
        QCOMPARE(m_host.area.subWindowList().size(), 1);
    }

    // Another user saved the person while this editor had them open: 保存 writes nothing, keeps what was
    // typed, and on request shows what is stored now beside it.
    void saveAfterAnotherUsersSaveShowsStoredValues()
    {
        TRecordingMessageHandler messages;
        auto* list = ShowModuleWindow<TEmponListFrm>();
        list->Set().DataSet().SetRecNo(1);
        TEmponEditFrm* editor = list->OpenCurrent();
        const int id = editor->Employee().Id;
        // A second connection with the same connection string acts as another user. Its update
        // changes Tel and raises RowVer, counting a NULL version as 0, so the version the editor
        // loaded no longer matches.
        TDatabase other;
        QVERIFY(other.Connect(AppDatabase().ConnectionString()));
        other.ExecSql(QStringLiteral("update employee set Tel='66668888', RowVer=coalesce(RowVer,0)+1 where Id=:Id"),
                      {DBParam("Id", id)});
        Type(editor, QStringLiteral("edtTel1"), QStringLiteral("13911112222"));
        // Yes asks to see the stored values beside the typed ones.
        messages.QueueAnswer(true);
        QStringList shown;
        // Reads columns 1 and 2 of each grid row as "typed|stored", as the expected pair below
        // shows. If the grid is missing, the loop reads nothing and the later check fails instead
        // of crashing.
        AnswerNextModal([&shown](QWidget* modal) {
            const auto* grid = modal->findChild<QTableWidget*>(QStringLiteral("gridStoredValues"));
            for (int r = 0; grid && r < grid->rowCount(); ++r)
                shown << grid->item(r, 1)->text() + QLatin1Char('|') + grid->item(r, 2)->text();
            modal->close();
        });
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QVERIFY(messages.Messages().value(0).contains(QStringLiteral("该记录已被其他用户修改")));
        QVERIFY2(shown.contains(QStringLiteral("13911112222|66668888")), qPrintable(shown.join(QLatin1Char(','))));
        QCOMPARE(StoredText(QStringLiteral("select Tel from employee where Id=%1").arg(id)),
                 QStringLiteral("66668888"));
        QVERIFY(editor->Modified());
        QCOMPARE(editor->findChild<QLineEdit*>(QStringLiteral("edtTel1"))->text(), QStringLiteral("13911112222"));
    }

    // 打开 on the images page replaces a stored image from a file: the same image (its key) with the new
    // picture and its type.
    void imageReplacedFromFile()
    {
        TRecordingMessageHandler messages;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("新图.png"));
        // The new picture is an 8×6 green PNG, while the stored one is a 4×4 red JPG, so both the
        // type and the bytes change on replacement.
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QVERIFY(picture.save(file));
        auto* list = ShowModuleWindow<TEmponListFrm>();
        list->Set().DataSet().SetRecNo(0);
        const int id = list->Set().CurrentId();
        QImage old(4, 4, QImage::Format_RGB32);
        old.fill(Qt::red);
        QByteArray oldBytes;
        QBuffer buffer(&oldBytes);
        old.save(&buffer, "JPG");
        // Seeds one image row with a fixed key and a subject; the subject must survive the
        // replacement.
        AppDatabase().ExecSql(QStringLiteral("insert into empimages(Id, EmpId, Subject, Ext, Photo) values "
                                             "(500, :EmpId, '证书', '.jpg', :Photo)"),
                              {DBParam("EmpId", id)}, {TxDBParameter{QStringLiteral("Photo"), oldBytes}});
        TEmponEditFrm* editor = list->OpenCurrent();
        auto* images = editor->findChild<TEmpimagesFra*>();
        QCOMPARE(images->ImageBox()->Tiles().size(), 1);
        // A tile's popup in reading order: 打开 first, 删除 last, each group apart.
        QStringList items;
        for (const QAction* item : images->ImageBox()->TileMenu()->actions())
            items << (item->isSeparator() ? QStringLiteral("-") : item->text());
        QCOMPARE(items, (QStringList{QStringLiteral("打开"), QStringLiteral("-"), QStringLiteral("添加"),
                                     QStringLiteral("重命名"), QStringLiteral("输出"), QStringLiteral("-"),
                                     QStringLiteral("删除")}));
        // Clicking the only tile selects it, so the Open button acts on that image.
        QTest::mouseClick(images->ImageBox()->Tiles()[0], Qt::LeftButton);
        // The file chooser is stubbed to return the PNG path and is reset after the click, so
        // later cases get the default chooser.
        SetOpenFileChooser([&file](QWidget*, const QString&) { return file; });
        // Inside the image dialog, Load pulls in the chosen file and OK accepts it.
        AnswerNextModal([](QWidget* modal) {
            modal->findChild<QAction*>(QStringLiteral("LoadAction1"))->trigger();
            modal->findChild<QAction*>(QStringLiteral("OkAction1"))->trigger();
        });
        QTest::mouseClick(images->findChild<QPushButton*>(QStringLiteral("btnOpen1")), Qt::LeftButton);
        SetOpenFileChooser({});
        QVERIFY(editor->Modified());
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QVERIFY2(!editor->Modified(), qPrintable(messages.Messages().join('|')));
        // Reads the whole table without a filter, so the checks below also prove there is exactly
        // one image row.
        QSqlQuery stored = AppDatabase().OpenQuery(QStringLiteral("select Ext, Photo, Subject from empimages"));
        QVERIFY(stored.next());
        QCOMPARE(stored.value(0).toString(), QStringLiteral(".png"));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(stored.value(1).toByteArray(), written.readAll());
        QCOMPARE(stored.value(2).toString(), QStringLiteral("证书"));
        QVERIFY(!stored.next()); // replaced, not added
    }

private:
    // Recording navigation host: area is the MDI area holding the windows, and entries pairs each
    // registered widget with its title.
    TRecordingNavHost m_host;
};

// QTEST_MAIN creates the application and runs each private slot. The moc include is needed because
// this Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(TestEmponEditor)
#include "tst_emponeditor.moc"
