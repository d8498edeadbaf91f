/*
 * Tests the grid layout text, a series of lines such as "Name=True80" that give each column's
 * visibility and width. Serialize writes that text, BuildSortText forms an order fragment, Apply
 * reads the text back onto freshly built columns, and Load/Save keep one text per numeric
 * identifier in the database. The helpers Built and Describe make column lists and render them as
 * strings, so one QCOMPARE checks order, visibility and width together. Each apply case also
 * passes a clamp flag, and the rows show how that flag changes the handling of positions past the
 * last column.
 */
#include "data/TDatabase.h"
#include "data/TGridLayout.h"
#include "support/TTestDatabase.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Every built column gets width 64 and the given visibility, so any other width in a result must
// have come from the applied text.
QList<TGridColumn> Built(const QStringList& fields, bool visible)
{
    QList<TGridColumn> out;
    for (const QString& f : fields)
        out.append({f, f + QStringLiteral("标题"), visible, 64});
    return out;
}

// Renders each column as "field:v|h:width" in list order, for example "A:v:64 B:h:80". The caption
// is left out, so captions never affect a comparison.
QString Describe(const QList<TGridColumn>& columns)
{
    QStringList parts;
    for (const TGridColumn& c : columns)
        parts << QStringLiteral("%1:%2:%3")
                     .arg(c.field, c.visible ? QStringLiteral("v") : QStringLiteral("h"))
                     .arg(c.width);
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestGridLayout : public QObject
{
    Q_OBJECT
private slots:
    void serialize()
    {
        QList<TGridColumn> columns{
            {"Name", "姓名", true, 80}, {"Code", "档案号", false, 64}, {"Name", "姓名", false, 30}};
        // A second column of the same field replaces the first one's line.
        QCOMPARE(TGridLayout::Serialize(columns), QStringLiteral("Name=False30\r\nCode=False64\r\n"));
        // An empty column list serializes to an empty string.
        QCOMPARE(TGridLayout::Serialize({}), QString());
    }

    void sortText_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<bool>>("descending");
        QTest::addColumn<QString>("text");
        // The expected texts join names with ", " and follow a descending name with " DESC "
        // including its trailing space, so a descending first column gives "B DESC , A".
        QTest::newRow("none") << QStringList{} << QList<bool>{} << "";
        QTest::newRow("A ascending") << QStringList{"A"} << QList<bool>{false} << "A";
        QTest::newRow("A ascending, B descending") << QStringList{"A", "B"} << QList<bool>{false, true} << "A, B DESC ";
        QTest::newRow("B descending, A ascending") << QStringList{"B", "A"} << QList<bool>{true, false} << "B DESC , A";
    }
    void sortText()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<bool>, descending);
        QFETCH(QString, text);
        QList<QPair<QString, bool>> columns;
        for (int i = 0; i < names.size(); ++i)
            columns.append({names[i], descending[i]});
        QCOMPARE(TGridLayout::BuildSortText(columns), text);
    }

    void roundTrip()
    {
        QList<TGridColumn> shown{
            {"Dept", "部门", true, 120}, {"Name", "姓名", true, 80}, {"Code", "档案号", false, 50}};
        const QString text = TGridLayout::Serialize(shown);
        // The columns are built in reverse order, hidden when clamping and visible otherwise. With
        // either flag, Apply must restore the shown order Dept, Name, Code together with each
        // column's visibility and width.
        for (bool clamp : {true, false}) {
            QList<TGridColumn> rebuilt = Built({"Code", "Name", "Dept"}, !clamp);
            TGridLayout::Apply(rebuilt, text, clamp);
            QCOMPARE(Describe(rebuilt), Describe(shown));
        }
    }

    void apply_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("startVisible");
        QTest::addColumn<bool>("clamp");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        const QStringList abc{"A", "B", "C"};
        QTest::newRow("empty text leaves the built columns") << abc << true << false << ""
                                                             << "A:v:64 B:v:64 C:v:64";
        QTest::newRow("True80 shows and sizes") << abc << false << true << "B=True80\r\n"
                                                << "B:v:80 A:h:64 C:h:64";
        QTest::newRow("False80 hides") << abc << true << false << "B=False80\r\n"
                                       << "B:h:80 A:v:64 C:v:64";
        // The line "c=True80" still sets C's width to 80, but C keeps its built place.
        QTest::newRow("other letter case: visibility and width, not the order")
            << abc << true << false << "A=True64\r\nc=True80\r\n"
            << "A:v:64 B:v:64 C:v:80";
        QTest::newRow("unknown fields are ignored") << abc << false << true << "Gone=True99\r\nC=True70\r\nA=True60\r\n"
                                                    << "B:h:64 C:v:70 A:v:60";
        QTest::newRow("a field without a line keeps its built state") << abc << false << true << "C=True70\r\n"
                                                                      << "C:v:70 A:h:64 B:h:64";
        QTest::newRow("beyond the last column: the list grid moves it to the end")
            << abc << false << true << "X=True1\r\nY=True1\r\nZ=True1\r\nA=True10\r\n"
            << "B:h:64 C:h:64 A:v:10";
        QTest::newRow("beyond the last column: the picker grid keeps the built order")
            << abc << true << false << "X=True1\r\nY=True1\r\nZ=True1\r\nA=True10\r\n"
            << "A:v:10 B:v:64 C:v:64";
        // A is applied and B keeps its built state. C stays visible with width 64 even though its
        // line says False10, so reading ends at the bad width and the lines before it remain
        // applied.
        QTest::newRow("a width that is no number stops there")
            << abc << true << false << "A=False50\r\nB=Truex\r\nC=False10\r\n"
            << "A:h:50 B:v:64 C:v:64";
        QTest::newRow("LF line ends are read too") << abc << true << false << "C=True5\nB=True6\nA=True7\n"
                                                   << "C:v:5 B:v:6 A:v:7";
    }
    void apply()
    {
        QFETCH(QStringList, fields);
        QFETCH(bool, startVisible);
        QFETCH(bool, clamp);
        QFETCH(QString, text);
        QFETCH(QString, result);
        QList<TGridColumn> columns = Built(fields, startVisible);
        TGridLayout::Apply(columns, text, clamp);
        QCOMPARE(Describe(columns), result);
    }

    void storedOncePerIdentifier_data() { TTestDatabase::AddEngineRows(); }
    // The found flag starts as true, so the first check proves that Load clears it when nothing is
    // stored. The second Save for identifier 13 must replace the first rather than add a row, and
    // saving identifier 14 must leave 13 alone. The count query shows the identifier is kept in
    // column F02 of syscols.
    void storedOncePerIdentifier()
    {
        QFETCH(QString, engine);
        TDatabase& db = AppDatabase();
        QVERIFY(TTestDatabase::ConnectFresh(db, engine));
        bool found = true;
        QCOMPARE(TGridLayout::Load(db, 13, &found), QString());
        QVERIFY(!found);
        QVERIFY(TGridLayout::Save(db, 13, QStringLiteral("Name=True80\r\n")));
        QVERIFY(TGridLayout::Save(db, 13, QStringLiteral("Name=False90\r\nCode=True40\r\n")));
        QVERIFY(TGridLayout::Save(db, 14, QStringLiteral("X=True1\r\n")));
        QSqlQuery q = db.OpenQuery(QStringLiteral("select count(*) from syscols where F02=13"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(TGridLayout::Load(db, 13, &found), QStringLiteral("Name=False90\r\nCode=True40\r\n"));
        QVERIFY(found);
    }
};

QTEST_GUILESS_MAIN(TestGridLayout)
#include "tst_gridlayout.moc"
