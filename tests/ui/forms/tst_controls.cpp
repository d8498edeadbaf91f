#include "data/TQmError.h"
#include "support/ErrorOf.h"
#include "support/TRecordingMessageHandler.h"
#include "ui/forms/TFocusColour.h"
#include "ui/forms/TqmComboBox.h"
#include "ui/forms/TqmDateTimePicker.h"
#include "ui/forms/TqmEdit.h"
#include "ui/forms/TqmMemo.h"
#include "ui/forms/TqmMenuItem.h"
#include "ui/forms/TqmNullableDateEdit.h"
#include "ui/forms/TqmPopupMenu.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

Q_DECLARE_METATYPE(TEditType)

namespace {

QColor Base(const QWidget* w)
{
    return w->palette().color(QPalette::Base);
}

QStringList Texts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

// A form of entry fields in tab order: edit, drop-down, edit, memo, date picker, and a
// button that holds the focus at first.
struct TEntryForm
{
    QWidget window;
    TqmEdit* edit1 = new TqmEdit(&window);
    TqmComboBox* combo1 = new TqmComboBox(&window);
    TqmEdit* edit2 = new TqmEdit(&window);
    TqmMemo* memo1 = new TqmMemo(&window);
    TqmDateTimePicker* picker1 = new TqmDateTimePicker(&window);
    QPushButton* button1 = new QPushButton(QStringLiteral("确定"), &window);

    TEntryForm()
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{edit1, combo1, edit2, memo1, picker1, button1})
            layout->addWidget(w);
        edit1->setObjectName(QStringLiteral("edit1"));
        combo1->setObjectName(QStringLiteral("combo1"));
        edit2->setObjectName(QStringLiteral("edit2"));
        memo1->setObjectName(QStringLiteral("memo1"));
        picker1->setObjectName(QStringLiteral("picker1"));
        combo1->setEditable(true);
        combo1->addItems({QStringLiteral("Beijing"), QStringLiteral("Beihai")});
        combo1->clearEditText();
        window.show();
        window.activateWindow();
        button1->setFocus();
    }
    template <typename T = QWidget> T* Find(const QString& name) { return window.findChild<T*>(name); }
};

} // namespace

class TestControls : public QObject
{
    Q_OBJECT
private slots:
    // Texts read through the typed accessors of TqmEdit.
    void editReadsText_data()
    {
        QTest::addColumn<QString>("accessor");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("error");
        QTest::newRow("double empty") << "AsDouble"
                                      << "" << QVariant(0.0) << "";
        QTest::newRow("double") << "AsDouble"
                                << "12.5" << QVariant(12.5) << "";
        QTest::newRow("double bad") << "AsDouble"
                                    << "12a" << QVariant() << "\"12a\" 不是有效的数字.";
        QTest::newRow("integer empty") << "AsInteger"
                                       << "" << QVariant(0) << "";
        QTest::newRow("integer") << "AsInteger"
                                 << "042" << QVariant(42) << "";
        QTest::newRow("integer bad") << "AsInteger"
                                     << "4.2" << QVariant() << "\"4.2\" 不是有效的整数.";
        QTest::newRow("date empty") << "AsDate"
                                    << "" << QVariant() << "";
        QTest::newRow("date") << "AsDate"
                              << "2008-03-15" << QVariant(QDate(2008, 3, 15)) << "";
        QTest::newRow("date short") << "AsDate"
                                    << "2008-3-5" << QVariant(QDate(2008, 3, 5)) << "";
        QTest::newRow("date bad") << "AsDate"
                                  << "2008-13-01" << QVariant() << "\"2008-13-01\" 不是有效的日期.";
        QTest::newRow("variant empty") << "AsVariant"
                                       << "" << QVariant() << "";
        QTest::newRow("variant") << "AsVariant"
                                 << "7.25" << QVariant(7.25) << "";
        QTest::newRow("variant bad") << "AsVariant"
                                     << "7,25" << QVariant() << "\"7,25\" 不是有效的数字.";
    }
    void editReadsText()
    {
        QFETCH(QString, accessor);
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        QFETCH(QString, error);
        TqmEdit edit;
        edit.setText(text);
        QVariant read;
        const QString raised = ErrorOf([&] {
            if (accessor == "AsDouble")
                read = edit.AsDouble();
            else if (accessor == "AsInteger")
                read = edit.AsInteger();
            else if (accessor == "AsDate")
                read = edit.AsDate();
            else
                read = edit.AsVariant();
        });
        QCOMPARE(raised, error);
        QCOMPARE(read, value);
        QCOMPARE(read.typeId(), value.typeId());
    }

    // Values written through the typed accessors, and what the box then reads.
    void editWritesValue_data()
    {
        QTest::addColumn<QString>("accessor");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("double 0 empties") << "AsDouble" << QVariant(0.0) << ""
                                          << "";
        QTest::newRow("double shortest") << "AsDouble" << QVariant(0.1 + 0.2) << "0.30000000000000004"
                                         << "";
        QTest::newRow("double large") << "AsDouble" << QVariant(1e20) << "100000000000000000000"
                                      << "";
        QTest::newRow("integer 0 empties") << "AsInteger" << QVariant(0) << ""
                                           << "";
        QTest::newRow("integer negative") << "AsInteger" << QVariant(-7) << "-7"
                                          << "";
        QTest::newRow("date null empties") << "AsDate" << QVariant() << ""
                                           << "";
        QTest::newRow("date") << "AsDate" << QVariant(QDate(2008, 3, 15)) << "2008-03-15"
                              << "";
        QTest::newRow("date-time") << "AsDate" << QVariant(QDateTime(QDate(2008, 3, 15), QTime(9, 30))) << "2008-03-15"
                                   << "";
        QTest::newRow("date no date") << "AsDate" << QVariant("soon") << ""
                                      << "\"soon\" 不是有效的日期.";
        QTest::newRow("variant null empties") << "AsVariant" << QVariant() << ""
                                              << "";
        QTest::newRow("variant 0 stays") << "AsVariant" << QVariant(0.0) << "0"
                                         << "";
        QTest::newRow("variant") << "AsVariant" << QVariant(2.5) << "2.5"
                                 << "";
    }
    void editWritesValue()
    {
        QFETCH(QString, accessor);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QFETCH(QString, error);
        TqmEdit edit;
        const QString raised = ErrorOf([&] {
            if (accessor == "AsDouble")
                edit.SetAsDouble(value.toDouble());
            else if (accessor == "AsInteger")
                edit.SetAsInteger(value.toInt());
            else if (accessor == "AsDate")
                edit.SetAsDate(value);
            else
                edit.SetAsVariant(value);
        });
        QCOMPARE(raised, error);
        QCOMPARE(edit.text(), text);
        if (!error.isEmpty())
            return;
        if (accessor == "AsDouble")
            QCOMPARE(edit.AsDouble(), value.toDouble());
        else if (accessor == "AsInteger")
            QCOMPARE(edit.AsInteger(), value.toInt());
        else if (accessor == "AsDate")
            QCOMPARE(edit.AsDate(), value.isNull() ? QVariant() : QVariant(value.toDate()));
        else
            QCOMPARE(edit.AsVariant(), value);
    }

    // Characters typed into a box of each edit type.
    void editFiltersKeys_data()
    {
        QTest::addColumn<TEditType>("type");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("number: second point refused") << etNumber << "12" << false << ".."
                                                      << "12.";
        QTest::newRow("number: point first refused") << etNumber << "" << false << ".5"
                                                     << "5";
        QTest::newRow("number: second leading zero refused") << etNumber << "0" << false << "0"
                                                             << "0";
        QTest::newRow("number: zero after point") << etNumber << "0" << false << ".0"
                                                  << "0.0";
        QTest::newRow("number: letters and signs refused") << etNumber << "" << false << "1a2-3,4+"
                                                           << "1234";
        QTest::newRow("number: typing over a selection") << etNumber << "1.5" << true << "7.2"
                                                         << "7.2";
        QTest::newRow("integer: digits only") << etInteger << "" << false << "12.5x-"
                                              << "125";
        QTest::newRow("free: every key") << etFree << "" << false << "a.-1 b"
                                         << "a.-1 b";
    }
    void editFiltersKeys()
    {
        QFETCH(TEditType, type);
        QFETCH(QString, before);
        QFETCH(bool, selectAll);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        TEntryForm form;
        auto* edit = form.Find<TqmEdit>("edit1");
        edit->SetEditType(type);
        edit->setFocus();
        edit->setText(before);
        if (selectAll)
            edit->selectAll();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), after);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), after.chopped(after.isEmpty() ? 0 : 1));
    }

    void numberBoxChecksPastedText_data()
    {
        QTest::addColumn<TEditType>("type");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        QTest::newRow("number") << etNumber << "3.25"
                                << "3.25";
        QTest::newRow("number with letters") << etNumber << "3.25abc"
                                             << "";
        QTest::newRow("number with two points") << etNumber << "3.2.5"
                                                << "";
        QTest::newRow("integer with point") << etInteger << "3.25"
                                            << "";
        QTest::newRow("free") << etFree << "3.25abc"
                              << "3.25abc";
    }
    void numberBoxChecksPastedText()
    {
        QFETCH(TEditType, type);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        TEntryForm form;
        auto* edit = form.Find<TqmEdit>("edit1");
        edit->SetEditType(type);
        edit->setFocus();
        QApplication::clipboard()->setText(clipboard);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), after);
    }

    // Enter moves to the next field from edit boxes and drop-downs, Shift+Enter back;
    // a memo keeps Enter as a line break, an edit box without TabOnEnter keeps the focus.
    void enterMovesFocus_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("tabOnEnter");
        QTest::addColumn<QString>("to");
        QTest::newRow("edit Return") << "edit1" << int(Qt::Key_Return) << false << true << "combo1";
        QTest::newRow("drop-down keypad Enter") << "combo1" << int(Qt::Key_Enter) << false << true << "edit2";
        QTest::newRow("edit Shift+Return") << "edit2" << int(Qt::Key_Return) << true << true << "combo1";
        QTest::newRow("drop-down Shift+Return") << "combo1" << int(Qt::Key_Return) << true << true << "edit1";
        QTest::newRow("edit without TabOnEnter") << "edit1" << int(Qt::Key_Return) << false << false << "edit1";
        QTest::newRow("memo") << "memo1" << int(Qt::Key_Return) << false << true << "memo1";
    }
    void enterMovesFocus()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(bool, shift);
        QFETCH(bool, tabOnEnter);
        QFETCH(QString, to);
        TEntryForm form;
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        form.Find<TqmEdit>("edit1")->SetTabOnEnter(tabOnEnter);
        QWidget* start = form.Find(from);
        start->setFocus();
        QTest::keyClick(start, Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        QCOMPARE(form.memo1->toPlainText(), from == "memo1" ? QStringLiteral("\n") : QString());
        QCOMPARE(form.combo1->count(), 2); // Enter never adds the typed text to the list
    }

    // Every entry control shows its entry colour while focused and its own colour after.
    void focusColours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QColor>("entry");
        const QColor aqua(0, 255, 255);
        QTest::newRow("edit") << "edit1" << false << aqua;
        QTest::newRow("read-only edit") << "edit1" << true << aqua;
        QTest::newRow("drop-down") << "combo1" << false << aqua;
        QTest::newRow("memo") << "memo1" << false << aqua;
        QTest::newRow("read-only memo") << "memo1" << true << QColor(255, 255, 0);
        QTest::newRow("date picker") << "picker1" << false << aqua;
    }
    void focusColours()
    {
        QFETCH(QString, name);
        QFETCH(bool, readOnly);
        QFETCH(QColor, entry);
        TEntryForm form;
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        QWidget* field = form.Find(name);
        field->setProperty("readOnly", readOnly);
        const QColor before = Base(field);
        QVERIFY(before != entry);
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(Base(field), entry);
        form.button1->setFocus();
        QCOMPARE(Base(field), before);
    }

    void editRestoresItsOwnColour()
    {
        TEntryForm form;
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        QPalette own = form.edit1->palette();
        own.setColor(QPalette::Base, QColor(250, 240, 230));
        form.edit1->setPalette(own);
        form.edit1->SetColorOnEnter(QColor(255, 0, 255));
        form.edit1->setFocus();
        QCOMPARE(Base(form.edit1), QColor(255, 0, 255));
        QTest::keyClick(form.edit1, Qt::Key_Return);
        QCOMPARE(Base(form.edit1), QColor(250, 240, 230));
    }

    void dropDownDoesNotComplete()
    {
        TEntryForm form;
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        form.combo1->setFocus();
        QTest::keyClicks(form.combo1, "Bei");
        QCOMPARE(form.combo1->currentText(), QStringLiteral("Bei"));
    }

    void pickerKeepsTimeAndShowsDate()
    {
        TqmDateTimePicker picker;
        QCOMPARE(picker.AsDate(), QVariant(QDate::currentDate()));
        picker.SetAsDateTime(QDateTime(QDate(2008, 3, 15), QTime(10, 20, 30)));
        QCOMPARE(picker.text(), QStringLiteral("2008-03-15"));
        QCOMPARE(picker.AsDate(), QVariant(QDate(2008, 3, 15)));
        QCOMPARE(picker.AsTime(), QVariant(QTime(10, 20, 30)));
        QCOMPARE(picker.AsDateTime(), QVariant(QDateTime(QDate(2008, 3, 15), QTime(10, 20, 30))));
        picker.SetAsDate(QVariant()); // no check box: null shows the current date
        QCOMPARE(picker.AsDate(), QVariant(QDate::currentDate()));
        picker.SetAsDate(QStringLiteral("2008-3-5"));
        QCOMPARE(picker.AsDate(), QVariant(QDate(2008, 3, 5)));
        QCOMPARE(ErrorOf([&] { picker.SetAsDate(QStringLiteral("tomorrow")); }),
                 QStringLiteral("\"tomorrow\" 不是有效的日期."));
        QCOMPARE(picker.AsDate(), QVariant(QDate(2008, 3, 5)));
    }

    // A date typed into the box: whole (any separator or none) from a whole selection, or
    // into the section the user is in; sections not typed keep their value, a kept day ends
    // with a shorter month; an impossible date is refused with a message and the old value.
    void pickerTakesTypedDate_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("section"); // all, year, month, day
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("stored");
        QTest::addColumn<QString>("message");
        const QDate start(2026, 3, 17);
        QTest::newRow("dashes") << start << "all"
                                << "1990-03-07" << QDate(1990, 3, 7) << "";
        QTest::newRow("slashes") << start << "all"
                                 << "1990/3/7" << QDate(1990, 3, 7) << "";
        QTest::newRow("dots, then Enter") << start << "all"
                                          << "1990.3.1\n"
                                          << QDate(1990, 3, 1) << "";
        QTest::newRow("digits only") << start << "all"
                                     << "19900307" << QDate(1990, 3, 7) << "";
        QTest::newRow("year and month") << start << "all"
                                        << "1990-11\n"
                                        << QDate(1990, 11, 17) << "";
        QTest::newRow("year section") << start << "year"
                                      << "2027\n"
                                      << QDate(2027, 3, 17) << "";
        QTest::newRow("year keeps the month's last day") << QDate(2024, 2, 29) << "year"
                                                         << "2027\n"
                                                         << QDate(2027, 2, 28) << "";
        QTest::newRow("month section") << start << "month"
                                       << "12\n"
                                       << QDate(2026, 12, 17) << "";
        QTest::newRow("month, then the day") << start << "month"
                                             << "507" << QDate(2026, 5, 7) << "";
        QTest::newRow("day section") << start << "day"
                                     << "5\n"
                                     << QDate(2026, 3, 5) << "";
        QTest::newRow("backspace") << start << "all"
                                   << "1991\b\b\b\b\b1990-03-07" << QDate(1990, 3, 7) << "";
        QTest::newRow("30 February") << start << "all"
                                     << "1990-02-30" << start << "\r\n\"1990-02-30\" 不是有效的日期.\t";
        QTest::newRow("month 13") << start << "all"
                                  << "1990-13\n"
                                  << start << "\r\n\"1990-13-17\" 不是有效的日期.\t";
        QTest::newRow("two-digit year") << start << "all"
                                        << "90\n"
                                        << start << "\r\n\"90-3-17\" 不是有效的日期.\t";
    }
    void pickerTakesTypedDate()
    {
        QFETCH(QDate, start);
        QFETCH(QString, section);
        QFETCH(QString, typed);
        QFETCH(QDate, stored);
        QFETCH(QString, message);
        TRecordingMessageHandler messages;
        QWidget window;
        auto* picker = new TqmDateTimePicker(&window);
        auto* other = new TqmEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(picker);
        layout->addWidget(other);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        picker->SetAsDate(QDateTime(start, QTime(9, 30)));
        picker->setFocus();
        if (section == QLatin1String("all"))
            picker->findChild<QLineEdit*>()->selectAll();
        else
            picker->setSelectedSection(section == QLatin1String("year")    ? QDateTimeEdit::YearSection
                                       : section == QLatin1String("month") ? QDateTimeEdit::MonthSection
                                                                           : QDateTimeEdit::DaySection);
        for (const QChar c : typed) {
            if (c == QLatin1Char('\n'))
                QTest::keyClick(picker, Qt::Key_Return);
            else if (c == QLatin1Char('\b'))
                QTest::keyClick(picker, Qt::Key_Backspace);
            else
                QTest::keyClick(picker, c.toLatin1());
        }
        QCOMPARE(picker->AsDate(), QVariant(stored));
        QCOMPARE(picker->AsTime(), QVariant(QTime(9, 30))); // the time of day stays
        QCOMPARE(picker->text(), stored.toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(messages.Messages().join(QLatin1Char('|')), message);
        QVERIFY(picker->TypedText().isEmpty());
    }

    // A pasted date is read as a typed one; other pasted text is left to the box.
    void pickerTakesPastedDate_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QDate>("stored");
        const QDate start(2026, 3, 17);
        QTest::newRow("slashes") << "1990/3/7" << QDate(1990, 3, 7);
        QTest::newRow("Chinese") << "1990年3月7日" << QDate(1990, 3, 7);
        QTest::newRow("digits") << " 19900307 " << QDate(1990, 3, 7);
        QTest::newRow("not a date") << "明天" << start;
        QTest::newRow("impossible") << "1990-02-30" << start;
    }
    void pickerTakesPastedDate()
    {
        QFETCH(QString, pasted);
        QFETCH(QDate, stored);
        TRecordingMessageHandler messages;
        TqmDateTimePicker picker;
        picker.show();
        picker.SetAsDate(QDate(2026, 3, 17));
        picker.setFocus();
        QApplication::clipboard()->setText(pasted);
        QTest::keySequence(&picker, QKeySequence::Paste);
        QCOMPARE(picker.AsDate(), QVariant(stored));
        QCOMPARE(picker.text(), stored.toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(messages.Messages().size(), pasted == QLatin1String("1990-02-30") ? 1 : 0);
    }

    // A date being typed is taken when the focus leaves; a cleared nullable box is checked
    // by a typed date even when it is the date the box held.
    void typedDateTakenOnLeaving()
    {
        QWidget window;
        auto* box = new TqmNullableDateEdit(&window);
        auto* other = new TqmEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->SetAsDate(QVariant());
        const QDate held = box->Picker()->date();
        QSignalSpy changed(box, &TqmNullableDateEdit::ValueChanged);
        box->Picker()->setFocus();
        box->Picker()->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(box->Picker(), held.toString(QStringLiteral("yyyyMM")));
        QCOMPARE(box->Picker()->TypedText(), held.toString(QStringLiteral("yyyy-MM-")));
        other->setFocus();
        QVERIFY(box->CheckBox()->isChecked());
        QCOMPARE(box->AsDate(), QVariant(held));
        QCOMPARE(changed.count(), 1);
    }

    // The calendar speaks the default locale, starts weeks on Monday, and its year and month
    // boxes turn it to any month at once.
    void calendarChoosesYearAndMonth()
    {
        TqmDateTimePicker picker;
        picker.SetAsDate(QDate(2026, 3, 17));
        QCalendarWidget* calendar = picker.calendarWidget();
        QCOMPARE(calendar->firstDayOfWeek(), Qt::Monday);
        QVERIFY(!calendar->isNavigationBarVisible());
        auto* year = calendar->findChild<QSpinBox*>(QStringLiteral("CalendarYear1"));
        auto* month = calendar->findChild<QComboBox*>(QStringLiteral("CalendarMonth1"));
        QVERIFY(year && month);
        QCOMPARE(year->value(), 2026);
        QCOMPARE(month->currentIndex(), 2);
        year->setValue(1990);
        month->setCurrentIndex(10);
        QCOMPARE(calendar->yearShown(), 1990);
        QCOMPARE(calendar->monthShown(), 11);
        QTest::mouseClick(calendar->findChild<QToolButton*>(QStringLiteral("CalendarNext1")), Qt::LeftButton);
        QCOMPARE(year->value(), 1990);
        QCOMPARE(month->currentIndex(), 11);
        QTest::mouseClick(calendar->findChild<QToolButton*>(QStringLiteral("CalendarNext1")), Qt::LeftButton);
        QCOMPARE(year->value(), 1991);
        QCOMPARE(month->currentIndex(), 0);
    }

    // Written from code: null clears the check box and reads null through every accessor on
    // the button-face colour; a date checks it on the window colour. No change is signalled.
    void nullableDateWrittenFromCode()
    {
        TqmNullableDateEdit box;
        QSignalSpy changed(&box, &TqmNullableDateEdit::ValueChanged);
        const QPalette system = QApplication::palette(box.Picker());
        QVERIFY(!box.CheckBox()->isChecked());
        QCOMPARE(box.AsDate(), QVariant());
        QCOMPARE(Base(box.Picker()), system.color(QPalette::Button));

        box.SetAsDate(QDateTime(QDate(2008, 3, 15), QTime(8, 0)));
        QVERIFY(box.CheckBox()->isChecked());
        QCOMPARE(box.AsDate(), QVariant(QDate(2008, 3, 15)));
        QCOMPARE(box.AsTime(), QVariant(QTime(8, 0)));
        QCOMPARE(box.AsDateTime(), QVariant(QDateTime(QDate(2008, 3, 15), QTime(8, 0))));
        QCOMPARE(Base(box.Picker()), system.color(QPalette::Base));

        box.SetAsDate(QVariant());
        QVERIFY(!box.CheckBox()->isChecked());
        QCOMPARE(box.AsDate(), QVariant());
        QCOMPARE(box.AsTime(), QVariant());
        QCOMPARE(box.AsDateTime(), QVariant());
        QCOMPARE(Base(box.Picker()), system.color(QPalette::Button));
        QCOMPARE(changed.count(), 0);
    }

    void nullableDateChangedByUser()
    {
        QWidget window;
        auto* box = new TqmNullableDateEdit(&window);
        auto* other = new TqmEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy changed(box, &TqmNullableDateEdit::ValueChanged);
        const auto textShown = [box] {
            return box->Picker()->findChild<QLineEdit*>()->palette().color(QPalette::Text).alpha() > 0;
        };
        other->setFocus();
        box->SetAsDate(QDate(2008, 3, 15));
        QVERIFY(textShown());
        box->SetAsDate(QVariant());
        QVERIFY(!textShown()); // a cleared box looks empty, not like the previous record's date

        // Changing the date of a cleared box starts from the date it held and checks it.
        box->Picker()->setFocus();
        QVERIFY(textShown());
        QTest::keyClick(box->Picker(), Qt::Key_Up);
        QVERIFY(box->CheckBox()->isChecked());
        QCOMPARE(box->AsDate(), QVariant(QDate(2009, 3, 15)));
        QCOMPARE(changed.count(), 1);
        // While the picker has the focus it stays aqua; leaving shows the window colour.
        QCOMPARE(Base(box->Picker()), TFocusColour::Aqua());
        other->setFocus();
        QCOMPARE(Base(box->Picker()), QApplication::palette(box->Picker()).color(QPalette::Base));

        QTest::mouseClick(box->CheckBox(), Qt::LeftButton);
        QCOMPARE(box->AsDate(), QVariant());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(Base(box->Picker()), QApplication::palette(box->Picker()).color(QPalette::Button));
        QVERIFY(!textShown());
    }

    void popupMenuBuiltFromActions()
    {
        TqmPopupMenu menu;
        QAction edit(QStringLiteral("修改"));
        QAction remove(QStringLiteral("删除"));
        QAction columns(QStringLiteral("显示列"));
        int clicked = 0;
        menu.AddMenuItem(QStringLiteral("刷新"), false, [&] { ++clicked; });
        menu.AddMenuItem(QStringLiteral("新建"), true, [&] { clicked += 10; });
        menu.AddActionItem(&edit, 1);
        menu.AddActionItem(&remove);
        menu.InsertSeparator(2);
        menu.InsertSeparator();
        auto* view = new TqmMenuItem(QStringLiteral("视图(&V)"), &menu);
        view->AddAction(&columns);
        view->AddSeparator();
        menu.addMenu(view);
        menu.AddActionItem(&edit, 0, view);
        QCOMPARE(Texts(&menu), QStringList({"新建", "修改", "-", "刷新", "删除", "-", "视图(&V)"}));
        QCOMPARE(Texts(view), QStringList({"修改", "显示列", "-"}));

        menu.actions().at(0)->trigger();
        menu.actions().at(3)->trigger();
        QCOMPARE(clicked, 11);
        edit.setText(QStringLiteral("编辑"));
        QCOMPARE(menu.actions().at(1)->text(), QStringLiteral("编辑"));

        QPointer<QAction> ownItem = menu.actions().at(0);
        QPointer<TqmMenuItem> ownSubMenu = view;
        menu.ClearItems();
        QVERIFY(menu.actions().isEmpty());
        QVERIFY(ownItem.isNull());
        QVERIFY(ownSubMenu.isNull());
        QCOMPARE(edit.text(), QStringLiteral("编辑")); // actions of others survive
        QCOMPARE(remove.text(), QStringLiteral("删除"));
    }
};

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
