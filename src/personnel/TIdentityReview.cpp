#include "personnel/TIdentityReview.h"

#include "data/TDatabase.h"
#include "data/TMessageHandler.h"
#include "personnel/TIdentityNumber.h"

#include <QDate>
#include <QSqlQuery>

namespace {

bool AskOk(const QString& text)
{
    return MessageHandler()->Confirm(TMessageHandler::Kind::Question, text);
}

// Yes: the number's value replaces the typed one; No: the typed one stays; Cancel: no save.
bool Reconcile(const QString& what, const QString& typed, const QString& carried, std::function<void()> take)
{
    switch (MessageHandler()->AskYesNoCancel(
        TMessageHandler::Kind::Question,
        QStringLiteral("%1“%2”与身份证号中的“%3”不一致, 是否按身份证号改为“%3”?").arg(what, typed, carried))) {
    case TMessageHandler::Answer::Yes:
        take();
        return true;
    case TMessageHandler::Answer::No:
        return true;
    case TMessageHandler::Answer::Cancel:
        break;
    }
    return false;
}

} // namespace

bool TIdentityReview::Review(REmployee& e)
{
    const QString number = TIdentityNumber::Normalised(e.IdCode);
    e.IdCode = number;
    if (number.isEmpty())
        return true;
    if (const QString problem = TIdentityNumber::Problem(number); !problem.isEmpty())
        return AskOk(QStringLiteral("身份证号 %1 不正确: %2。\n仍要保存吗?").arg(number, problem));
    e.IdCode = TIdentityNumber::Eighteen(number);
    const QDate born = TIdentityNumber::BirthDate(e.IdCode);
    const QDate typedBirth = e.Birthday.toDate();
    if (!typedBirth.isValid())
        e.Birthday = born;
    else if (typedBirth != born &&
             !Reconcile(QStringLiteral("出生日期"), typedBirth.toString(QStringLiteral("yyyy-MM-dd")),
                        born.toString(QStringLiteral("yyyy-MM-dd")), [&e, born] { e.Birthday = born; }))
        return false;
    const QString sex = TIdentityNumber::Sex(e.IdCode);
    if (e.Sex.trimmed().isEmpty())
        e.Sex = sex;
    else if (e.Sex.trimmed() != sex && !Reconcile(QStringLiteral("性别"), e.Sex, sex, [&e, sex] { e.Sex = sex; }))
        return false;
    if (const QString holder = HolderOf(e.IdCode, e.Id); !holder.isEmpty())
        return AskOk(QStringLiteral("身份证号 %1 已被 %2 使用, 仍要保存吗?").arg(e.IdCode, holder));
    return true;
}

QString TIdentityReview::HolderOf(const QString& number, int empId)
{
    const QString normal = TIdentityNumber::Normalised(number);
    if (normal.isEmpty())
        return QString();
    // Stored numbers may be in either form or with a small x; compare both forms.
    const QString eighteen = TIdentityNumber::Problem(normal).isEmpty() ? TIdentityNumber::Eighteen(normal) : normal;
    QString fifteen;
    if (eighteen.size() == 18 && eighteen.mid(6, 2) == QLatin1String("19"))
        fifteen = eighteen.left(6) + eighteen.mid(8, 9);
    QSqlQuery q = AppDatabase().OpenQuery(
        QStringLiteral("select top 1 Name from employee where Id<>:EmpId and "
                       "(upper(IdCode)=:Eighteen or IdCode=:Fifteen or upper(IdCode)=:Typed) order by Id"),
        {DBParam("EmpId", empId), DBParam("Eighteen", eighteen),
         DBParam("Fifteen", fifteen.isEmpty() ? eighteen : fifteen), DBParam("Typed", normal)});
    return q.next() ? q.value(0).toString() : QString();
}
