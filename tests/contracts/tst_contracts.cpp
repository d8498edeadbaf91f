#include "contracts/TCertificateSet.h"
#include "contracts/TCertificateWhere.h"
#include "contracts/TContractSampleData.h"
#include "contracts/TContractSet.h"
#include "contracts/TContractWhere.h"
#include "data/TDatabase.h"
#include "personnel/REmployee.h"
#include "personnel/TEmponSet.h"
#include "personnel/TSampleData.h"
#include "reports/TReportGroups.h"
#include "reports/TReportTemplate.h"
#include "security/TOperator.h"
#include "settings/TKeyValue2.h"
#include "support/StoredValues.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/TemplateContents.h"

#include <QBuffer>
#include <QImage>
#include <QSqlQuery>
#include <QTest>

namespace {

// Employees 1 and 2; the settings read afresh from the new database.
bool Prepare(const QString& engine)
{
    TDatabase& db = AppDatabase();
    if (!TTestDatabase::ConnectFresh(db, engine))
        return false;
    AppSettings().Close();
    TSampleData::Generate(db, {2, 1, 0});
    return true;
}

// Certificate n of employee 1 expires `offsets[n - 1]` days from today (null for the missing ones).
void InsertCertificates(const QList<std::optional<int>>& offsets)
{
    const QDate today = QDate::currentDate();
    int id = 0;
    for (const std::optional<int>& offset : offsets) {
        ++id;
        AppDatabase().ExecSql(
            QStringLiteral("insert into certificates(Id, EmpId, CertCode, CertName, ValidateFrom, ValidateTo) "
                           "values (:Id, 1, :Code, '驾驶证', :From, :To)"),
            {DBParam("Id", id), DBParam("Code", QStringLiteral("ZS-%1").arg(id)), DBParam("From", today.addYears(-1)),
             DBParam("To", offset ? QVariant(today.addDays(*offset)) : QVariant(QMetaType(QMetaType::QDate)))});
    }
}

// Contract n of employee 1 ends `offsets[n - 1]` days from today (null for the missing ones).
void InsertContracts(const QList<std::optional<int>>& offsets)
{
    const QDate today = QDate::currentDate();
    int id = 0;
    for (const std::optional<int>& offset : offsets) {
        ++id;
        AppDatabase().ExecSql(
            QStringLiteral("insert into contracts(ContractId, EmpId, ContractNo, ContractName, ContractType, Signdate, "
                           "Validate, Invalidate) values (:Id, 1, :No, '劳动合同', '固定期限', :Sign, :From, :To)"),
            {DBParam("Id", id), DBParam("No", QStringLiteral("HT-%1").arg(id)), DBParam("Sign", today.addYears(-1)),
             DBParam("From", today.addYears(-1)),
             DBParam("To", offset ? QVariant(today.addDays(*offset)) : QVariant(QMetaType(QMetaType::QDate)))});
    }
}

QList<int> Found(TEntityStore& set)
{
    QList<int> ids;
    TDataSet& ds = set.DataSet();
    for (ds.First(); !ds.Eof(); ds.Next())
        ids << set.FieldByName(QStringLiteral("Id"))->AsInteger();
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

class TestContracts : public QObject
{
    Q_OBJECT
private slots:
    // With today T and the reminder period N: 失效 end <= T, 有效 end > T, 提醒 T < end <= T+N; a contract
    // without an expiry date is none of them; the count query agrees with the list.
    void expiryBoundaries_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("store");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QList<int>>("expected");
        // Records 1..6 end at T-1, T, T+1, T+30, T+31 and never.
        for (const QString& engine : TTestDatabase::Engines()) {
            for (const char* store : {"contract", "certificate"}) {
                const auto row = [&](const char* name, int days, const char* hint, const QList<int>& expected) {
                    QTest::newRow(
                        qPrintable(QStringLiteral("%1 %2 %3").arg(engine, QLatin1String(store), QLatin1String(name))))
                        << engine << QString::fromLatin1(store) << days << QString::fromUtf8(hint) << expected;
                };
                row("remind 30", 30, "提醒", {3, 4});
                row("remind 31", 31, "提醒", {3, 4, 5});
                row("remind 0", 0, "提醒", {});
                row("expired", 30, "失效", {1, 2});
                row("valid", 30, "有效", {3, 4, 5});
                row("any", 30, "不限", {1, 2, 3, 4, 5, 6});
            }
        }
    }
    void expiryBoundaries()
    {
        QFETCH(QString, engine);
        QFETCH(QString, store);
        QFETCH(int, days);
        QFETCH(QString, hint);
        QFETCH(QList<int>, expected);
        QVERIFY(Prepare(engine));
        const QList<std::optional<int>> ends{-1, 0, 1, 30, 31, std::nullopt};
        if (store == QStringLiteral("contract")) {
            InsertContracts(ends);
            AppSettings().SetInt(122, days);
            AppSettings().SetInt(123, 99); // the other store's period plays no part
            TContractWhere where;
            where.SetValue(QStringLiteral("InvalidHint"), hint);
            TContractSet set;
            set.Open(&where);
            QCOMPARE(Found(set), expected);
            QCOMPARE(TContractSet::CountMatching(where), expected.size());
            // The store reopens with the same dates.
            set.Reopen(QStringLiteral("Id"));
            QCOMPARE(Found(set), expected);
        } else {
            InsertCertificates(ends);
            AppSettings().SetInt(123, days);
            AppSettings().SetInt(122, 99);
            TCertificateWhere where;
            where.SetValue(QStringLiteral("ValidHint"), hint);
            TCertificateSet set;
            set.Open(&where);
            QCOMPARE(Found(set), expected);
            QCOMPARE(TCertificateSet::CountMatching(where), expected.size());
        }
    }

    // Validays: the whole days between the effective and the expiry date, positive whichever comes first, empty
    // without either date; "more than n days left" counts from today.
    void validaysAndDaysLeft_data() { TTestDatabase::AddEngineRows(); }
    void validaysAndDaysLeft()
    {
        QFETCH(QString, engine);
        QVERIFY(Prepare(engine));
        InsertContracts({10, 11, std::nullopt});
        AppDatabase().ExecSql(QStringLiteral("update contracts set Validate=:From where ContractId=2"),
                              {DBParam("From", QDate::currentDate().addDays(20))});
        TContractWhere where;
        TContractSet set;
        set.Open(&where);
        QHash<int, QVariant> validays;
        TDataSet& ds = set.DataSet();
        for (ds.First(); !ds.Eof(); ds.Next())
            validays[set.FieldByName(QStringLiteral("ContractId"))->AsInteger()] =
                set.FieldByName(QStringLiteral("Validays"))->Value();
        QCOMPARE(validays.value(1).toInt(), int(QDate::currentDate().addYears(-1).daysTo(QDate::currentDate())) + 10);
        QCOMPARE(validays.value(2).toInt(), 9);
        QVERIFY(validays.value(3).isNull());
        where.SetValue(QStringLiteral("Validays"), 10);
        set.Open(&where);
        QCOMPARE(Found(set), QList<int>{2});
    }

    // A new contract is stored under the next key, saved again without a list, keeps null dates null, and the
    // name and type drop-downs offer each text once; deleting the employee takes the contracts along.
    void saveAndDeleteWithEmployee_data() { TTestDatabase::AddEngineRows(); }
    void saveAndDeleteWithEmployee()
    {
        QFETCH(QString, engine);
        QVERIFY(Prepare(engine));
        InsertContracts({5});
        RContract record;
        record.EmpId = 2;
        record.ContractNo = QStringLiteral("O'Neil-1");
        record.ContractName = QStringLiteral("劳动合同");
        record.ContractType = QStringLiteral("无固定期限");
        record.Signdate = QDate(2024, 3, 1);
        QVERIFY(TContractSet::SaveRecord(record));
        QCOMPARE(record.ContractId, 2);
        record.Contractmarks = QStringLiteral("续签");
        QVERIFY(TContractSet::SaveRecord(record));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from contracts")), 2);
        QCOMPARE(StoredNumber(
                     QStringLiteral("select count(*) from contracts where Contractmarks='续签' and Validate is null "
                                    "and Invalidate is null and ContractNo='O''Neil-1'")),
                 1);
        RContract read;
        QVERIFY(TContractSet::Navigate(2, 0, read));
        QVERIFY(!read.EmpName.isEmpty());
        QVERIFY(!read.EmpCode.isEmpty());
        QCOMPARE(read.Signdate.toDate(), QDate(2024, 3, 1));
        QVERIFY(read.Invalidate.isNull());
        QCOMPARE(TContractSet::ContractNames(), QStringList{QStringLiteral("劳动合同")});
        QCOMPARE(TContractSet::ContractTypes().size(), 2);

        TRecordingMessageHandler messages;
        CurrentOperator().LoginId = QStringLiteral("sa");
        REmployee employee;
        employee.Id = 2;
        QVERIFY(TEmponSet::DeleteEmployee(employee));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from contracts where EmpId=2")), 0);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from contracts")), 1);
    }

    // A picture keeps its stored bytes through saves that do not replace it (even bytes no decoder reads), is
    // written when replaced and null when cleared; the list never reads it; a certificate deleted elsewhere is
    // not saved.
    void certificatePictureKeepsItsBytes_data() { TTestDatabase::AddEngineRows(); }
    void certificatePictureKeepsItsBytes()
    {
        QFETCH(QString, engine);
        QVERIFY(Prepare(engine));
        QByteArray jpeg;
        {
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(Qt::red);
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(image.save(&buffer, "JPG", 37));
        }
        RCertificate record;
        record.EmpId = 1;
        record.CertName = QStringLiteral("驾驶证");
        record.CertCode = QStringLiteral("A-1");
        record.ValidateTo = QDate::currentDate();
        record.Picture = jpeg;
        record.PictureChanged = true;
        QVERIFY(TCertificateSet::SaveCertificateRecord(record));
        QCOMPARE(record.Id, 1);
        QCOMPARE(TCertificateSet::ReadPicture(1), jpeg);

        // A save through the list that leaves the picture alone keeps the bytes exactly.
        TCertificateWhere where;
        TCertificateSet set;
        set.Open(&where);
        QVERIFY(!set.DataSet().FindField(QStringLiteral("CertImage")));
        RCertificate read;
        set.ReadWithVersion(read);
        QVERIFY(read.Picture.isEmpty());
        read.Notes = QStringLiteral("年审");
        QVERIFY(set.SaveCertificate(read));
        QCOMPARE(TCertificateSet::ReadPicture(1), jpeg);
        const QByteArray garbage("not a picture at all");
        AppDatabase().ExecSql(QStringLiteral("update certificates set CertImage=:CertImage where Id=1"), {},
                              {TxDBParameter{QStringLiteral("CertImage"), garbage}});
        set.ReadWithVersion(read);
        read.CertOrgan = QStringLiteral("市公安局");
        QVERIFY(TCertificateSet::SaveCertificateRecord(read));
        QCOMPARE(TCertificateSet::ReadPicture(1), garbage);

        // Cleared: null.
        read.Picture.clear();
        read.PictureChanged = true;
        QVERIFY(TCertificateSet::SaveCertificateRecord(read));
        QCOMPARE(
            StoredNumber(QStringLiteral("select count(*) from certificates where CertImage is null and Notes='年审' "
                                        "and CertOrgan='市公安局'")),
            1);
        // Replaced and removed pictures are logged; the new certificate's is part of its 新增.
        QCOMPARE(StoredTexts(QStringLiteral("select Operation from changelog where TableName='certificates' "
                                            "order by Id")),
                 QStringList(
                     {QStringLiteral("新增"), QStringLiteral("修改"), QStringLiteral("修改"), QStringLiteral("修改")}));
        QVERIFY(StoredText(QStringLiteral("select Changes from changelog where Id=(select max(Id) from changelog)"))
                    .contains(QStringLiteral("[\"CertImage\",\"(图片或文件, %1 字节)\",\"\"]").arg(garbage.size()),
                              Qt::CaseInsensitive));

        AppDatabase().ExecSql(QStringLiteral("delete from certificates where Id=1"));
        TRecordingMessageHandler messages;
        QVERIFY(!TCertificateSet::SaveCertificateRecord(read));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from certificates")), 0);
    }

    // The birthday reminder counts the employees on the job born in this month; departed ones and other months
    // do not count.
    void birthdayCount_data() { TTestDatabase::AddEngineRows(); }
    void birthdayCount()
    {
        QFETCH(QString, engine);
        QVERIFY(Prepare(engine));
        const QDate today = QDate::currentDate();
        TDatabase& db = AppDatabase();
        db.ExecSql(QStringLiteral("update employee set Birthday=:Day"), {DBParam("Day", today.addMonths(-1))});
        QCOMPARE(TEmponSet::CountBirthdayMonth(today.month()), 0);
        db.ExecSql(QStringLiteral("update employee set Birthday=:Day where Id in (1, 2)"),
                   {DBParam("Day", QDate(1980, today.month(), 1))});
        QCOMPARE(TEmponSet::CountBirthdayMonth(today.month()), 2);
        db.ExecSql(QStringLiteral("insert into empjout(Id, EmpId) values (1, 2)"));
        db.ExecSql(QStringLiteral("update employee set JoutId=1 where Id=2"));
        QCOMPARE(TEmponSet::CountBirthdayMonth(today.month()), 1);
    }

    // The sample organisation gets a contract for every employee and some certificates, a share of both expiring
    // within the reminder period.
    void sampleData()
    {
        TDatabase& db = AppDatabase();
        QVERIFY(TTestDatabase::ConnectFresh(db, QStringLiteral("sqlite")));
        AppSettings().Close();
        TSampleData::Generate(db, {60, 7, 0});
        TContractSampleData::Generate(db, 7);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from contracts")),
                 StoredNumber(QStringLiteral("select count(*) from empjoin")));
        QVERIFY(StoredNumber(QStringLiteral("select count(*) from certificates")) > 0);
        TContractWhere where;
        where.SetValue(QStringLiteral("InvalidHint"), QStringLiteral("提醒"));
        QVERIFY(TContractSet::CountMatching(where) > 0);
        where.SetValue(QStringLiteral("InvalidHint"), QStringLiteral("失效"));
        QVERIFY(TContractSet::CountMatching(where) > 0);
    }

    // The contract list and the single contract print before anyone designs a template.
    void defaultTemplates()
    {
        QVERIFY(Prepare(QStringLiteral("sqlite")));
        InsertContracts({5});
        InsertCertificates({5});
        TContractSet set;
        TContractWhere where;
        set.Open(&where);
        TCertificateSet certificates;
        TCertificateWhere certificateWhere;
        certificates.Open(&certificateWhere);
        for (int group : {20, 21, 33}) {
            QList<const TDataSet*> sets{group == 33 ? &certificates.DataSet() : &set.DataSet()};
            if (ReportGroupOf(group).List)
                sets << (group == 33 ? &certificateWhere.DataSet() : &where.DataSet());
            const TReportTemplate t = DefaultTemplate(group, sets, {});
            const QString contents = TemplateContents(t).join(QLatin1Char(' '));
            const QString field = group == 33 ? QStringLiteral("d0.CertName") : QStringLiteral("d0.ContractName");
            QVERIFY2(contents.contains(field), qPrintable(contents));
        }
    }
};

QTEST_MAIN(TestContracts)
#include "tst_contracts.moc"
