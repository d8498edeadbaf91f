#include "payroll/TgzAmountInWords.h"

#include "data/TQmError.h"

#include <cmath>
#include <limits>

namespace {

const QString kDigits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
const QString kUnits = QStringLiteral(" 拾佰仟"); // within a group of four digits
// Units of the groups from the lowest: the fourth group is 万 of 亿 (壹万亿).
const QString kGroups = QStringLiteral(" 万亿万");
constexpr qint64 kFenLimit = 1000000000000000000LL; // 10^16 yuan

} // namespace

QString TgzAmountInWords::Capitals(double amount)
{
    // Integer fen: a nudge of a few units in the last place, so that 2.675 (stored as
    // 2.67499999...) rounds as the 2.675 that was meant.
    const double scaled = std::abs(amount) * 100.0 * (1.0 + 8 * std::numeric_limits<double>::epsilon());
    if (!std::isfinite(amount) || scaled >= double(kFenLimit))
        throw TQmError(QStringLiteral("金额超出范围, 无法写成大写"));
    const qint64 fen = std::llround(scaled);
    const qint64 yuan = fen / 100;
    const int jiao = int(fen / 10 % 10);
    const int cents = int(fen % 10);

    QString text = QStringLiteral("人民币");
    if (amount < 0 && fen > 0)
        text += QStringLiteral("负");
    if (yuan > 0) {
        const QString digits = QString::number(yuan);
        bool zero = false;      // zeros met since the last digit written
        bool groupUsed = false; // a digit written in the current group
        for (qsizetype i = 0; i < digits.size(); ++i) {
            const int d = digits[i].digitValue();
            const qsizetype position = digits.size() - 1 - i;
            if (d == 0) {
                zero = true;
            } else {
                if (zero)
                    text += kDigits[0];
                zero = false;
                groupUsed = true;
                text += kDigits[d];
                if (position % 4 > 0)
                    text += kUnits[position % 4];
            }
            if (position % 4 == 0 && position > 0) {
                // 亿 also closes an empty group under a 万亿 (壹万亿元). The zeros that end a
                // written group go with its unit: 壹拾万柒仟, not 壹拾万零柒仟.
                const qsizetype group = position / 4;
                if (groupUsed || (group == 2 && digits.size() > 12))
                    text += kGroups[group];
                if (groupUsed)
                    zero = false;
                groupUsed = false;
            }
        }
        text += QStringLiteral("元");
    }
    if (jiao > 0)
        text += kDigits[jiao] + QStringLiteral("角");
    else if (cents > 0 && yuan > 0)
        text += kDigits[0];
    if (cents > 0)
        text += kDigits[cents] + QStringLiteral("分");
    else if (fen == 0)
        text += QStringLiteral("零元整");
    else
        text += QStringLiteral("整");
    return text;
}
