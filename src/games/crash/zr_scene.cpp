// The crash game's screen and its pictures, drawn in the theme.
#include "games/crash/zr_scene.h"

#include "games/crash/zr_rules.h"
#include "ui/board_painters.h"
#include "ui/theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace games::crash {

namespace {

using ui::theme::withAlpha;

const QColor kAccent(0x9b, 0x1d, 0x6a);
const QColor kSkyTop(0x12, 0x0a, 0x2e);
const QColor kSkyBottom(0x3a, 0x0d, 0x3f);

// The curve's plot inside the sky: from the lower left corner towards the upper right.
const QRectF kPlot(70, 60, 760, 420);

// Maps the share t of the way, 0 to 1, to a point of the sky: x grows evenly and the height with
// the square of t, so the curve starts flat and steepens. The y axis points down, hence the minus:
// t 0 gives (70, 480), t 0.5 gives (450, 375) and t 1 gives (830, 60). Both the drawn curve and
// the plane's place come from here, which keeps them together.
QPointF curvePoint(qreal t)
{
    return QPointF(kPlot.left() + kPlot.width() * t, kPlot.bottom() - kPlot.height() * t * t);
}

scene::Element::Painter skyPainter()
{
    return [](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, kSkyTop);
        g.setColorAt(1, kSkyBottom);
        p.setPen(QPen(ui::theme::kGoldDark, 2));
        p.setBrush(g);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 18, 18);
    };
}

// Rays from the lower left corner, turned by the element's rotation during a flight. Flat
// wedges: they are drawn at every step of a flight.
scene::Element::Painter raysPainter()
{
    return [](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing, false);
        const QPointF c = r.center();
        const qreal len = r.width() / 2;
        QPainterPath rays;
        // Each of the 24 wedges spans 7.5 of its 15 degrees, which leaves gaps as wide as the
        // wedges. Gathering them in one path takes a single fill per paint.
        for (int i = 0; i < 24; ++i) {
            const qreal a0 = qDegreesToRadians(i * 15.0);
            const qreal a1 = qDegreesToRadians(i * 15.0 + 7.5);
            rays.moveTo(c);
            rays.lineTo(c + QPointF(std::cos(a0), std::sin(a0)) * len);
            rays.lineTo(c + QPointF(std::cos(a1), std::sin(a1)) * len);
            rays.closeSubpath();
        }
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(ui::theme::kGold, 16));
        p.drawPath(rays);
    };
}

scene::Element::Painter glowPainter()
{
    return [](QPainter &p, const QRectF &r, int) {
        QRadialGradient g(r.center(), r.width() / 2);
        g.setColorAt(0, withAlpha(QColor(0xff, 0x5a, 0x8a), 90));
        g.setColorAt(0.6, withAlpha(kAccent, 40));
        g.setColorAt(1, withAlpha(kAccent, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(r);
    };
}

// An axis: a line with ticks that scroll by one look per step once the axes move.
scene::Element::Painter axisPainter(Qt::Orientation along)
{
    return [along](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        const qreal spacing = 48;
        // Look 1 shifts nothing and each further look moves the ticks by 48 / kAxisLooks. The last
        // look stops one such part short of a full spacing, so going back to look 1 carries the
        // movement on without a jump.
        const qreal shift = spacing * (look - 1) / CrashScene::kAxisLooks;
        p.setPen(QPen(withAlpha(ui::theme::kIvory, 150), 2));
        if (along == Qt::Horizontal) {
            p.drawLine(QPointF(r.left(), r.top() + 2), QPointF(r.right(), r.top() + 2));
            p.setPen(QPen(withAlpha(ui::theme::kIvory, 110), 2));
            for (qreal x = r.left() + spacing - shift; x < r.right(); x += spacing)
                p.drawLine(QPointF(x, r.top() + 2), QPointF(x, r.top() + 12));
        } else {
            p.drawLine(QPointF(r.right() - 2, r.top()), QPointF(r.right() - 2, r.bottom()));
            p.setPen(QPen(withAlpha(ui::theme::kIvory, 110), 2));
            // The shift is added here, so these ticks run down as the look grows, while the
            // horizontal ones run left.
            for (qreal y = r.bottom() - spacing + shift; y > r.top(); y -= spacing)
                p.drawLine(QPointF(r.right() - 12, y), QPointF(r.right() - 2, y));
        }
    };
}

// The curve up to look / kGraphLooks of its way, with the area below it filled.
scene::Element::Painter graphPainter()
{
    // The rectangle is ignored: the curve is drawn in the coordinates of kPlot, which fit because
    // graph and its parent lie at the sky's own origin.
    return [](QPainter &p, const QRectF &, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        const qreal end = qreal(look) / CrashScene::kGraphLooks;
        QPainterPath curve(curvePoint(0));
        // The number of line pieces grows with the length drawn, 60 for the whole curve and 30 for
        // half of it; at least 2 keep a short start from losing its bend.
        const int segments = std::max(2, int(end * 60));
        for (int i = 1; i <= segments; ++i)
            curve.lineTo(curvePoint(end * i / segments));
        QPainterPath fill = curve;
        fill.lineTo(curvePoint(end).x(), kPlot.bottom());
        fill.lineTo(kPlot.bottomLeft());
        fill.closeSubpath();
        // The gradient spans the whole plot and not just the part drawn so far, so the colour at a
        // given height stays put while the curve grows.
        QLinearGradient g(QPointF(0, kPlot.top()), QPointF(0, kPlot.bottom()));
        g.setColorAt(0, withAlpha(ui::theme::kCrimson, 170));
        g.setColorAt(1, withAlpha(ui::theme::kCrimson, 20));
        p.fillPath(fill, g);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ui::theme::kGold, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(curve);
    };
}

// The plane, nose to the right and a little up; its flame flickers with the look.
scene::Element::Painter planeBodyPainter()
{
    return [](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        p.save();
        // The clip is set before the turn, so it stays upright on the element's edges; set
        // afterwards, it would tilt with the plane.
        p.setClipRect(r); // the tilted plane and its flame stay within the element
        p.translate(r.center());
        // With the origin at the centre, the turn pivots about the middle of the plane. Positive
        // angles turn clockwise on screen, so -14 lifts the nose. Everything below is measured
        // from that centre, with w 104 and h 27.2 for the 130 by 80 element.
        p.rotate(-14);
        const qreal w = r.width() * 0.8, h = r.height() * 0.34;
        // The flame behind the tail.
        const qreal flame = w * (0.22 + 0.05 * (look % CrashScene::kPlaneLooks));
        // The flame's root is at the tail, -w / 2, and its tip lies further left by its length.
        // The remainder makes look kPlaneLooks the shortest at 0.22 w, about 23, and look 1 comes
        // to 0.27 w, about 28.
        QPainterPath fire(QPointF(-w / 2, -h * 0.25));
        fire.lineTo(-w / 2 - flame, 0);
        fire.lineTo(-w / 2, h * 0.25);
        fire.closeSubpath();
        QLinearGradient fg(QPointF(-w / 2, 0), QPointF(-w / 2 - flame, 0));
        fg.setColorAt(0, QColor(0xff, 0xd2, 0x4a));
        fg.setColorAt(1, withAlpha(ui::theme::kCrimson, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(fg);
        p.drawPath(fire);
        // Wings, fuselage, tail fin and window.
        p.setBrush(ui::theme::kCrimson.darker(120));
        QPainterPath wing(QPointF(-w * 0.05, 0));
        wing.lineTo(-w * 0.28, h * 1.25);
        wing.lineTo(-w * 0.12, h * 1.25);
        wing.lineTo(w * 0.16, 0);
        wing.closeSubpath();
        p.drawPath(wing);
        QPainterPath fin(QPointF(-w * 0.42, 0));
        fin.lineTo(-w * 0.52, -h * 1.2);
        fin.lineTo(-w * 0.4, -h * 1.2);
        fin.lineTo(-w * 0.26, 0);
        fin.closeSubpath();
        p.drawPath(fin);
        QLinearGradient body(QPointF(0, -h / 2), QPointF(0, h / 2));
        body.setColorAt(0, ui::theme::kCrimson.lighter(150));
        body.setColorAt(1, ui::theme::kCrimson.darker(130));
        p.setBrush(body);
        p.setPen(QPen(ui::theme::kGold, 1.5));
        // The hull comes after the wing and the fin, so it covers their roots, which start on its
        // middle line.
        QPainterPath hull;
        hull.addRoundedRect(QRectF(-w / 2, -h / 2, w, h), h / 2, h / 2);
        p.drawPath(hull);
        p.setBrush(ui::theme::kIvory);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(w * 0.3, -h * 0.08), h * 0.2, h * 0.2);
        p.restore();
    };
}

// The plane's inner picture: 1 flying (nothing over it), 2 crashed (smoke and sparks over it).
scene::Element::Painter insidePainter()
{
    return [](QPainter &p, const QRectF &r, int look) {
        if (look != 2)
            return;
        p.setClipRect(r); // smoke and sparks stay within the element
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Five puffs trail back and down from the middle, each larger and 12 further left than the
        // one before. In the 130 by 80 element the last has its centre at (17, 56) and radius 32,
        // so without the clip it would pass the left and bottom edges.
        for (int i = 0; i < 5; ++i) {
            const QPointF c = r.center() + QPointF(-12.0 * i, 6.0 * i - 8);
            QRadialGradient g(c, 16 + 4 * i);
            g.setColorAt(0, QColor(0x4a, 0x45, 0x55, 200));
            g.setColorAt(1, QColor(0x4a, 0x45, 0x55, 0));
            p.setBrush(g);
            p.drawEllipse(c, 16.0 + 4 * i, 16.0 + 4 * i);
        }
        p.setBrush(QColor(0xff, 0xd2, 0x4a));
        for (int i = 0; i < 6; ++i)
            p.drawEllipse(ui::theme::polar(r.center(), 22, i * 60.0 + 20), 3, 3);
    };
}

scene::Element::Painter flewAwayPainter()
{
    return [](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ui::theme::kCrimson, 3));
        p.setBrush(withAlpha(ui::theme::kNight, 190));
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), r.height() / 2, r.height() / 2);
        QFont f = ui::theme::font(30, true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        p.setFont(f);
        p.setPen(ui::theme::kCrimson.lighter(150));
        p.drawText(r, Qt::AlignCenter, QStringLiteral("FLEW AWAY!"));
    };
}

// The message element: pictures 1 to 5 carry their own words, 6 and 7 show msg_txt.
scene::Element::Painter messagePainter()
{
    return [](QPainter &p, const QRectF &r, int look) {
        // The words follow the numbers of CrashGame::Picture, from BetsOpen at 1 to BetAccepted at
        // 5, so a new order there needs the same order here.
        static const QString kWords[] = {
            QStringLiteral("PLACE YOUR BETS"), QStringLiteral("LAST CHANCE TO BET"), QStringLiteral("NO MORE BETS"),
            QStringLiteral("PLEASE WAIT FOR THE NEXT ROUND"), QStringLiteral("BET ACCEPTED")};
        static const QColor kColours[] = {
            ui::theme::kEmerald, ui::theme::kGold, ui::theme::kCrimson, kAccent, ui::theme::kEmerald,
            ui::theme::kGold,    kAccent};
        p.setRenderHint(QPainter::Antialiasing);
        // The clamp keeps the index inside kColours only while kMessageLooks is no more than its 7
        // entries; a further message needs a further colour.
        const QColor c = kColours[std::clamp(look, 1, CrashScene::kMessageLooks) - 1];
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, withAlpha(ui::theme::kDeep.lighter(130), 235));
        g.setColorAt(1, withAlpha(ui::theme::kNight, 235));
        p.setBrush(g);
        p.setPen(QPen(c, 3));
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 20, 20);
        p.setPen(QPen(withAlpha(c, 90), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(9, 9, -9, -9), 14, 14);
        if (look >= 1 && look <= 5) {
            QFont f = ui::theme::font(look == 4 ? 26 : 34, true);
            f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
            p.setFont(f);
            p.setPen(c.lighter(125));
            p.drawText(r, Qt::AlignCenter, kWords[look - 1]);
        }
    };
}

// A spinner of twelve dots whose bright dot moves with the look, over "CONNECTING".
scene::Element::Painter spinnerPainter()
{
    return [](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c(r.center().x(), r.top() + r.height() * 0.4);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < CrashScene::kSpinnerLooks; ++i) {
            // The age of a dot is how many looks ago it was the bright one. Adding kSpinnerLooks
            // keeps the left side of the remainder from going negative. At look 1 dot 0 has age 0
            // and alpha 255, dot 11 age 1 and alpha 237, and dot 1 age 11 and alpha 57.
            const int age = (look - 1 - i + CrashScene::kSpinnerLooks) % CrashScene::kSpinnerLooks;
            p.setBrush(withAlpha(ui::theme::kGold, 255 - age * 18));
            p.drawEllipse(ui::theme::polar(c, 34, i * 30.0), 6, 6);
        }
        QFont f = ui::theme::font(18, true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 4);
        p.setFont(f);
        p.setPen(ui::theme::kIvory);
        p.drawText(QRectF(r.left(), r.top() + r.height() * 0.72, r.width(), 30), Qt::AlignCenter,
                   QStringLiteral("CONNECTING"));
    };
}

// A round push button with a label; look 2 its disabled look is drawn dim by the alpha.
scene::Element::Painter roundPainter(const QString &label, QColor fill)
{
    return [label, fill](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF disc = r.adjusted(2, 2, -2, -2);
        QRadialGradient g(disc.center(), disc.width() / 2);
        g.setColorAt(0, fill.lighter(140));
        g.setColorAt(1, fill.darker(140));
        p.setBrush(g);
        p.setPen(QPen(ui::theme::kGold, 2));
        p.drawEllipse(disc);
        p.setPen(ui::theme::kIvory);
        p.setFont(ui::theme::font(int(disc.height() * 0.55), true));
        p.drawText(disc, Qt::AlignCenter, label);
    };
}

// The bet / cash-out button: look 1 bet, 2 cash out (winner_txt below the word), 3 cashed out.
scene::Element::Painter betTakePainter()
{
    return [](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        const QColor fill = look == 1 ? ui::theme::kEmerald : look == 2 ? QColor(0xe0, 0x8a, 0x1e) : ui::theme::kMuted;
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, fill.lighter(135));
        g.setColorAt(0.5, fill);
        g.setColorAt(1, fill.darker(150));
        p.setBrush(g);
        p.setPen(QPen(ui::theme::kGold, 2.5));
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 18, 18);
        static const QString kWords[] = {QStringLiteral("BET"), QStringLiteral("CASH OUT"),
                                         QStringLiteral("CASHED OUT")};
        QFont f = ui::theme::font(look == 1 ? 34 : 24, true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
        p.setFont(f);
        p.setPen(ui::theme::kIvory);
        // The plain bet word is centred on the whole button. The other two looks keep to the upper
        // part, from 8 to about 51 in a height of 96, since winner_txt fills the band from 48 to
        // 88.
        const QRectF words = look == 1 ? r : QRectF(r.left(), r.top() + 8, r.width(), r.height() * 0.45);
        p.drawText(words, Qt::AlignCenter, kWords[std::clamp(look, 1, 3) - 1]);
    };
}

scene::Element::Painter networkErrorPainter()
{
    // The card is centred on a picture of 1366 by 768: 433 + 500 + 433 and 234 + 300 + 234. These
    // numbers are fixed, while the element takes its size from kDesignWidth and kDesignHeight, so
    // a new design size calls for new ones here.
    const QRectF card(433, 234, 500, 300);
    return [card, dim = ui::theme::dimmedCardPainter(card)](QPainter &p, const QRectF &r, int look) {
        dim(p, r, look);
        p.setPen(ui::theme::kCrimson.lighter(140));
        QFont f = ui::theme::font(34, true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
        p.setFont(f);
        p.drawText(QRectF(card.left(), card.top() + 50, card.width(), 60), Qt::AlignCenter,
                   QStringLiteral("NETWORK ERROR"));
        p.setPen(ui::theme::kIvory);
        p.setFont(ui::theme::font(20));
        p.drawText(QRectF(card.left() + 30, card.top() + 120, card.width() - 60, 70),
                   Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("The connection to the game server was lost."));
        p.setPen(ui::theme::kGold);
        p.setFont(ui::theme::font(18, true));
        p.drawText(QRectF(card.left(), card.top() + 210, card.width(), 40), Qt::AlignCenter,
                   QStringLiteral("Press to return to the lobby"));
    };
}

scene::Element::Painter historyPainter()
{
    return [panel = ui::theme::panelPainter()](QPainter &p, const QRectF &r, int look) {
        panel(p, r, look);
        p.setPen(ui::theme::kMuted);
        QFont f = ui::theme::font(12, true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
        p.setFont(f);
        p.drawText(QRectF(r.left() + 14, r.top(), 60, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("LAST"));
    };
}

scene::Element::Painter stakeBoxPainter()
{
    return [readout = ui::theme::readoutPainter(QStringLiteral("STAKE"), kAccent)](QPainter &p, const QRectF &r,
                                                                                   int look) { readout(p, r, look); };
}

} // namespace

QPointF CrashScene::planeAt(int graphLook) const
{
    // Takes the same fraction as graphPainter, so the result is the tip of the curve drawn at that
    // look. The cast makes the division real; between whole numbers it would give 0 for every look
    // below kGraphLooks.
    return curvePoint(qreal(graphLook) / kGraphLooks);
}

// Makes the screen roughly from the back to the front and keeps a pointer to each part. Children
// take positions relative to their parent, and siblings of equal z value cover one another in the
// order they were added, so moving a call can put a part behind another.
void CrashScene::build(scene::Element &root, const QString &title)
{
    frame.build(root, title, kAccent,
                {QStringLiteral("txt_user_id"), QStringLiteral("txt_hand_id"), QString(), QStringLiteral("av_time_txt"),
                 QStringLiteral("txt_balance"), QStringLiteral("av_close_btn")});

    sky = ui::theme::add(root, QStringLiteral("av_sky"), QRectF(32, 138, kSkyWidth, kSkyHeight), skyPainter());
    // Cuts the children off at the sky's edge. The rays need it: their square is 1520 wide and
    // starts at -760, far outside.
    sky->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    av_rotating_bg =
        ui::theme::add(*sky, QStringLiteral("av_rotating_bg"), QRectF(-760, -260, 1520, 1520), raysPainter());
    // Turns go about the middle of the square, which lies at (0, 500) in the sky. By default an
    // item turns about its top left corner, and the rays would swing round instead of spinning in
    // place.
    av_rotating_bg->setTransformOriginPoint(760, 760);
    av_glow = ui::theme::add(*sky, QStringLiteral("av_glow"), QRectF(200, 40, 640, 460), glowPainter());

    // A holder without a picture of its own, so both axes can be shown, hidden or moved as one.
    vert_hor_graph = ui::theme::add(*sky, QStringLiteral("vert_hor_graph"), QRectF(0, 0, kSkyWidth, kSkyHeight), {});
    // The vertical axis has its right edge at x 70 and its foot at y 480, where the horizontal one
    // begins, so both meet at the curve's start. They reach past the plot by 30 at the top and 90
    // at the right.
    vert = ui::theme::add(*vert_hor_graph, QStringLiteral("vert"),
                          QRectF(kPlot.left() - 20, kPlot.top() - 30, 20, kPlot.height() + 30),
                          axisPainter(Qt::Vertical), kAxisLooks);
    hori = ui::theme::add(*vert_hor_graph, QStringLiteral("hori"),
                          QRectF(kPlot.left(), kPlot.bottom(), kPlot.width() + 90, 20), axisPainter(Qt::Horizontal),
                          kAxisLooks);

    // Another holder, laid exactly over the sky. Its origin is the sky's, so points from planeAt
    // fit the plane's parent without conversion.
    zurerud_mc = ui::theme::add(*sky, QStringLiteral("zurerud_mc"), QRectF(0, 0, kSkyWidth, kSkyHeight), {});
    graph = ui::theme::add(*zurerud_mc, QStringLiteral("graph"), QRectF(0, 0, kSkyWidth, kSkyHeight), graphPainter(),
                           kGraphLooks);
    // The plane has no picture; body draws it and inside lies over body. As they are nested,
    // moving or hiding the plane does the same to both.
    plane = ui::theme::add(*zurerud_mc, QStringLiteral("plane"), QRectF(0, 0, 130, 80), {}, kPlaneLooks);
    body = ui::theme::add(*plane, QStringLiteral("body"), QRectF(0, 0, 130, 80), planeBodyPainter(), kPlaneLooks);
    inside = ui::theme::add(*body, QStringLiteral("inside"), QRectF(0, 0, 130, 80), insidePainter(), 2);

    av_distance_txt = ui::theme::label(sky, QStringLiteral("av_distance_txt"), QRectF(250, 150, 456, 120), QString(),
                                       92, ui::theme::kIvory, true, Qt::AlignCenter);
    av_flew_away = ui::theme::add(*sky, QStringLiteral("av_flew_away"), QRectF(318, 290, 320, 70), flewAwayPainter());
    av_msg =
        ui::theme::add(*sky, QStringLiteral("av_msg"), QRectF(218, 370, 520, 100), messagePainter(), kMessageLooks);
    msg_txt = ui::theme::label(av_msg, QStringLiteral("msg_txt"), QRectF(20, 10, 480, 80), QString(), 30,
                               ui::theme::kIvory, true, Qt::AlignCenter);
    av_connect_anim = ui::theme::add(*sky, QStringLiteral("av_connect_anim"), QRectF(378, 170, 200, 170),
                                     spinnerPainter(), kSpinnerLooks);

    av_history_panel =
        ui::theme::add(root, QStringLiteral("av_history_panel"), QRectF(32, 688, kSkyWidth, 52), historyPainter());
    for (int i = 0; i < kHistorySlots; ++i) {
        // The slots are 46 wide and touch: slot 0 covers 70 to 116, slot 1 116 to 162. Slot 0 is
        // bold, gold and larger, which fits a list held newest first.
        res[i] = ui::theme::label(av_history_panel, QStringLiteral("res_%1").arg(i), QRectF(70 + i * 46.0, 8, 46, 36),
                                  QString(), i == 0 ? 16 : 14, i == 0 ? ui::theme::kGold : ui::theme::kIvory, i == 0,
                                  Qt::AlignCenter);
    }

    av_info_btn = ui::theme::add(root, QStringLiteral("av_info_btn"), QRectF(866, 30, 64, 64),
                                 roundPainter(QStringLiteral("i"), ui::theme::kDeep.lighter(160)));

    for (int i = 0; i < int(kCoins.size()); ++i) {
        // The names come from the values, av_coin20 to av_coin1000. A step of 67 with a width of
        // 58 leaves gaps of 9, and the fifth coin ends at 1346 like the stake box below.
        // av_coin_array must have room for every entry of kCoins.
        av_coin_array[i] = ui::theme::add(root, QStringLiteral("av_coin%1").arg(kCoins[i]),
                                          QRectF(1020 + i * 67.0, 504, 58, 58), ui::theme::coinPainter(kCoins[i]), 2);
    }
    av_bet_coin = ui::theme::add(root, QStringLiteral("av_bet_coin"), QRectF(1020, 572, 326, 72), stakeBoxPainter());
    minus = ui::theme::add(*av_bet_coin, QStringLiteral("minus"), QRectF(12, 24, 42, 42),
                           roundPainter(QStringLiteral("\u2212"), ui::theme::kCrimson));
    plus = ui::theme::add(*av_bet_coin, QStringLiteral("plus"), QRectF(272, 24, 42, 42),
                          roundPainter(QStringLiteral("+"), ui::theme::kEmerald));
    txt_bet = ui::theme::label(av_bet_coin, QStringLiteral("txt_bet"), QRectF(60, 26, 206, 40), QString(), 28,
                               ui::theme::kIvory, true, Qt::AlignCenter);
    av_btn_clear = ui::theme::add(root, QStringLiteral("av_btn_clear"), QRectF(1020, 656, 100, 96),
                                  ui::theme::buttonPainter(QStringLiteral("CLEAR"), ui::theme::kCrimson));
    av_btn_bet_take =
        ui::theme::add(root, QStringLiteral("av_btn_bet_take"), QRectF(1130, 656, 216, 96), betTakePainter(), 3);
    winner_txt = ui::theme::label(av_btn_bet_take, QStringLiteral("winner_txt"), QRectF(8, 48, 200, 40), QString(), 26,
                                  ui::theme::kIvory, true, Qt::AlignCenter);

    msg_network_error = ui::theme::add(root, QStringLiteral("msg_network_error"),
                                       QRectF(0, 0, scene::kDesignWidth, scene::kDesignHeight), networkErrorPainter());
    // Lifts the error card above siblings that keep the default z value of 0, whatever order they
    // were added in.
    msg_network_error->setZValue(10);
    // Comes last because it is handed the finished root and reads pointers that are set above.
    cacheStillPictures(root);
}

void CrashScene::cacheStillPictures(scene::Element &root)
{
    // What changes at every step of a flight is drawn afresh; the rest keeps its picture.
    games::cacheStillPictures(&root, {av_rotating_bg, graph, plane, vert, hori, av_distance_txt, winner_txt});
}

} // namespace games::crash
