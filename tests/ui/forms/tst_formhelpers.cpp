// The shared pieces of the edit windows and pickers: the captioned grid with its column
// lengths, the record binding and the picker's answer.
#include "data/SchemaDef.h"
#include "data/TQmError.h"
#include "data/TTextLimits.h"
#include "support/TMemoryTable.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TPickerFrm.h"
#include "ui/forms/TRecordBinding.h"
#include "ui/forms/TqmComboBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Record type the binding copies to and from. Signed and Due are QVariant so that a cleared date
// can come back as null. Count is an int, so its edit's text has to be converted both ways.
struct RSample
{
    QString Name;
    QString Kind;
    QString Code;
    QVariant Signed;
    QVariant Due;
    int Count = 0;
};

// A picker over two rows whose callback answers the test's answer.
class TAnsweringPicker : public TPickerFrm
{
public:
    // Build runs in the constructor, so the picker's controls exist before the test calls show and
    // looks up btnOk1. canPick is passed on as Build's third argument; the test expects the OK
    // button to be enabled exactly when it is true.
    TAnsweringPicker(TDataSet& rows, bool canPick, int answer)
        : TPickerFrm({QStringLiteral("AnsweringPickFrm"), QStringLiteral("查找"), 0}), m_answer(answer)
    {
        Build(nullptr, rows, canPick);
    }
    // Counts the calls to HandOver. A click on 确定 that never reaches the callback, as with no rows
    // or no callback, leaves it at 0.
    int handedOver = 0;

protected:
    // Returns the test's answer unchanged. Per the data rows, a non-zero answer such as 7 closes
    // the picker with that result, while 0 leaves it open.
    int HandOver() override
    {
        ++handedOver;
        return m_answer;
    }

private:
    int m_answer;
};

} // namespace

class TestFormHelpers : public QObject
{
    Q_OBJECT
private slots:
    // Captions take the even columns and controls the odd ones. With perRow 2 and "nnn", controls
    // land at (0,1), (0,3), then wrap to (1,1). A wide control starts a fresh row and spans
    // 2*perRow-1 columns: 3 for perRow 2, 5 for perRow 3, 1 for perRow 1.
    void gridPlacesCaptionsAndControls_data()
    {
        QTest::addColumn<int>("perRow");
        QTest::addColumn<QString>("controls"); // n: narrow, w: wide, /: next row
        QTest::addColumn<QString>("places");   // row,column,span of each control
        QTest::addRow("two a row") << 2 << "nnn"
                                   << "0,1,1 0,3,1 1,1,1";
        QTest::addRow("wide ends the row") << 2 << "nwn"
                                           << "0,1,1 1,1,3 2,1,1";
        QTest::addRow("three a row, wide first") << 3 << "wnnnn"
                                                 << "0,1,5 1,1,1 1,3,1 1,5,1 2,1,1";
        // NextRow on a row that is still empty does not skip a row. In "n/n//n" the first '/'
        // moves to row 1, and after the second n the "//" reach only row 2.
        QTest::addRow("next row") << 3 << "n/n//n"
                                  << "0,1,1 1,1,1 2,1,1";
        QTest::addRow("one a row") << 1 << "nwn"
                                   << "0,1,1 1,1,1 2,1,1";
    }
    // Captions stand left of their controls, buddies of them; a wide control takes a row.
    void gridPlacesCaptionsAndControls()
    {
        QFETCH(int, perRow);
        QFETCH(QString, controls);
        QFETCH(QString, places);
        QWidget area;
        TFormGrid grid(&area, perRow);
        QStringList found;
        for (QChar c : controls) {
            if (c == u'/') {
                grid.NextRow();
                continue;
            }
            // The caption and object name are numbered with found.size() before this control's
            // entry is appended, so control k gets 标题k and edtk. qPrintable is used because Line
            // takes an 8-bit name.
            TqmEdit* edit = grid.Add(QStringLiteral("标题%1").arg(found.size()),
                                     grid.Line(qPrintable(QStringLiteral("edt%1").arg(found.size()))), c == u'w');
            auto* layout = static_cast<QGridLayout*>(area.layout());
            int row, column, rows, span;
            // Reads back the row, column and column span the layout actually gave the control.
            layout->getItemPosition(layout->indexOf(edit), &row, &column, &rows, &span);
            found << QStringLiteral("%1,%2,%3").arg(row).arg(column).arg(span);
            // The caption is expected in the same row, immediately left of the control.
            auto* caption = qobject_cast<QLabel*>(layout->itemAtPosition(row, column - 1)->widget());
            QVERIFY(caption);
            // found.size() - 1 because this control's position was already appended on the line
            // above.
            QCOMPARE(caption->text(), QStringLiteral("标题%1").arg(found.size() - 1));
            QCOMPARE(caption->buddy(), edit);
        }
        QCOMPARE(found.join(u' '), places);
    }

    // Boxes made with a column take as many characters as it holds; without a table, or
    // for a column the table lacks, they take any length.
    void gridLimitsTextsToTheirColumns()
    {
        // Schema with Name limited to 12 characters and Kind to 4. Id is the key and is not bound
        // here.
        const QList<TTableDef> tables{SchemaDef::table(
            "samples", {SchemaDef::key("Id"), SchemaDef::text("Name", 12), SchemaDef::text("Kind", 4)}, {"Id"})};
        // The limits come from a global table list. It is cleared again at the end because tables
        // is a local that dies with this test.
        TTextLimits::SetTables(&tables);
        QWidget area;
        // Limits apply only to a grid told its table name; they are looked up per column in
        // "samples".
        TFormGrid grid(&area, 2, QStringLiteral("samples"));
        QCOMPARE(grid.Text("edtName1", "Name")->maxLength(), 12);
        QCOMPARE(grid.Choice("cbKind1", {QStringLiteral("甲")}, "Kind")->lineEdit()->maxLength(), 4);
        // A column the table does not define gets no limit.
        QCOMPARE(grid.Text("edtOther1", "Other")->maxLength(), kNoMaxLength);
        QWidget other;
        TFormGrid plain(&other, 2);
        // Without a table name even Name, which the schema limits to 12, is unlimited.
        QCOMPARE(plain.Text("edtName2", "Name")->maxLength(), kNoMaxLength);
        TTextLimits::SetTables(nullptr);
    }

    // A caption is a stored text (the user names the fields under 字段定义): markup in it
    // shows as typed, never as a link or a picture.
    void gridCaptionsShowAsTyped()
    {
        QWidget area;
        TFormGrid grid(&area);
        const QString caption = QStringLiteral("<a href=file:/tmp/x><img src=/tmp/x.png>备注</a>");
        grid.Add(caption, new QLineEdit(&area));
        const QList<QLabel*> labels = area.findChildren<QLabel*>();
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0]->text(), caption);
        // The label is in plain-text mode, so the <a> and <img> tags stay literal text rather than
        // becoming a link and a picture.
        QCOMPARE(labels[0]->textFormat(), Qt::PlainText);
    }

    // Bound members go to the controls and back; shown ones never come back, trimmed ones
    // come back without blanks, a cleared date as null.
    void bindingCopiesRecordAndControls()
    {
        QWidget area;
        TFormGrid grid(&area);
        TqmEdit* name = grid.Line("edtName1");
        TqmComboBox* kind = grid.Choice("cbKind1", {QStringLiteral("甲"), QStringLiteral("乙")});
        TqmEdit* code = grid.Line("edtCode1", 0, true);
        TqmNullableDateEdit* signedOn = grid.NullableDate("dtSigned1");
        TqmDateTimePicker* due = grid.Date("dtDue1");
        TqmEdit* count = grid.Line("edtCount1");
        TRecordBinding<RSample> binding;
        binding.Bind(name, &RSample::Name);
        // Kind is trimmed on the way back; Name, bound with Bind, keeps its blanks.
        binding.BindTrimmed(kind, &RSample::Kind);
        // Show copies Code into its control only; ToRecord must leave the record's Code alone.
        binding.Show(code, &RSample::Code);
        binding.Bind(signedOn, &RSample::Signed);
        binding.Bind(due, &RSample::Due);
        binding.Bind(count, &RSample::Count);

        // Count starts at 0 to check that zero is shown as "0" rather than left blank.
        RSample stored{QStringLiteral("张三"), QStringLiteral("乙"), QStringLiteral("A01"),
                       QDate(2024, 3, 1),      QDate(2025, 3, 1),    0};
        binding.ToControls(stored);
        QCOMPARE(name->text(), QStringLiteral("张三"));
        QCOMPARE(kind->currentText(), QStringLiteral("乙"));
        QCOMPARE(code->text(), QStringLiteral("A01"));
        QCOMPARE(signedOn->AsDate(), QVariant(QDate(2024, 3, 1)));
        QCOMPARE(due->date(), QDate(2025, 3, 1));
        QCOMPARE(count->text(), QStringLiteral("0"));

        name->setText(QStringLiteral(" 李四 "));
        kind->setCurrentText(QStringLiteral(" 丙 "));
        code->setText(QStringLiteral("B02"));
        signedOn->SetAsDate(QVariant());
        due->SetAsDate(QDate(2026, 1, 2));
        // The integer conversion accepts surrounding blanks: " 7 " becomes 7.
        count->setText(QStringLiteral(" 7 "));
        // A copy of stored, so an unchanged Code ("A01" rather than "B02") proves Show never
        // writes back.
        RSample typed = stored;
        binding.ToRecord(typed);
        QCOMPARE(typed.Name, QStringLiteral(" 李四 "));
        QCOMPARE(typed.Kind, QStringLiteral("丙"));
        QCOMPARE(typed.Code, QStringLiteral("A01"));
        QVERIFY(typed.Signed.isNull());
        QCOMPARE(typed.Due, QVariant(QDate(2026, 1, 2)));
        QCOMPARE(typed.Count, 7);

        // An emptied count box converts to 0 rather than failing.
        count->clear();
        binding.ToRecord(typed);
        QCOMPARE(typed.Count, 0);
        // Text that is not a number makes ToRecord throw TQmError instead of storing a guess.
        count->setText(QStringLiteral("七"));
        QVERIFY_THROWS_EXCEPTION(TQmError, binding.ToRecord(typed));
    }

    void pickerHandsOverTheCurrentRow_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("canPick");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("handedOver");
        QTest::addColumn<bool>("closed");
        QTest::addRow("accepted") << 2 << true << int(QDialog::Accepted) << 1 << true;
        QTest::addRow("another result") << 2 << true << 7 << 1 << true;
        QTest::addRow("0 keeps it open") << 2 << true << 0 << 1 << false;
        QTest::addRow("no rows") << 0 << true << int(QDialog::Accepted) << 0 << false;
        QTest::addRow("no callback") << 2 << false << int(QDialog::Accepted) << 0 << false;
    }
    // 确定 hands the current row over; a non-zero answer closes the picker with it.
    void pickerHandsOverTheCurrentRow()
    {
        QFETCH(int, rows);
        QFETCH(bool, canPick);
        QFETCH(int, answer);
        QFETCH(int, handedOver);
        QFETCH(bool, closed);
        TMemoryTable table;
        table.Field(TFieldKind::WideString, QStringLiteral("Name"));
        for (int i = 0; i < rows; ++i)
            table.Row({QStringLiteral("行%1").arg(i)});
        // With rows == 0 no Row call is made, so the data set is created explicitly to give the
        // picker an open set with no records.
        if (rows == 0)
            table.Set().CreateDataSet(); // open and empty
        TAnsweringPicker picker(table.Set(), canPick, answer);
        picker.show();
        auto* ok = picker.findChild<QPushButton*>(QStringLiteral("btnOk1"));
        // The OK button's enabled state follows canPick. With no rows it is still enabled, yet
        // clicking hands nothing over.
        QCOMPARE(ok->isEnabled(), canPick);
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(picker.handedOver, handedOver);
        QCOMPARE(picker.isVisible(), !closed);
        // The dialog result is the callback's answer itself, for example 7, not just Accepted.
        if (closed)
            QCOMPARE(picker.result(), answer);
    }
};

QTEST_MAIN(TestFormHelpers)
#include "tst_formhelpers.moc"
