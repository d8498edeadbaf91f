// Sorts 100,000 cached rows by a Chinese name and a date, and filters them with a like on
// the name and a date range; compares each with merely reading the same cells through
// Value() in the same run and prints the time ratios. Times are the thread's processor
// time, so that other work on the machine does not blur the ratios.
// Usage: bench_sortfilter [rows]
#include "data/TDataSet.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// Names of one or two given characters after a surname: tens of thousands of distinct
// names, many repeated, as in a large organisation.
QString NameOf(int i)
{
    static const QString surnames = QStringLiteral(
        "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏魏吕丁任沈姚卢姜崔钟"
        "谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎贺顾毛郝龚邵万钱严覃武戴莫孔向汤");
    static const QString given = QStringLiteral(
        "伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超秀兰霞平刚桂英华玉萍红娥玲芬燕彬鹏辉建国志文斌浩宇晨曦子涵梓轩");
    uint h = uint(i) * 2654435761u;
    QString name = surnames.at(int(h % uint(surnames.size())));
    h /= uint(surnames.size());
    name += given.at(int(h % uint(given.size())));
    h /= uint(given.size());
    if (h % 3 != 0)
        name += given.at(int((h / 3) % uint(given.size())));
    return name;
}

void Fill(TDataSet& set, int rows)
{
    set.AddField(TFieldKind::Integer, QStringLiteral("Id"));
    set.AddField(TFieldKind::WideString, QStringLiteral("Code"), 20, true, QStringLiteral("工号"));
    set.AddField(TFieldKind::WideString, QStringLiteral("Name"), 20, true, QStringLiteral("姓名"));
    set.AddField(TFieldKind::WideString, QStringLiteral("Sex"), 2, true, QStringLiteral("性别"));
    set.AddField(TFieldKind::Date, QStringLiteral("Birthday"), -1, true, QStringLiteral("出生日期"));
    set.AddField(TFieldKind::Float, QStringLiteral("Salary"), -1, true, QStringLiteral("工资"));
    set.CreateDataSet();
    set.DisableControls();
    for (int i = 1; i <= rows; ++i) {
        set.Append();
        set.SetCurrentValue(0, i);
        set.SetCurrentValue(1, QStringLiteral("E%1").arg(i, 6, 10, QLatin1Char('0')));
        set.SetCurrentValue(2, NameOf(i));
        set.SetCurrentValue(3, i % 2 ? QStringLiteral("男") : QStringLiteral("女"));
        if (i % 50 != 0) // a few unknown birthdays
            set.SetCurrentValue(4, QDate(1960, 1, 1).addDays((i * 7919) % 16000));
        set.SetCurrentValue(5, 3000.0 + i % 5000);
        set.Post();
    }
    set.EnableControls();
}

// Reads the cells of the given fields of every shown row as a view or an export does.
qint64 ReadCells(const TDataSet& set, const QList<int>& fields)
{
    qint64 touched = 0;
    for (int r = 0; r < set.RecordCount(); ++r)
        for (int f : fields)
            touched += set.Value(r, f).isValid() ? 1 : 0;
    return touched;
}

// The best of three runs; prepare runs untimed before each.
double ThreadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

template <typename P, typename F> double BestMs(P prepare, F run)
{
    double best = 1e18;
    for (int round = 0; round < 5; ++round) {
        prepare();
        const double start = ThreadMs();
        run();
        best = std::min(best, ThreadMs() - start);
    }
    return best;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? atoi(argv[1]) : 100000;
    TDataSet set;
    Fill(set, rows);
    const QList<int> sortFields = {2, 4};
    const QString sortText = QStringLiteral("Name, Birthday DESC");
    const QString filterText =
        QStringLiteral("Name like '%明%' and Birthday >= '1980-01-01' and Birthday < '1990-01-01'");

    qint64 sink = 0;
    const auto nothing = [] {};
    const double readMs = BestMs(nothing, [&] { sink += ReadCells(set, sortFields); });
    // Every round sorts the rows from the loaded order.
    const double sortMs = BestMs([&] { set.SetSortText(QString()); }, [&] { set.SetSortText(sortText); });
    const double filterMs = BestMs([&] { set.SetFiltered(false); },
                                   [&] {
                                       set.SetFilterText(filterText);
                                       set.SetFiltered(true);
                                   });
    const int matched = set.RecordCount();
    set.SetFiltered(false);
    // The sorted rows read back, to prove the order.
    set.SetSortText(sortText);
    for (int r = 1; r < std::min(rows, 1000); ++r)
        if (set.Value(r - 1, 2).toString() == set.Value(r, 2).toString() &&
            set.Value(r - 1, 4).toDate() < set.Value(r, 4).toDate() && set.Value(r - 1, 4).isValid())
            return 2;

    std::printf("%d cached rows (best of 5, processor time)\n", rows);
    std::printf("  reading Name and Birthday through Value(): %8.1f ms\n", readMs);
    std::printf("  sort \"%s\":                %8.1f ms   ratio %.2f\n", qPrintable(sortText), sortMs, sortMs / readMs);
    std::printf("  filter (like and date range, %d rows):   %8.1f ms   ratio %.2f\n", matched, filterMs,
                filterMs / readMs);
    return sink == 0 ? 3 : 0;
}
