/*
 * Tests data-aware edit boxes, drop-downs and the nullable date box, bound either to the criteria
 * object TStaffWhere or to a field of a TQmClientDataSet. TCriteriaPanel builds one window in
 * which every control is bound through SetDataField to the same TStaffWhere, and the tests drive
 * the controls with simulated keys and clicks. They then read the criteria back with Value,
 * calling FlushEdits where pending input must be collected first. The checks show that input is
 * written only on FlushEdits, on leaving a control or on picking from a list, that values set from
 * code flow to the controls without being written back, and that Reset clears both sides. The
 * later tests bind to a table to follow its current row, cap typed length at the field size,
 * survive the destruction of either side of a binding and colour boxes on focus.
 */
#include "data/TCustomWhere.h"
#include "data/TDatabase.h"
#include "data/TQmClientDataSet.h"
#include "data/TQmError.h"
#include "support/ErrorOf.h"
#include "support/TRecordingMessageHandler.h"
#include "ui/forms/TDBComboBox.h"
#include "ui/forms/TDBDateTimeEditEh.h"
#include "ui/forms/TDBEdit.h"
#include "ui/forms/TFocusColour.h"
#include "ui/forms/TqmDateTimePicker.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The criteria of a staff list: texts, a number range, a date range, a kind.
class TStaffWhere : public TCustomWhere
{
public:
    // Seven criteria of five kinds; the trailing Reset leaves every criterion null, which
    // dateBoxWritesNullAndDates relies on when it expects Join1Fld to be null before any click.
    TStaffWhere()
    {
        AddField(TFieldKind::WideString, QStringLiteral("Name"));
        AddField(TFieldKind::Integer, QStringLiteral("Age1Fld"));
        AddField(TFieldKind::Float, QStringLiteral("Pay1Fld"));
        AddField(TFieldKind::Date, QStringLiteral("Birth1Fld"));
        AddField(TFieldKind::WideString, QStringLiteral("City"));
        AddField(TFieldKind::WideString, QStringLiteral("Kind"));
        AddField(TFieldKind::Date, QStringLiteral("Join1Fld"));
        Reset();
    }
    // Overridden to return an empty string; no test here builds conditions against a database,
    // only criterion values are read.
    QString Conditions(const TDatabase&) const override { return QString(); }
};

// A criteria panel: one control per criterion, and a button that keeps the focus at first.
struct TCriteriaPanel
{
    // Declaration order matters: members are initialised in this order, and Add parents each
    // control to window and binds it to where, so both must be constructed before the control
    // members below.
    QWidget window;
    TStaffWhere where;
    TDBEdit* name = Add<TDBEdit>("edtName1", "Name");
    TDBEdit* age = Add<TDBEdit>("edtAge1", "Age1Fld");
    TDBEdit* pay = Add<TDBEdit>("edtPay1", "Pay1Fld");
    TDBEdit* birth = Add<TDBEdit>("edtBirth1", "Birth1Fld");
    TDBComboBox* city = Add<TDBComboBox>("cbCity1", "City");
    TDBComboBox* kind = Add<TDBComboBox>("cbKind1", "Kind");
    TDBDateTimeEditEh* join = Add<TDBDateTimeEditEh>("dtJoin1", "Join1Fld");
    // Created last, so it ends up last in the layout; it holds the first focus so that no bound
    // control starts focused, and giving it focus is how several tests make a control lose focus.
    QPushButton* query = new QPushButton(QStringLiteral("查询"), &window);

    TCriteriaPanel()
    {
        // Only the city box is editable, so text outside its list such as "Tianjin" or "广州" can be
        // typed or shown; the kind box stays a pure list whose first, empty item is its starting
        // value.
        city->setEditable(true);
        city->addItems({QStringLiteral("北京"), QStringLiteral("上海")});
        kind->addItems({QString(), QStringLiteral("正式工"), QStringLiteral("合同工")});
        auto* layout = new QVBoxLayout(&window);
        // Direct children are visited in creation order, which is the member order above, so the
        // layout runs name, age, pay, birth, city, kind, join, query.
        for (QWidget* w : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            layout->addWidget(w);
        // Showing and activating the window lets real focus-in and focus-out events reach the
        // controls, which the write-on-leave and colour tests depend on.
        window.show();
        window.activateWindow();
        query->setFocus();
    }
    // Called from the member initialisers: creates a T parented to window, names it so Find can
    // locate it, and binds it to the named criterion of where.
    template <typename T> T* Add(const char* objectName, const char* field)
    {
        auto* control = new T(&window);
        control->setObjectName(QString::fromLatin1(objectName));
        control->SetDataField(where, QString::fromLatin1(field));
        return control;
    }
    // Returns null when no child has that name or it is not a T.
    template <typename T = QWidget> T* Find(const QString& name) { return window.findChild<T*>(name); }
};

} // namespace

class TestDBCtrls : public QObject
{
    Q_OBJECT
private slots:
    // Typed into a control, then the data set asks for pending input: the field holds the
    // typed value in the field's type, or null for an empty box.
    void typedInputReachesTheField_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("value");
        // An invalid QVariant stands for a null criterion, both as a starting value and as the
        // expected result of an emptied box.
        const QVariant none;
        QTest::newRow("text") << "edtName1"
                              << "Name" << none << "Zhang San" << QVariant(QStringLiteral("Zhang San"));
        QTest::newRow("text cleared is null") << "edtName1"
                                              << "Name" << QVariant(QStringLiteral("王")) << "" << none;
        QTest::newRow("integer") << "edtAge1"
                                 << "Age1Fld" << QVariant(18) << "42" << QVariant(42);
        // The integer box refuses the letter, so typing "4x2" leaves "42" and the field receives
        // the integer 42.
        QTest::newRow("integer box refuses letters") << "edtAge1"
                                                     << "Age1Fld" << none << "4x2" << QVariant(42);
        QTest::newRow("number") << "edtPay1"
                                << "Pay1Fld" << none << "1234.5" << QVariant(1234.5);
        // Month and day without leading zeros are still read as a date; 1980 is a leap year, so 29
        // February is valid.
        QTest::newRow("date as text") << "edtBirth1"
                                      << "Birth1Fld" << none << "1980-2-29" << QVariant(QDate(1980, 2, 29));
        QTest::newRow("drop-down typed") << "cbCity1"
                                         << "City" << QVariant(QStringLiteral("北京")) << "Tianjin"
                                         << QVariant(QStringLiteral("Tianjin"));
    }
    void typedInputReachesTheField()
    {
        QFETCH(QString, control);
        QFETCH(QString, field);
        QFETCH(QVariant, before);
        QFETCH(QString, typed);
        QFETCH(QVariant, value);
        // The starting value is set before typing so the check after typing can prove that typing
        // alone writes nothing; Ctrl+A then Backspace first clears the text that value put in the
        // box, e.g. "王" in the cleared-text row.
        TCriteriaPanel panel;
        panel.where.SetValue(field, before);
        QWidget* box = panel.Find(control);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, typed);
        QCOMPARE(panel.where.Value(field), before); // nothing is written while typing
        // FlushEdits asks the bound controls for their pending input; only after this may the
        // value differ from before.
        panel.where.FlushEdits();
        const QVariant stored = panel.where.Value(field);
        QCOMPARE(stored, value);
        // QVariant equality treats numbers of different types as equal, so this type check is what
        // would catch a double 42.0 stored where the integer 42 is expected.
        QCOMPARE(stored.typeId(), value.typeId());
    }

    // Leaving a control writes its input without being asked.
    void leavingAControlWritesIt()
    {
        TCriteriaPanel panel;
        // Waiting for activation makes sure focus changes are delivered as real focus events.
        QVERIFY(QTest::qWaitForWindowActive(&panel.window));
        panel.name->setFocus();
        QTest::keyClicks(panel.name, "Li");
        // Return both moves focus to the next control in the layout, age, and writes the name
        // field, as the next two checks show.
        QTest::keyClick(panel.name, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), panel.age);
        QCOMPARE(panel.where.Value("Name"), QVariant(QStringLiteral("Li")));
        QTest::keyClicks(panel.age, "30");
        // Moving focus away is the only trigger here; no FlushEdits is called.
        panel.query->setFocus();
        QCOMPARE(panel.where.Value("Age1Fld"), QVariant(30));
    }

    // Key_Down on the non-editable kind box steps from its empty first item to the next one, and
    // each step writes at once, without the box losing focus.
    void pickingFromTheListWritesAtOnce()
    {
        TCriteriaPanel panel;
        panel.kind->setFocus();
        QTest::keyClick(panel.kind, Qt::Key_Down);
        QCOMPARE(panel.where.Value("Kind"), QVariant(QStringLiteral("正式工")));
        QTest::keyClick(panel.kind, Qt::Key_Down);
        QCOMPARE(panel.where.Value("Kind"), QVariant(QStringLiteral("合同工")));
    }

    // The check box switches the value between null and a date: checking it stores today, Key_Down
    // on the year section moves back one year, and unchecking stores null again.
    void dateBoxWritesNullAndDates()
    {
        TCriteriaPanel panel;
        QCOMPARE(panel.where.Value("Join1Fld"), QVariant());
        QTest::mouseClick(panel.join->CheckBox(), Qt::LeftButton);
        QCOMPARE(panel.where.Value("Join1Fld"), QVariant(QDate::currentDate()));
        panel.join->Picker()->setFocus();
        panel.join->Picker()->setCurrentSection(QDateTimeEdit::YearSection);
        QTest::keyClick(panel.join->Picker(), Qt::Key_Down);
        QCOMPARE(panel.where.Value("Join1Fld"), QVariant(QDate::currentDate().addYears(-1)));
        QTest::mouseClick(panel.join->CheckBox(), Qt::LeftButton);
        QCOMPARE(panel.where.Value("Join1Fld"), QVariant());
    }

    // Values set from code show in the controls, and nothing is written back.
    void valuesSetFromCodeAreShown()
    {
        TCriteriaPanel panel;
        // The spies count user-change signals; both must stay at zero, showing that values pushed
        // from code do not come back as edits.
        QSignalSpy joinChanged(panel.join, &TqmNullableDateEdit::ValueChanged);
        QSignalSpy kindActivated(panel.kind, &QComboBox::activated);
        panel.where.SetValue("Name", QStringLiteral("王五"));
        panel.where.SetValue("Age1Fld", 35);
        panel.where.SetValue("Pay1Fld", 1.50);
        panel.where.SetValue("Birth1Fld", QDate(1975, 6, 1));
        // "广州" is not in the city list, yet the editable box shows it as its text.
        panel.where.SetValue("City", QStringLiteral("广州"));
        panel.where.SetValue("Kind", QStringLiteral("合同工"));
        panel.where.SetValue("Join1Fld", QDate(2008, 3, 15));
        QCOMPARE(panel.name->text(), QStringLiteral("王五"));
        QCOMPARE(panel.age->text(), QStringLiteral("35"));
        // 1.50 is shown without the trailing zero, and the date below is shown as yyyy-MM-dd.
        QCOMPARE(panel.pay->text(), QStringLiteral("1.5"));
        QCOMPARE(panel.birth->text(), QStringLiteral("1975-06-01"));
        QCOMPARE(panel.city->currentText(), QStringLiteral("广州"));
        QCOMPARE(panel.kind->currentText(), QStringLiteral("合同工"));
        QVERIFY(panel.join->CheckBox()->isChecked());
        QCOMPARE(panel.join->AsDate(), QVariant(QDate(2008, 3, 15)));
        QCOMPARE(joinChanged.count(), 0);
        QCOMPARE(kindActivated.count(), 0);

        // Controls that were filled from code but not edited give nothing back on FlushEdits, so
        // each value stays exactly as it was set.
        panel.where.FlushEdits(); // unchanged controls leave the values as set
        QCOMPARE(panel.where.Value("Pay1Fld"), QVariant(1.5));
        QCOMPARE(panel.where.Value("City"), QVariant(QStringLiteral("广州")));
        QCOMPARE(panel.where.Value("Join1Fld"), QVariant(QDate(2008, 3, 15)));
    }

    void resetClearsTheControls()
    {
        TCriteriaPanel panel;
        panel.name->setFocus();
        QTest::keyClicks(panel.name, "Zhao");
        // keyClicks sends keys straight to the age box even though the name box has focus.
        QTest::keyClicks(panel.age, "28");
        QTest::mouseClick(panel.join->CheckBox(), Qt::LeftButton);
        panel.kind->setFocus();
        QTest::keyClick(panel.kind, Qt::Key_Down);
        panel.where.FlushEdits();
        QCOMPARE(panel.where.Value("Age1Fld"), QVariant(28));

        panel.where.Reset();
        QCOMPARE(panel.name->text(), QString());
        QCOMPARE(panel.age->text(), QString());
        QCOMPARE(panel.kind->currentText(), QString());
        QVERIFY(!panel.join->CheckBox()->isChecked());
        // Flushing after Reset shows that the now empty controls write null, not the text they
        // held before.
        panel.where.FlushEdits();
        for (const char* field : {"Name", "Age1Fld", "Kind", "Join1Fld"})
            QCOMPARE(panel.where.Value(field), QVariant());
    }

    // Text that does not convert: the operation that asks for the input stops with the
    // message; leaving the box shows it.
    void unconvertibleTextIsReported()
    {
        // Created before the panel so that any message shown while the panel exists is recorded
        // instead of displayed.
        TRecordingMessageHandler messages;
        TCriteriaPanel panel;
        QVERIFY(QTest::qWaitForWindowActive(&panel.window));
        panel.birth->setFocus();
        QTest::keyClicks(panel.birth, "1980-13-01");
        // ErrorOf returns the text of the error raised by FlushEdits: the caller that asked for
        // the input gets the error and no message is shown, as the next check confirms.
        const QString raised = ErrorOf([&] { panel.where.FlushEdits(); });
        QCOMPARE(raised, QStringLiteral("\"1980-13-01\" 不是有效的日期."));
        QVERIFY(messages.Messages().isEmpty());
        // Leaving the box instead shows the same text as a message, and the typed text stays in
        // the box for correction while the field stays null.
        panel.query->setFocus();
        QCOMPARE(messages.Messages().size(), 1);
        QVERIFY(messages.Last().contains(QStringLiteral("\"1980-13-01\" 不是有效的日期.")));
        QCOMPARE(panel.birth->text(), QStringLiteral("1980-13-01"));
        QCOMPARE(panel.where.Value("Birth1Fld"), QVariant());
    }

    // Bound to a table: the control follows the current row, and typing edits that row.
    void followsTheCurrentRowOfATable()
    {
        TQmClientDataSet table;
        table.AddField(TFieldKind::WideString, QStringLiteral("Name"));
        table.CreateDataSet();
        TDataSet& rows = table.DataSet();
        // After the loop the current row is the last appended one, "乙", which is what the control
        // shows once bound.
        for (const char* name : {"甲", "乙"}) {
            rows.Append();
            rows.FieldByName("Name")->SetValue(QString::fromUtf8(name));
            rows.Post();
        }
        QWidget window;
        auto* edit = new TDBEdit(&window);
        auto* other = new QPushButton(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The field is named "name" in lower case yet binds to "Name", so the field lookup ignores
        // case.
        edit->SetDataField(&rows, QStringLiteral("name"));
        QCOMPARE(edit->text(), QStringLiteral("乙"));
        rows.First();
        QCOMPARE(edit->text(), QStringLiteral("甲"));

        edit->setFocus();
        // The typed "1" lands after the existing text, giving "甲1"; leaving the box puts the data
        // set into Edit, and Post then stores the row.
        QTest::keyClicks(edit, "1");
        other->setFocus();
        QCOMPARE(rows.GetState(), TDataSet::State::Edit);
        rows.Post();
        QCOMPARE(rows.Value(0, 0), QVariant(QStringLiteral("甲1")));
        rows.Next();
        QCOMPARE(edit->text(), QStringLiteral("乙"));
        // A value changed from code in the current row (row 1, column 0) shows at once; Append
        // shows the empty new row, and Cancel goes back to the row before.
        rows.SetValue(1, 0, QStringLiteral("丙"));
        QCOMPARE(edit->text(), QStringLiteral("丙"));
        rows.Append();
        QCOMPARE(edit->text(), QString());
        rows.Cancel();
        QCOMPARE(edit->text(), QStringLiteral("丙"));

        // With the data set closed there is no current row, so the box is empty.
        rows.Close();
        QCOMPARE(edit->text(), QString());
    }

    // A text field's size is the most characters its box takes (a drop-down made editable
    // after binding too); a field without a size takes any length.
    void boxesTakeAtMostTheFieldSize_data()
    {
        QTest::addColumn<bool>("dropDown");
        QTest::addColumn<int>("size");
        QTest::newRow("edit box") << false << 30;
        // A size of -1 leaves the field without a size; the expected text below then keeps all 40
        // typed characters.
        QTest::newRow("edit box, field without a size") << false << -1;
        QTest::newRow("drop-down") << true << 4;
    }
    void boxesTakeAtMostTheFieldSize()
    {
        QFETCH(bool, dropDown);
        QFETCH(int, size);
        TQmClientDataSet table;
        table.AddField(TFieldKind::WideString, QStringLiteral("Name"))->SetSize(size);
        table.CreateDataSet();
        QWidget window;
        QWidget* box;
        if (dropDown) {
            auto* combo = new TDBComboBox(&window);
            combo->SetDataField(&table.DataSet(), QStringLiteral("Name"));
            // Made editable only after binding, so the size limit must still reach the line edit
            // created by setEditable.
            combo->setEditable(true);
            box = combo;
        } else {
            auto* edit = new TDBEdit(&window);
            edit->SetDataField(&table.DataSet(), QStringLiteral("Name"));
            box = edit;
        }
        window.show();
        box->setFocus();
        // Forty 'x' are typed: with size 30 the field gets 30, with size 4 it gets 4, and with no
        // size all 40.
        QTest::keyClicks(box, QByteArray(40, 'x').constData());
        table.DataSet().FlushEdits();
        QCOMPARE(table.DataSet().FieldByName(QStringLiteral("Name"))->AsString(),
                 QString(size > 0 ? size : 40, QLatin1Char('x')));
    }

    void bindingOutlivesEitherSide()
    {
        // Both sides are on the heap so that each can be destroyed first in turn.
        auto where = std::make_unique<TStaffWhere>();
        auto edit = std::make_unique<TDBEdit>();
        edit->SetDataField(*where, QStringLiteral("Name"));
        where->SetValue("Name", QStringLiteral("张"));
        where.reset();
        // Destroying the criteria object clears the box's text and unbinds the control, so Field
        // returns null.
        QCOMPARE(edit->text(), QString());
        QVERIFY(!edit->Field());

        TStaffWhere other;
        edit->SetDataField(other, QStringLiteral("Name"));
        // This time the control goes first; later changes and Reset on the criteria object must
        // not reach it.
        edit.reset();
        other.SetValue("Name", QStringLiteral("李")); // no control left to tell
        other.Reset();
        QCOMPARE(other.Value("Name"), QVariant());

        TDBComboBox combo;
        // Binding to a field the object lacks raises an error whose text names the field.
        const QString raised = ErrorOf([&] { combo.SetDataField(other, QStringLiteral("Missing")); });
        QVERIFY(raised.contains(QStringLiteral("Missing")));
    }

    // Read-only boxes keep their colour on entry; others turn aqua and go back to the window colour.
    void focusColours()
    {
        TCriteriaPanel panel;
        QVERIFY(QTest::qWaitForWindowActive(&panel.window));
        // The base colour is read before any control takes focus, so it is the normal window
        // colour.
        const QColor window = panel.name->palette().color(QPalette::Base);
        // The read-only age box must keep the normal colour even while it has focus.
        panel.age->setReadOnly(true);
        panel.name->setFocus();
        QCOMPARE(panel.name->palette().color(QPalette::Base), TFocusColour::Aqua());
        panel.age->setFocus();
        QCOMPARE(panel.name->palette().color(QPalette::Base), window);
        QCOMPARE(panel.age->palette().color(QPalette::Base), window);
        panel.city->setFocus();
        QCOMPARE(panel.city->palette().color(QPalette::Base), TFocusColour::Aqua());
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot as a
// test; the moc include is required because the test class with Q_OBJECT is declared in this
// source file.
QTEST_MAIN(TestDBCtrls)
#include "tst_dbctrls.moc"
