// Draws the pictures of the home desk into resources/a: for every button code c the normal
// picture cA.jpg and the highlighted picture cB.jpg, the panel titles 901 and 902 and the
// banners Image6.jpg, Image1.jpg and imgBtm1.jpg.
//
//   gen_desk_pictures <output folder>
//
// Pictures that sit on a banner are drawn over the same colours as the banner behind them, so
// they blend in although JPEG has no transparency.
#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>
#include <cstdio>
#include <functional>

namespace {

QString g_out;
const QColor kCanvas(242, 245, 250);  // the desk's own background
const QColor kSideTop(40, 66, 104);   // the left column
const QColor kBannerTop(33, 78, 140); // the top banner, top and bottom rows
const QColor kBannerBottom(62, 120, 190);
const QColor kStripTop(226, 233, 243); // the bottom strip
const QColor kStripBottom(206, 217, 232);
constexpr int kBannerHeight = 72;
constexpr int kStripHeight = 96;

QColor Mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

// Fills rows [top, top + height) of a band whose colours run from `from` to `to` over bandHeight rows.
void FillBand(QPainter& p, const QRect& area, int top, int bandHeight, const QColor& from, const QColor& to)
{
    for (int y = 0; y < area.height(); ++y)
        p.fillRect(QRect(area.left(), area.top() + y, area.width(), 1),
                   Mix(from, to, double(top + y) / double(bandHeight - 1)));
}

QFont Font(int pixels, bool bold)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

void Save(const QImage& image, const QString& name)
{
    const QString path = g_out + QLatin1Char('/') + name + QStringLiteral(".jpg");
    if (!image.save(path, "JPG", 85)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

QImage NewImage(int w, int h, const QColor& fill)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

void Begin(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

QPen Stroke(const QColor& c, double width = 3.0)
{
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// ---- icons, drawn into a 40 x 40 box at the origin ---------------------------------------

void Person(QPainter& p, const QColor& c, QPointF at, double scale)
{
    p.setPen(Stroke(c, 3 * scale));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at + QPointF(0, -9 * scale), 6.5 * scale, 6.5 * scale);
    QPainterPath body;
    body.moveTo(at + QPointF(-12 * scale, 15 * scale));
    body.cubicTo(at + QPointF(-12 * scale, 2 * scale), at + QPointF(12 * scale, 2 * scale),
                 at + QPointF(12 * scale, 15 * scale));
    p.drawPath(body);
}

void Gear(QPainter& p, const QColor& c, QPointF at, double r)
{
    p.setPen(Stroke(c, r / 5));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        p.drawLine(at + QPointF(std::cos(a), std::sin(a)) * r * 0.75, at + QPointF(std::cos(a), std::sin(a)) * r);
    }
    p.drawEllipse(at, r * 0.7, r * 0.7);
    p.drawEllipse(at, r * 0.28, r * 0.28);
}

void Arrow(QPainter& p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    p.drawLine(to, to - d * 7 + n * 6);
    p.drawLine(to, to - d * 7 - n * 6);
}

void Sheet(QPainter& p, const QColor& c, QRectF r)
{
    p.setPen(Stroke(c));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 3, 3);
}

using Icon = std::function<void(QPainter&, const QColor&)>;

const Icon kRecruit = [](QPainter& p, const QColor& c) {
    Person(p, c, {16, 20}, 1.0);
    p.drawLine(QPointF(32, 8), QPointF(32, 20));
    p.drawLine(QPointF(26, 14), QPointF(38, 14));
};
const Icon kMove = [](QPainter& p, const QColor& c) {
    p.setPen(Stroke(c));
    Arrow(p, {4, 13}, {36, 13});
    Arrow(p, {36, 27}, {4, 27});
};
const Icon kLeave = [](QPainter& p, const QColor& c) {
    p.setPen(Stroke(c));
    p.drawPolyline(QPolygonF({{20, 6}, {6, 6}, {6, 34}, {20, 34}}));
    Arrow(p, {15, 20}, {36, 20});
};
const Icon kReturn = [](QPainter& p, const QColor& c) {
    p.setPen(Stroke(c));
    p.drawPolyline(QPolygonF({{20, 6}, {34, 6}, {34, 34}, {20, 34}}));
    Arrow(p, {4, 20}, {26, 20});
};
const Icon kReward = [](QPainter& p, const QColor& c) {
    p.setPen(Stroke(c));
    p.setBrush(Qt::NoBrush);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? 6.5 : 15;
        star << QPointF(20 + r * std::cos(a), 18 + r * std::sin(a));
    }
    p.drawPolygon(star);
    p.drawLine(QPointF(13, 31), QPointF(10, 38));
    p.drawLine(QPointF(27, 31), QPointF(30, 38));
};
const Icon kAppraise = [](QPainter& p, const QColor& c) {
    Sheet(p, c, {7, 6, 26, 32});
    p.drawLine(QPointF(15, 4), QPointF(25, 4));
    p.drawPolyline(QPolygonF({{12, 17}, {15, 20}, {20, 14}}));
    p.drawLine(QPointF(23, 17), QPointF(28, 17));
    p.drawPolyline(QPolygonF({{12, 28}, {15, 31}, {20, 25}}));
    p.drawLine(QPointF(23, 28), QPointF(28, 28));
};
const Icon kVacation = [](QPainter& p, const QColor& c) {
    p.setPen(Stroke(c));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(20, 20), 7.5, 7.5);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        p.drawLine(QPointF(20, 20) + QPointF(std::cos(a), std::sin(a)) * 12,
                   QPointF(20, 20) + QPointF(std::cos(a), std::sin(a)) * 17);
    }
};
const Icon kCertificate = [](QPainter& p, const QColor& c) {
    Sheet(p, c, {3, 8, 34, 24});
    p.drawEllipse(QPointF(13, 18), 4, 4);
    p.drawLine(QPointF(8, 27), QPointF(18, 27));
    p.drawLine(QPointF(23, 15), QPointF(32, 15));
    p.drawLine(QPointF(23, 21), QPointF(32, 21));
    p.drawLine(QPointF(23, 27), QPointF(29, 27));
};
const Icon kContract = [](QPainter& p, const QColor& c) {
    Sheet(p, c, {7, 3, 26, 34});
    p.drawLine(QPointF(12, 11), QPointF(28, 11));
    p.drawLine(QPointF(12, 17), QPointF(28, 17));
    p.drawLine(QPointF(12, 23), QPointF(22, 23));
    QPainterPath sign;
    sign.moveTo(12, 31);
    sign.cubicTo(15, 26, 17, 34, 20, 30);
    sign.cubicTo(22, 28, 24, 32, 28, 30);
    p.drawPath(sign);
};
const Icon kTraining = [](QPainter& p, const QColor& c) {
    p.setPen(Stroke(c));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({{20, 7}, {38, 15}, {20, 23}, {2, 15}}));
    QPainterPath cap;
    cap.moveTo(10, 19);
    cap.lineTo(10, 28);
    cap.cubicTo(14, 34, 26, 34, 30, 28);
    cap.lineTo(30, 19);
    p.drawPath(cap);
    p.drawLine(QPointF(36, 16), QPointF(36, 28));
};
const Icon kSets = [](QPainter& p, const QColor& c) { Gear(p, c, {20, 20}, 16); };
const Icon kMembers = [](QPainter& p, const QColor& c) {
    Person(p, c, {14, 20}, 0.95);
    Gear(p, c, {30, 28}, 9);
};
const Icon kSheet = [](QPainter& p, const QColor& c) {
    Sheet(p, c, {4, 6, 32, 28});
    p.drawLine(QPointF(4, 15), QPointF(36, 15));
    p.drawLine(QPointF(4, 24), QPointF(36, 24));
    p.drawLine(QPointF(15, 6), QPointF(15, 34));
    p.drawLine(QPointF(26, 15), QPointF(26, 34));
};
const Icon kHistory = [](QPainter& p, const QColor& c) {
    Sheet(p, c, {4, 3, 24, 32});
    p.drawLine(QPointF(9, 11), QPointF(22, 11));
    p.drawLine(QPointF(9, 17), QPointF(18, 17));
    p.drawLine(QPointF(9, 23), QPointF(15, 23));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(26, 26), 6.5, 6.5);
    p.drawLine(QPointF(31, 31), QPointF(37, 37));
};
const Icon kByMonth = [](QPainter& p, const QColor& c) {
    p.setPen(Stroke(c));
    p.drawLine(QPointF(4, 36), QPointF(36, 36));
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(7, 22, 6, 12), 1.5, 1.5);
    p.drawRoundedRect(QRectF(17, 12, 6, 22), 1.5, 1.5);
    p.drawRoundedRect(QRectF(27, 4, 6, 30), 1.5, 1.5);
};
const Icon kByItem = [](QPainter& p, const QColor& c) {
    p.setPen(Stroke(c));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(18, 22), 14, 14);
    p.drawLine(QPointF(18, 22), QPointF(18, 8));
    p.drawLine(QPointF(18, 22), QPointF(30, 29));
    p.setBrush(c);
    p.drawPie(QRectF(9, 2, 28, 28), 30 * 16, 60 * 16);
};
const Icon kPower = [](QPainter& p, const QColor& c) {
    p.setPen(Stroke(c, 3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(9, 10, 22, 22), 125 * 16, -250 * 16);
    p.drawLine(QPointF(20, 6), QPointF(20, 19));
};

struct Button
{
    const char* code;
    const char* caption;
    QColor accent;
    Icon icon;
};

// A 96 x 96 tile: the icon above its caption on a white card, or, highlighted, in white on the
// card filled with the button's colour.
void DrawTile(const Button& b, bool hover)
{
    QImage image = NewImage(96, 96, kCanvas);
    QPainter p(&image);
    Begin(p);
    const QRectF card(5, 4, 86, 86);
    if (hover) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 28));
        p.drawRoundedRect(card.translated(0, 2), 14, 14);
        QLinearGradient fill(card.topLeft(), card.bottomLeft());
        fill.setColorAt(0, b.accent.lighter(115));
        fill.setColorAt(1, b.accent.darker(110));
        p.setBrush(fill);
        p.drawRoundedRect(card, 14, 14);
    } else {
        p.setPen(QPen(QColor(214, 222, 234), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        p.setPen(Qt::NoPen);
        p.setBrush(Mix(b.accent, Qt::white, 0.86));
        p.drawEllipse(QPointF(48, 36), 26, 26);
    }
    const QColor ink = hover ? Qt::white : b.accent;
    p.save();
    p.translate(28, 16);
    b.icon(p, ink);
    p.restore();
    const QString caption = QString::fromUtf8(b.caption);
    int size = 14;
    while (size > 9 && QFontMetrics(Font(size, true)).horizontalAdvance(caption) > 80)
        --size;
    p.setFont(Font(size, true));
    p.setPen(hover ? Qt::white : QColor(52, 64, 84));
    p.drawText(QRectF(5, 64, 86, 22), Qt::AlignCenter, caption);
    p.end();
    Save(image, QString::fromLatin1(b.code) + (hover ? QLatin1Char('B') : QLatin1Char('A')));
}

// The two panel switches: tabs on the dark left column; the chosen one merges into the desk.
void DrawSwitch(const char* code, const QString& caption, const Icon& icon, bool hover)
{
    QImage image = NewImage(132, 44, kSideTop);
    QPainter p(&image);
    Begin(p);
    QColor ink(220, 230, 244);
    if (hover) {
        QPainterPath tab;
        tab.addRoundedRect(QRectF(0, 2, 150, 40), 10, 10);
        p.fillPath(tab, kCanvas);
        ink = kBannerTop;
    }
    p.save();
    p.translate(14, 10);
    p.scale(0.6, 0.6);
    icon(p, ink);
    p.restore();
    p.setFont(Font(16, true));
    p.setPen(ink);
    p.drawText(QRectF(46, 0, 86, 44), Qt::AlignVCenter | Qt::AlignLeft, caption);
    p.end();
    Save(image, QString::fromLatin1(code) + (hover ? QLatin1Char('B') : QLatin1Char('A')));
}

void DrawBanner()
{
    QImage image = NewImage(1000, kBannerHeight, kBannerTop);
    QPainter p(&image);
    Begin(p);
    FillBand(p, image.rect(), 0, kBannerHeight, kBannerTop, kBannerBottom);
    p.setPen(Qt::NoPen);
    // Decoration in the middle only: the title sits on the left end and the exit button on the
    // right end, both over the plain gradient.
    for (const auto& [x, y, r, a] : {std::tuple{520.0, 84.0, 90.0, 18}, std::tuple{640.0, -20.0, 70.0, 14},
                                     std::tuple{740.0, 64.0, 56.0, 20}, std::tuple{800.0, 8.0, 30.0, 12}}) {
        p.setBrush(QColor(255, 255, 255, a));
        p.drawEllipse(QPointF(x, y), r, r);
    }
    p.fillRect(QRect(0, kBannerHeight - 2, 1000, 2), QColor(255, 255, 255, 60));
    p.end();
    Save(image, QStringLiteral("Image6"));
}

void DrawTitle(const char* code, const QString& title, const Icon& icon)
{
    QImage image = NewImage(320, kBannerHeight, kBannerTop);
    QPainter p(&image);
    Begin(p);
    FillBand(p, image.rect(), 0, kBannerHeight, kBannerTop, kBannerBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRoundedRect(QRectF(20, 14, 44, 44), 12, 12);
    p.save();
    p.translate(22, 16);
    icon(p, Qt::white);
    p.restore();
    p.setPen(Qt::white);
    p.setFont(Font(26, true));
    p.drawText(QRectF(78, 6, 240, 38), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setPen(QColor(210, 225, 245));
    p.setFont(Font(12, false));
    p.drawText(QRectF(80, 42, 240, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("人力资源 · 工资管理系统"));
    p.fillRect(QRect(0, kBannerHeight - 2, 320, 2), QColor(255, 255, 255, 60));
    p.end();
    Save(image, QString::fromLatin1(code));
}

void DrawExit(bool hover)
{
    // 40 x 40 on the banner, rows 16 to 55.
    QImage image = NewImage(40, 40, kBannerTop);
    QPainter p(&image);
    Begin(p);
    FillBand(p, image.rect(), 16, kBannerHeight, kBannerTop, kBannerBottom);
    p.setPen(QPen(QColor(255, 255, 255, hover ? 0 : 120), 1.5));
    p.setBrush(hover ? QColor(255, 255, 255) : QColor(255, 255, 255, 30));
    p.drawEllipse(QRectF(2, 2, 36, 36));
    kPower(p, hover ? QColor(208, 64, 64) : Qt::white);
    p.end();
    Save(image, QStringLiteral("001") + (hover ? QLatin1Char('B') : QLatin1Char('A')));
}

void DrawLogo(bool hover)
{
    // 132 x 36 on the bottom strip, rows 10 to 45.
    QImage image = NewImage(132, 36, kStripTop);
    QPainter p(&image);
    Begin(p);
    FillBand(p, image.rect(), 10, kStripHeight, kStripTop, kStripBottom);
    if (hover) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawRoundedRect(QRectF(1, 1, 130, 34), 17, 17);
    }
    p.setPen(Qt::NoPen);
    const QColor colours[] = {QColor(33, 78, 140), QColor(46, 160, 150), QColor(236, 140, 50)};
    for (int i = 0; i < 3; ++i) {
        QColor c = colours[i];
        c.setAlpha(200);
        p.setBrush(c);
        p.drawEllipse(QPointF(18 + i * 7, 18 + (i == 1 ? -4 : 2)), 8, 8);
    }
    p.setPen(hover ? kBannerTop : QColor(60, 76, 100));
    p.setFont(Font(14, true));
    p.drawText(QRectF(44, 0, 86, 36), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("澄川软件"));
    p.end();
    Save(image, QStringLiteral("002") + (hover ? QLatin1Char('B') : QLatin1Char('A')));
}

void DrawSide()
{
    QImage image = NewImage(150, 400, kSideTop);
    QPainter p(&image);
    p.fillRect(QRect(0, 0, 150, 400), kSideTop);
    p.fillRect(QRect(148, 0, 2, 400), kSideTop.darker(115));
    p.end();
    Save(image, QStringLiteral("Image1"));
}

void DrawStrip()
{
    QImage image = NewImage(1000, kStripHeight, kStripTop);
    QPainter p(&image);
    FillBand(p, image.rect(), 0, kStripHeight, kStripTop, kStripBottom);
    p.fillRect(QRect(0, 0, 1000, 1), QColor(196, 208, 224));
    p.end();
    Save(image, QStringLiteral("imgBtm1"));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_desk_pictures <output folder>\n");
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_out);
    const QColor teal(28, 150, 140), blue(52, 110, 200), indigo(92, 90, 190), orange(226, 124, 40), rose(206, 76, 96),
        green(64, 160, 84), amber(214, 160, 30), slate(80, 100, 130);
    const Button buttons[] = {
        {"101", "招聘", blue, kRecruit},
        {"102", "调职", teal, kMove},
        {"103", "离职", rose, kLeave},
        {"104", "复职", green, kReturn},
        {"105", "奖惩", amber, kReward},
        {"106", "考核", indigo, kAppraise},
        {"107", "休假", orange, kVacation},
        {"108", "证照", slate, kCertificate},
        {"109", "合同", blue, kContract},
        {"110", "培训", teal, kTraining},
        {"201", "账套设置", indigo, kSets},
        {"202", "员工账套设置", teal, kMembers},
        {"203", "工资表", blue, kSheet},
        {"204", "工资记录明细表", slate, kHistory},
        {"205", "月份工资统计表", orange, kByMonth},
        {"206", "工资项目统计表", green, kByItem},
    };
    for (const Button& b : buttons) {
        DrawTile(b, false);
        DrawTile(b, true);
    }
    const Icon personnel = [](QPainter& p, const QColor& c) { Person(p, c, {20, 20}, 1.1); };
    for (bool hover : {false, true}) {
        DrawSwitch("003", QStringLiteral("人事管理"), personnel, hover);
        DrawSwitch("004", QStringLiteral("工资管理"), kSheet, hover);
        DrawExit(hover);
        DrawLogo(hover);
    }
    DrawTitle("901", QStringLiteral("人事管理"), personnel);
    DrawTitle("902", QStringLiteral("工资管理"), kSheet);
    DrawBanner();
    DrawSide();
    DrawStrip();
    return 0;
}
