#include "personnel/TIdentityNumber.h"

namespace {

bool AllDigits(const QString& text)
{
    for (QChar c : text)
        if (!c.isDigit() || c.unicode() > '9')
            return false;
    return true;
}

} // namespace

QString TIdentityNumber::Normalised(const QString& typed)
{
    QString number = typed.trimmed();
    if (number.endsWith(QLatin1Char('x')))
        number[number.size() - 1] = QLatin1Char('X');
    return number;
}

QChar TIdentityNumber::CheckCharacter(const QString& first17)
{
    static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static constexpr char kChecks[11] = {'1', '0', 'X', '9', '8', '7', '6', '5', '4', '3', '2'};
    int sum = 0;
    for (int i = 0; i < 17 && i < first17.size(); ++i)
        sum += (first17[i].unicode() - '0') * kWeights[i];
    return QLatin1Char(kChecks[sum % 11]);
}

QDate TIdentityNumber::BirthDate(const QString& number)
{
    if (number.size() == 15)
        return QDate::fromString(QStringLiteral("19") + number.mid(6, 6), QStringLiteral("yyyyMMdd"));
    return QDate::fromString(number.mid(6, 8), QStringLiteral("yyyyMMdd"));
}

QString TIdentityNumber::Sex(const QString& number)
{
    const QChar order = number.size() == 15 ? number[14] : (number.size() > 16 ? number[16] : QChar());
    return (order.unicode() - '0') % 2 == 1 ? QStringLiteral("男") : QStringLiteral("女");
}

QString TIdentityNumber::Problem(const QString& number, const QDate& today)
{
    if (number.size() != 18 && number.size() != 15)
        return QStringLiteral("身份证号应为18位(或旧式15位), 现有%1位").arg(number.size());
    const QString digits = number.size() == 18 ? number.left(17) : number;
    if (!AllDigits(digits) || (number.size() == 18 && !AllDigits(number.right(1)) && number.back() != QLatin1Char('X')))
        return QStringLiteral("身份证号只能由数字组成, 18位的最后一位可以是X");
    const QDate birth = BirthDate(number);
    if (!birth.isValid())
        return QStringLiteral("身份证号中的出生日期不存在");
    if (birth > today)
        return QStringLiteral("身份证号中的出生日期%1晚于今天").arg(birth.toString(QStringLiteral("yyyy-MM-dd")));
    if (number.size() == 18 && CheckCharacter(digits) != number.back())
        return QStringLiteral("身份证号的校验位不对: 应为%1").arg(CheckCharacter(digits));
    return {};
}

QString TIdentityNumber::Eighteen(const QString& number)
{
    if (number.size() != 15)
        return number;
    const QString first17 = number.left(6) + QStringLiteral("19") + number.mid(6);
    return first17 + CheckCharacter(first17);
}
