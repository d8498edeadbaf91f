#include "data/TDatabase.h"
#include "reports/TRep.h"
#include "reports/TRepSet.h"
#include "reports/TReportGroups.h"
#include "reports/TTemplateXml.h"
#include "support/StoredValues.h"
#include "support/TMemoryTable.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/TemplateContents.h"

#include <QSqlQuery>
#include <QTest>

class TestRepStore : public QObject
{
    Q_OBJECT
private slots:
    void storeKeepsTemplatesPerGroup_data() { TTestDatabase::AddEngineRows(); }
    void storeKeepsTemplatesPerGroup()
    {
        QFETCH(QString, engine);
        QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), engine));
        // The first template of an empty table gets 1, later ones the largest key plus 1.
        QCOMPARE(TRep::AddTemplate(QStringLiteral("B"), 4), 1);
        AppDatabase().ExecCommand(QStringLiteral("insert into report(Id,GrpId,Title)values(40,7,'Z')"));
        QCOMPARE(TRep::AddTemplate(QStringLiteral("A"), 4), 41);
        QVERIFY(StoredValue(QStringLiteral("select Fr3File from report where Id=41")).toByteArray().isEmpty());

        TRepSet set;
        QCOMPARE(set.OpenGroup(4), 2);
        QCOMPARE(set.TitleField->AsString(), QStringLiteral("A"));
        QCOMPARE(set.IdField->AsInteger(), 41);
        QCOMPARE(set.TitleField->DisplayLabel(), QStringLiteral("标题"));

        TRep::RenameTemplate(1, QStringLiteral("C"));
        TRep::ReplaceTemplate(1, QByteArrayLiteral("<report version=\"1\" title=\"T\"/>"));
        QCOMPARE(StoredValue(QStringLiteral("select Title from report where Id=1")).toString(), QStringLiteral("C"));
        TRep rep;
        QVERIFY(rep.LoadTemplate(1));
        QCOMPARE(rep.Report().Template().Title, QStringLiteral("T"));
        QCOMPARE(rep.CurrentTemplateId(), 1);
        TRep::DeleteTemplate(1);
        QVERIFY(TRep::GroupHasTemplate(4));
        QCOMPARE(set.OpenGroup(4), 1);
        TRep::DeleteTemplate(41);
        QVERIFY(!TRep::GroupHasTemplate(4));
        QVERIFY(TRep::GroupHasTemplate(7));
    }

    void malformedTemplateLoadsEmptyWithAMessage()
    {
        QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), QStringLiteral("sqlite")));
        TRecordingMessageHandler messages;
        const int id = TRep::AddTemplate(QStringLiteral("坏"), 4, QByteArrayLiteral("<report version=\"1\"><band"));
        TRep rep;
        QVERIFY(!rep.LoadTemplate(id));
        QVERIFY(rep.Report().Template().IsEmpty());
        QVERIFY(messages.Last().contains(QStringLiteral("报表模板格式错误")));
        QCOMPARE(rep.CurrentTemplateId(), id);
    }

    void variablesKeepOneSpaceForEmptyValues()
    {
        TRep rep;
        rep.SetVariable(QStringLiteral("u_Fax"), QString());
        rep.SetVariable(QString(), QStringLiteral("x"));
        rep.SetVariable(QStringLiteral("u_Tel"), QStringLiteral("010-1234"));
        QCOMPARE(rep.Report().Variable(QStringLiteral("u_Fax")), QStringLiteral(" "));
        QCOMPARE(rep.Report().Variable(QStringLiteral("u_Tel")), QStringLiteral("010-1234"));
    }

    void everyGroupIsKnown_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("list");
        for (int g : {1, 3, 4, 6, 7, 18, 19, 20, 22, 23, 24, 26, 27, 29, 32, 33, 34, 35, 36, 20003, 40003, 50003})
            QTest::addRow("%d", g) << g << true;
        for (int g : {11, 12, 13, 14, 15, 16, 17, 21, 25, 28, 30, 31})
            QTest::addRow("%d", g) << g << false;
    }
    void everyGroupIsKnown()
    {
        QFETCH(int, group);
        QFETCH(bool, list);
        QVERIFY(IsKnownReportGroup(group));
        QCOMPARE(ReportGroupOf(group).List, list);
        QVERIFY(!ReportGroupOf(group).Name.isEmpty());
    }

    void defaultTemplatesFollowTheGroupOrTheModule()
    {
        QVERIFY(!IsKnownReportGroup(2));
        QVERIFY(!IsKnownReportGroup(40000));
        TMemoryTable rows;
        rows.Field(TFieldKind::WideString, QStringLiteral("Name"), QStringLiteral("姓名"), 20)
            .Row({QStringLiteral("张三")});
        TMemoryTable criteria;
        criteria.Field(TFieldKind::WideString, QStringLiteral("Name"), QStringLiteral("姓名"), 20).Inserting({});
        // A list group prints a table with page numbers and the criteria line.
        const QString list = TemplateContents(DefaultTemplate(4, {rows.Ptr(), criteria.Ptr()})).join(QLatin1Char('|'));
        QVERIFY2(list.contains(QStringLiteral("[TotalPages#]")) && list.contains(QStringLiteral("FIELDS(d1)")),
                 qPrintable(list));
        QVERIFY(list.contains(ReportGroupOf(4).Name));
        // A one-record group prints a card: no page count, no criteria.
        const QString card = TemplateContents(DefaultTemplate(14, {rows.Ptr()})).join(QLatin1Char('|'));
        QVERIFY(card.contains(QStringLiteral("d0.Name")));
        QVERIFY(!card.contains(QStringLiteral("FIELDS(d1)")));
        // A module's own default replaces the generic one for its group only.
        RegisterDefaultTemplate(21, [](int group, const QList<const TDataSet*>& sets, const QList<TGridColumn>&) {
            TReportTemplate t;
            t.Title = QStringLiteral("合同%1-%2").arg(group).arg(sets.size());
            return t;
        });
        QCOMPARE(DefaultTemplate(21, {rows.Ptr()}).Title, QStringLiteral("合同21-1"));
        // One builder serves a whole salary range.
        RegisterDefaultTemplate(40000, [](int group, const QList<const TDataSet*>&, const QList<TGridColumn>&) {
            TReportTemplate t;
            t.Title = QString::number(group);
            return t;
        });
        QCOMPARE(DefaultTemplate(40007, {rows.Ptr()}).Title, QStringLiteral("40007"));
        QVERIFY(DefaultTemplate(20007, {rows.Ptr()}).Title != QStringLiteral("20007"));
        QVERIFY(!DefaultTemplate(14, {rows.Ptr()}).IsEmpty());
        QVERIFY(DefaultTemplate(4, {}).IsEmpty());
    }
};

QTEST_MAIN(TestRepStore)
#include "tst_repstore.moc"
