#include "data/TextUtils.h"

#include <QLocale>
#include <QTextCodec>

namespace {

// One fixed key for every installation: cfg.ini files must read back on any workstation.
constexpr char kScrambleKey[] = "qmhrmcsbnz";
static_assert(sizeof(kScrambleKey) == 11, "the scramble key has ten letters");

QTextCodec* GbkCodec()
{
    static QTextCodec* codec = QTextCodec::codecForName("GBK");
    return codec;
}

} // namespace

QByteArray ToGbk(const QString& text)
{
    return GbkCodec()->fromUnicode(text);
}

QString FromGbk(const QByteArray& bytes)
{
    return GbkCodec()->toUnicode(bytes);
}

QByteArray ScrambleText(const QByteArray& bytes)
{
    QByteArray out(bytes);
    for (qsizetype i = 0; i < out.size(); ++i) {
        const int v = static_cast<unsigned char>(kScrambleKey[(i + 1) % 10]) % 10;
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ v);
    }
    return out;
}

QByteArray ScrambledForm(const QString& plain)
{
    return ScrambleText(ToGbk(plain));
}

QString PlainFromScrambled(const QByteArray& stored)
{
    return FromGbk(ScrambleText(stored));
}

QString PlainNumberText(double value)
{
    const double tidy = QString::number(value, 'g', 15).toDouble();
    return QString::number(tidy == 0 ? 0.0 : tidy, 'f', QLocale::FloatingPointShortest);
}

QString WeekdayName(const QDate& date)
{
    static const char* const names[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    return QString::fromUtf8(names[date.dayOfWeek() % 7]);
}
