/*
 * Fills the contracts and certificates tables with random sample rows: one contract for every
 * employee in empjoin, and a certificate for about a quarter of them. A seeded Mersenne Twister
 * makes the same choices for the same seed and employee list, though every date is relative to the
 * current date. Keys come from NewId, and all inserts share one transaction that is committed at
 * the end.
 */
#include "contracts/TContractSampleData.h"

#include "data/TDatabase.h"
#include "data/TTransaction.h"

#include <QDate>
#include <QSqlQuery>
#include <random>

void TContractSampleData::Generate(TDatabase& db, quint32 seed)
{
    std::mt19937 rng(seed);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    // Picks a uniformly random entry; the lists passed here all have entries, so the range
    // 0..size-1 is valid.
    auto pick = [&](const QStringList& from) { return from.at(between(0, int(from.size()) - 1)); };

    TTransaction transaction(db);
    QList<int> employees;
    // Ordered by EmpId so the random draws fall on the employees in a fixed order.
    QSqlQuery q = db.OpenQuery(QStringLiteral("select EmpId from empjoin order by EmpId"));
    while (q.next())
        employees << q.value(0).toInt();

    const QStringList types{QStringLiteral("固定期限"), QStringLiteral("无固定期限"),
                            QStringLiteral("以完成一定工作任务为期限")};
    const QStringList certificates{QStringLiteral("会计从业资格证"), QStringLiteral("驾驶证"),
                                   QStringLiteral("电工操作证"), QStringLiteral("职业资格证书")};
    const QStringList organs{QStringLiteral("市财政局"), QStringLiteral("市公安局交通管理局"),
                             QStringLiteral("市安全生产监督管理局"), QStringLiteral("市人力资源和社会保障局")};
    const QDate today = QDate::currentDate();
    // Ends spread over some years, with a share right around today.
    auto end = [&]() -> QDate {
        const int roll = between(0, 99);
        if (roll < 10)
            return today.addDays(-between(1, 90));
        if (roll < 13)
            return today;
        if (roll < 30)
            return today.addDays(between(1, 30));
        return today.addDays(between(31, 3 * 365));
    };
    int contractNo = 0;
    for (int emp : employees) {
        const QDate to = end();
        // The contract starts 1 to 3 whole years before its end.
        const QDate from = to.addYears(-between(1, 3));
        const int id = db.NewId(QStringLiteral("contracts"), 1, QStringLiteral("ContractId"));
        // Contract numbers count up across all employees and carry the start year, so the seventh
        // contract, if it starts in 2022, is HT2022-0007.
        db.ExecSql(
            QStringLiteral("insert into contracts(ContractId, EmpId, ContractNo, ContractName, ContractType, "
                           "Signdate, Validate, Invalidate, Contractmarks) values (:Id, :EmpId, :No, :Name, "
                           ":Type, :Sign, :From, :To, :Marks)"),
            {DBParam("Id", id), DBParam("EmpId", emp),
             DBParam("No", QStringLiteral("HT%1-%2").arg(from.year()).arg(++contractNo, 4, 10, QLatin1Char('0'))),
             DBParam("Name", QStringLiteral("劳动合同")), DBParam("Type", pick(types)),
             DBParam("Sign", from.addDays(-between(0, 10))), DBParam("From", from), DBParam("To", to),
             DBParam("Marks", QString())});
        // Rolls 0..24, about a quarter of employees, also get a certificate. It has its own end
        // date and starts 2 to 6 years earlier, and its code is ZS followed by 100000 plus its Id.
        if (between(0, 99) < 25) {
            const int cert = db.NewId(QStringLiteral("certificates"));
            const QDate certTo = end();
            db.ExecSql(QStringLiteral("insert into certificates(Id, EmpId, CertCode, CertName, CertOrgan, "
                                      "ValidateFrom, ValidateTo, Notes) values (:Id, :EmpId, :Code, :Name, :Organ, "
                                      ":From, :To, :Notes)"),
                       {DBParam("Id", cert), DBParam("EmpId", emp),
                        DBParam("Code", QStringLiteral("ZS%1").arg(100000 + cert)), DBParam("Name", pick(certificates)),
                        DBParam("Organ", pick(organs)), DBParam("From", certTo.addYears(-between(2, 6))),
                        DBParam("To", certTo), DBParam("Notes", QString())});
        }
    }
    transaction.Commit();
}
