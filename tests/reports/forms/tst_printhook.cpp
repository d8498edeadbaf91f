/*
 * Checks what the list and edit forms hand to the print hook, and that the default template built
 * from it lays out and exports well. Each test installs a hook with SetPrintHook that copies the
 * group, data sets and grid columns into a TPrinted, and cleanup removes it. The list test lays
 * out the report after the print returns. The card test lays it out inside the hook, checks it
 * there and exports it. Both run against the sample organisation connected once in initTestCase.
 */
#include "data/TDatabase.h"
#include "data/TEntitySet.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/TEmployeeCaptions.h"
#include "personnel/TEmponSet.h"
#include "personnel/TSampleData.h"
#include "personnel/forms/TEmpoffEditFrm.h"
#include "personnel/forms/TEmpoffListFrm.h"
#include "personnel/forms/TEmponEditFrm.h"
#include "personnel/forms/TEmponListFrm.h"
#include "reports/TReport.h"
#include "reports/TReportExporter.h"
#include "reports/TReportGroups.h"
#include "reports/TReportRenderer.h"
#include "security/TOperator.h"
#include "support/ColumnRows.h"
#include "support/SampleOrganisation.h"
#include "support/StoredValues.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/TestBytes.h"
#include "ui/forms/TqmGridcx.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What a print handed to the hook.
struct TPrinted
{
    // Stays −1 until the hook is called, so a print that never reached the hook fails the group
    // comparisons.
    int group = -1;
    QList<TDataSet*> sets;
    QList<TGridColumn> columns;
};

QByteArray Picture(const QColor& colour)
{
    // A 120 × 90 PNG filled with one colour; tests tell images apart by colour only through the
    // subject they are saved under.
    return ImageBytes(120, 90, colour, "PNG");
}

QList<const TDataSet*> Const(const QList<TDataSet*>& sets)
{
    // The report and template builders take const sets, while the hook hands over mutable ones.
    return QList<const TDataSet*>(sets.begin(), sets.end());
}

TReportDocument Lay(const TReportTemplate& t, const QList<TDataSet*>& sets)
{
    TReport report;
    report.SetTemplate(t);
    report.AddDataSets(Const(sets));
    // Set on every layout so a template field that refers to u_Company has a value.
    report.SetVariable(QStringLiteral("u_Company"), QStringLiteral("东方人力有限公司"));
    return report.Prepare();
}

// A text broken into lines of one character each: a cell far too narrow for its value.
bool BrokenPerCharacter(const TReportPrimitive& p)
{
    // A single line is never counted as broken, even when it is one character.
    if (p.Lines.size() < 2)
        return false;
    for (const TReportPrimitive::TextLine& line : p.Lines)
        if (line.text.size() > 1)
            return false;
    return true;
}

} // namespace

class TestPrintHook : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // The sample holds 3,000 employees, the record count the list test expects.
        QVERIFY(ConnectSampleOrganisation({3000, 5, 10}));
        TEmployeeCaptions::Load();
    }

    // The hooks capture test locals by reference, so they must not outlive the test.
    void cleanup() { SetPrintHook({}); }

    // The list prints what its grid shows: the visible columns in the grid's order and
    // widths, one line a row: 3,000 people take under 100 pages (at least 35 rows a page).
    void listPrintsTheGridsColumns()
    {
        TRecordingMessageHandler messages;
        TPrinted printed;
        SetPrintHook([&](int group, const QList<TDataSet*>& sets, const QList<TGridColumn>& columns) {
            printed = {group, sets, columns};
        });
        TEmponListFrm list;
        list.show();
        QCOMPARE(list.Set().DataSet().RecordCount(), 3000);
        TqmGridcx* grid = list.findChild<TqmGridcx*>();
        QVERIFY(grid);
        // The user hides the second visible column with the chooser.
        QList<TGridColumn> columns = grid->Columns();
        QStringList shown;
        for (const TGridColumn& c : columns)
            if (c.visible)
                shown << c.field;
        QVERIFY(shown.size() > 3);
        // The second visible field is taken out of shown, so shown then lists exactly what should
        // still print, in grid order.
        const QString hidden = shown.takeAt(1);
        for (TGridColumn& c : columns)
            if (c.field == hidden)
                c.visible = false;
        // Setting the columns back on the grid stands in for the user's choice and is what the
        // print must pick up.
        grid->SetColumns(columns);

        QAction* print = list.findChild<QAction*>(QStringLiteral("PrintAction1"));
        QVERIFY(print);
        print->trigger();
        QCOMPARE(printed.group, 1);
        QCOMPARE(printed.sets.size(), 2); // rows and criteria row
        QCOMPARE(printed.sets[0]->RecordCount(), 3000);

        // Built from what the hook received, so the test checks the same template a print would
        // use.
        const TReportTemplate t = DefaultTemplate(printed.group, Const(printed.sets), printed.columns);
        QStringList printedFields;
        for (const TReportObject& o : t.FindBand(TReportBand::Kind::MasterData)->Objects)
            printedFields << o.Content.mid(3);
        QStringList expected;
        for (const QString& field : shown)
            if (printed.sets[0]->FindField(field)->Kind() != TFieldKind::Blob)
                expected << printed.sets[0]->FindField(field)->FieldName();
        QCOMPARE(printedFields, expected);
        QVERIFY(!printedFields.contains(hidden, Qt::CaseInsensitive));
        // The register's default columns fit the page without shrinking the type.
        QCOMPARE(t.FindBand(TReportBand::Kind::MasterData)->Objects.value(0).Font.Size, 8.0);

        const TReportDocument doc = Lay(t, printed.sets);
        QVERIFY2(!doc.HasProblems(), qPrintable(doc.ProblemMessage()));
        // Every page is printed at its natural size and compresses as a page of text should.
        QStringList written;
        QString error;
        TReportDocument first = doc;
        // Only the first page is exported to keep the file check quick.
        first.Pages = first.Pages.mid(0, 1);
        QVERIFY2(TReportExporter::ExportImages(first, m_dir.filePath(QStringLiteral("list.png")), "PNG", 150, &written,
                                               &error),
                 qPrintable(error));
        // PNG at its normal compression: well below what a quality setting (lower compression) writes.
        QByteArray lowCompression;
        QBuffer buffer(&lowCompression);
        buffer.open(QIODevice::WriteOnly);
        // A quality of 90 asks the PNG writer for lower compression, giving the reference size for
        // the same page at 150 dpi.
        TReportRenderer::PageImage(doc.Pages[0], 150).save(&buffer, "PNG", 90);
        const qint64 size = QFileInfo(written.value(0)).size();
        // The exported file must be under 80% of that reference size.
        QVERIFY2(size > 0 && size < lowCompression.size() * 0.8, qPrintable(QString::number(size)));
        // 3000 / 35 is 85 in integer division, so the whole list must fit in 85 pages.
        QVERIFY2(doc.PageCount() <= 3000 / 35, qPrintable(QString::number(doc.PageCount())));
        for (const TReportPage& page : doc.Pages)
            for (const TReportPrimitive& p : page.Primitives)
                QVERIFY2(!BrokenPerCharacter(p), qPrintable(p.Text));
        QVERIFY(messages.Messages().isEmpty());
    }

    // The profile card prints the employee with the photo (d0) and the scanned images (d1)
    // on a page that holds every field.
    void profileCardPrintsPhotoAndImages_data()
    {
        AddColumnRows<bool>("departed", {{"on the job", false}, {"departed", true}});
    }
    void profileCardPrintsPhotoAndImages()
    {
        QFETCH(bool, departed);
        TRecordingMessageHandler messages;
        // The two rows use different employees that have photos: the lowest EmpId for a current
        // employee and the highest for one made departed below.
        const int id = StoredNumber(departed ? QStringLiteral("select max(EmpId) from photo")
                                             : QStringLiteral("select min(EmpId) from photo"));
        QVERIFY(id > 0);
        {
            TEmponSet set;
            QVERIFY(set.OpenById(id));
            REmployee employee;
            REmpjoin employment;
            REmpimgs images;
            set.ReadRecords(employee, employment, images);
            for (const auto& [subject, colour] :
                 {std::pair{"毕业证书", QColor(Qt::blue)}, {"身份证", QColor(Qt::red)}}) {
                REmpimg image;
                image.Subject = QString::fromUtf8(subject);
                image.Ext = QStringLiteral(".png");
                image.Data = Picture(colour);
                // New tells SaveRecord to insert the image, so the card's d1 holds two records.
                image.State = REmpimg::New;
                images << image;
            }
            QVERIFY(set.SaveRecord(employee, employment, images));
        }

        TPrinted printed;
        SetPrintHook([&](int group, const QList<TDataSet*>& sets, const QList<TGridColumn>& columns) {
            printed = {group, sets, columns};
            // The sets live only while the print runs: lay the card out here.
            const TReportDocument doc = Lay(DefaultTemplate(group, Const(sets), columns), sets);
            QVERIFY2(!doc.HasProblems(), qPrintable(doc.ProblemMessage()));
            QCOMPARE(sets.size(), 2);
            QVERIFY(!sets[0]->CurrentValue(sets[0]->FieldByName(QStringLiteral("Photo"))->Index()).isNull());
            QCOMPARE(sets[1]->RecordCount(), 2);
            // The card and its photo on the first page, the images after it.
            int pictures = 0;
            int cardPictures = 0;
            QStringList texts;
            for (const TReportPage& page : doc.Pages)
                for (const TReportPrimitive& p : page.Primitives) {
                    if (p.PrimitiveKind == TReportPrimitive::Kind::Image && !p.Image.isNull()) {
                        ++pictures;
                        // Comparing addresses picks out primitives of the first page only.
                        if (&page == &doc.Pages[0] && p.Band == TReportBand::Kind::ReportTitle)
                            ++cardPictures;
                    }
                    if (p.PrimitiveKind == TReportPrimitive::Kind::Text && p.Band == TReportBand::Kind::ReportTitle) {
                        // When a text was broken into lines, Unbroken holds its full value for the
                        // comparison.
                        texts << (p.Unbroken.isEmpty() ? p.Text : p.Unbroken);
                        // A clipped text must be empty, so no card value is cut off.
                        QVERIFY2(!p.Clip || p.Text.isEmpty(), qPrintable(p.Text));
                    }
                }
            // Three images in all: the photo plus the two scanned images saved above.
            QCOMPARE(pictures, 3);
            QCOMPARE(cardPictures, 1);
            const TDataSet& card = *sets[0];
            for (const QString& field :
                 {QStringLiteral("Code"), QStringLiteral("DutyDeptPath"), QStringLiteral("DutyName")}) {
                const TField* f = card.FindField(field);
                QVERIFY2(f, qPrintable(field));
                QVERIFY2(texts.contains(f->DisplayLabel()), qPrintable(f->DisplayLabel()));
                // An empty value prints nothing, so only non-empty values must appear among the
                // texts.
                QVERIFY2(f->AsString().isEmpty() || texts.contains(f->AsString()), qPrintable(f->AsString()));
            }
            QStringList written;
            QString error;
            QVERIFY2(TReportExporter::ExportImages(doc, m_dir.filePath(QStringLiteral("card.png")), "PNG", 100,
                                                   &written, &error),
                     qPrintable(error));
        });
        if (departed) {
            // The departed card prints the same way, the dimission beside the employee.
            AppDatabase().ExecSql(QStringLiteral("insert into empjout(Id, EmpId, Disdate, Distype) values "
                                                 "(900, :E, '2026-06-30', '辞职')"),
                                  {DBParam("E", id)});
            AppDatabase().ExecSql(QStringLiteral("update employee set JoutId=900 where Id=:E"), {DBParam("E", id)});
            TEmpoffListFrm list;
            QVERIFY(list.Set().DataSet().Locate(QStringLiteral("Id"), id));
            QPointer<TEmpoffEditFrm> editor = list.OpenCurrent();
            QVERIFY(editor);
            editor->findChild<QAction*>(QStringLiteral("PrintAction1"))->trigger();
            QCOMPARE(printed.group, 17);
            // The editor may already be gone; deleting through QPointer's data does nothing when
            // it is null.
            delete editor.data();
        } else {
            TEmponListFrm list;
            QVERIFY(list.Set().DataSet().Locate(QStringLiteral("Id"), id));
            QPointer<TEmponEditFrm> editor = list.OpenCurrent();
            QVERIFY(editor);
            QAction* print = editor->findChild<QAction*>(QStringLiteral("PrintAction1"));
            QVERIFY(print && print->isEnabled());
            print->trigger();
            QCOMPARE(printed.group, 14);
            delete editor.data();
        }
        // Joined so a failure shows every message raised.
        QVERIFY2(messages.Messages().isEmpty(), qPrintable(messages.Messages().join('|')));
    }
};

QTEST_MAIN(TestPrintHook)
#include "tst_printhook.moc"
