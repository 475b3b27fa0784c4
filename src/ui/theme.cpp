/*
 * Draws the user interface's shared style with QPainter. The functions that return a Painter only
 * build a closure: it holds its texts, colours and sizes by value, and draws later into the
 * rectangle and for the look number it is given. Larger painters wrap smaller ones, as the dimmed
 * card calls the card and the card calls the panel, so a change to the panel shows in all of them.
 * The game tiles and the logo share one wheel drawing. Two helpers, label and input, create
 * ready-styled text elements instead. Nothing is remembered from one drawing to the next.
 */
#include "ui/theme.h"

#include "scene/controls.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace ui::theme {

// Degrees run clockwise from twelve o'clock, with y growing downwards: 0 gives the point straight
// above the centre, 90 the one to its right.
QPointF polar(QPointF centre, qreal radius, double degrees)
{
    const double a = qDegreesToRadians(degrees);
    return {centre.x() + radius * std::sin(a), centre.y() - radius * std::cos(a)};
}

QFont font(int pixelSize, bool bold)
{
    // Sizes are in pixels, not points, so text keeps its proportion to the element whatever the
    // screen's resolution.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

namespace {

// A wheel of coloured sectors with a label in each, a gold rim and a hub.
void drawWheel(QPainter &p, QPointF centre, qreal radius, const QStringList &labels, const QList<QColor> &colours,
               qreal startDegrees = -90)
{
    // Needs at least one label and one colour: the number of labels sets the sectors and divides
    // the circle, and the colours repeat by i modulo their count.
    const int n = int(labels.size());
    const QRectF box(centre.x() - radius, centre.y() - radius, radius * 2, radius * 2);
    p.setPen(Qt::NoPen);
    p.setBrush(kGoldDark);
    // The rim is a full disc 8% larger than the wheel; the sectors painted over it leave only a
    // ring in view.
    p.drawEllipse(box.adjusted(-radius * 0.08, -radius * 0.08, radius * 0.08, radius * 0.08));
    // Sector 0 starts at startDegrees and the sectors run clockwise. With ten labels and -90, its
    // pie starts at (90 - 36) x 16 = 864, which is 54 degrees in Qt's count, and spans 36 up to
    // twelve o'clock.
    const qreal span = 360.0 / n;
    for (int i = 0; i < n; ++i) {
        p.setBrush(colours[i % colours.size()]);
        p.setPen(QPen(withAlpha(kGold, 160), 1));
        // Qt counts angles counter-clockwise from three o'clock in sixteenths of a degree.
        p.drawPie(box, int((-startDegrees - (i + 1) * span) * 16), int(span * 16));
    }
    p.setPen(kIvory);
    p.setFont(font(std::max(8, int(radius * (n > 10 ? 0.2 : 0.26))), true));
    for (int i = 0; i < n; ++i) {
        // The half sector added puts the label on the middle line of its own pie; here angles grow
        // clockwise because y points down, so the sign is the opposite of drawPie's.
        const qreal a = qDegreesToRadians(startDegrees + (i + 0.5) * span);
        const QPointF at(centre.x() + std::cos(a) * radius * 0.72, centre.y() + std::sin(a) * radius * 0.72);
        p.drawText(QRectF(at.x() - radius * 0.3, at.y() - radius * 0.2, radius * 0.6, radius * 0.4), Qt::AlignCenter,
                   labels[i]);
    }
    QRadialGradient hub(centre, radius * 0.26);
    hub.setColorAt(0, kGold.lighter(130));
    hub.setColorAt(1, kGoldDark);
    p.setBrush(hub);
    p.setPen(QPen(kNight, 1.5));
    p.drawEllipse(centre, radius * 0.24, radius * 0.24);
}

// A playing card standing at `centre`, turned by `degrees`.
void drawCard(QPainter &p, QPointF centre, QSizeF size, qreal degrees, const QString &rank, const QString &suit,
              bool red)
{
    // The card is drawn around the origin and the painter is moved and turned instead; save and
    // restore keep the turn from reaching what is drawn next.
    p.save();
    p.translate(centre);
    p.rotate(degrees);
    const QRectF r(-size.width() / 2, -size.height() / 2, size.width(), size.height());
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(r.translated(3, 4), 6, 6);
    p.setBrush(kIvory);
    p.setPen(QPen(kGoldDark, 1.5));
    p.drawRoundedRect(r, 6, 6);
    p.setPen(red ? kCrimson : kNight);
    p.setFont(font(int(size.height() * 0.2), true));
    p.drawText(r.adjusted(6, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, rank);
    p.setFont(font(int(size.height() * 0.42)));
    // Lowering only the top edge by 12% of the height moves the centred suit down by 6%, away from
    // the rank in the corner.
    p.drawText(r.adjusted(0, size.height() * 0.12, 0, 0), Qt::AlignCenter, suit);
    p.restore();
}

// Ten digits over four colours end on the second colour, so sector 9 still differs from its
// neighbour, sector 0.
const QList<QColor> kWheelColours = {kCrimson, kNight, kEmerald.darker(130), QColor(0x3b, 0x2f, 0x86)};

// A row of `count` digit wheels around centre, spaced and sized in parts of h, each turned on
// by `step` digits from the one before.
void drawWheelRow(QPainter &p, QPointF centre, qreal h, int count, qreal spacing, qreal radius, int step, int first)
{
    QStringList digits;
    for (int d = 0; d < 10; ++d)
        digits << QString::number(d);
    // The offsets are symmetric about the centre: -1, 0, 1 for three wheels and -1.5, -0.5, 0.5,
    // 1.5 for four. Each 36 degrees turned back brings the next digit's sector to just clockwise
    // of twelve o'clock, so step 3 and first 1 show 1, 4 and 7 there.
    for (int i = 0; i < count; ++i)
        drawWheel(p, QPointF(centre.x() + (i - (count - 1) / 2.0) * h * spacing, centre.y()), h * radius, digits,
                  kWheelColours, -90 - 36 * (i * step + first));
}

void drawTileArt(QPainter &p, const QRectF &r, GameArt art)
{
    const QPointF c = r.center();
    const qreal h = r.height();
    switch (art) {
    case GameArt::ThreeWheels:
        // Spacing has to exceed 2.16 times the radius, the width of a wheel with its rim, or
        // neighbours overlap: 0.3 needs 0.648 and gets 0.7.
        drawWheelRow(p, c, h, 3, 0.7, 0.3, 3, 1);
        break;
    case GameArt::TwoWheels:
        drawWheelRow(p, c, h, 2, 0.92, 0.42, 4, 2);
        break;
    case GameArt::FourWheels:
        drawWheelRow(p, c, h, 4, 0.52, 0.22, 2, 3);
        break;
    case GameArt::CardWheel: {
        const QStringList ranks = {QStringLiteral("K"), QStringLiteral("Q"), QStringLiteral("J"), QStringLiteral("K"),
                                   QStringLiteral("Q"), QStringLiteral("J"), QStringLiteral("K"), QStringLiteral("Q"),
                                   QStringLiteral("J"), QStringLiteral("K"), QStringLiteral("Q"), QStringLiteral("J")};
        // Starting at -105 puts the middle of the first 30-degree sector at -90, so the first king
        // stands at twelve o'clock.
        drawWheel(p, QPointF(c.x() - h * 0.5, c.y()), h * 0.42, ranks, {kCrimson, kNight}, -105);
        drawCard(p, QPointF(c.x() + h * 0.24, c.y() + h * 0.04), QSizeF(h * 0.5, h * 0.72), -10, QStringLiteral("Q"),
                 QStringLiteral("\u2660"), false);
        drawCard(p, QPointF(c.x() + h * 0.66, c.y()), QSizeF(h * 0.5, h * 0.72), 10, QStringLiteral("K"),
                 QStringLiteral("\u2665"), true);
        break;
    }
    case GameArt::TwelveCards: {
        const QSizeF size(h * 0.52, h * 0.76);
        // Left to right is also the painting order, so a later card lies over the edge of the one
        // before it: they are 0.52h wide but only 0.42h apart.
        drawCard(p, QPointF(c.x() - h * 0.42, c.y() + h * 0.05), size, -16, QStringLiteral("J"),
                 QStringLiteral("\u2663"), false);
        drawCard(p, QPointF(c.x(), c.y()), size, 0, QStringLiteral("Q"), QStringLiteral("\u2666"), true);
        drawCard(p, QPointF(c.x() + h * 0.42, c.y() + h * 0.05), size, 16, QStringLiteral("K"),
                 QStringLiteral("\u2665"), true);
        break;
    }
    case GameArt::Zodiac: {
        QStringList signs;
        // Unicode holds the twelve zodiac signs in one run, U+2648 Aries to U+2653 Pisces, so the
        // loop yields one label for each of twelve sectors.
        for (char16_t s = 0x2648; s <= 0x2653; ++s)
            signs << QString(QChar(s));
        drawWheel(p, c, h * 0.46, signs, {QColor(0x3b, 0x2f, 0x86), kNight}, -90);
        break;
    }
    case GameArt::Pictures: {
        const QStringList pictures = {QStringLiteral("\u2605"), QStringLiteral("\u2600"), QStringLiteral("\u266B"),
                                      QStringLiteral("\u2602"), QStringLiteral("\u2618"), QStringLiteral("\u2693"),
                                      QStringLiteral("\u265B"), QStringLiteral("\u263E"), QStringLiteral("\u2740"),
                                      QStringLiteral("\u265E"), QStringLiteral("\u2764"), QStringLiteral("\u2708")};
        drawWheel(p, c, h * 0.46, pictures, {kEmerald.darker(140), kNight}, -90);
        break;
    }
    case GameArt::Crash: {
        const QRectF plot(c.x() - h * 0.95, r.top() + h * 0.08, h * 1.9, h * 0.84);
        p.setPen(QPen(withAlpha(kMuted, 90), 1));
        for (int i = 1; i < 4; ++i)
            p.drawLine(QPointF(plot.left(), plot.top() + plot.height() * i / 4),
                       QPointF(plot.right(), plot.top() + plot.height() * i / 4));
        QPainterPath curve(plot.bottomLeft());
        // A parabola in 40 short lines: halfway, at t = 0.5, it stands at 43% of the width and 20%
        // of the height, and it ends at 86% and 80%, leaving room for the dot at its tip.
        for (int i = 1; i <= 40; ++i) {
            const qreal t = i / 40.0;
            curve.lineTo(plot.left() + plot.width() * t * 0.86, plot.bottom() - plot.height() * 0.8 * t * t);
        }
        // The copy is closed down to the base line for the fill, while curve stays open, so the
        // gold stroke runs along the top only.
        QPainterPath fill = curve;
        fill.lineTo(plot.left() + plot.width() * 0.86, plot.bottom());
        fill.closeSubpath();
        QLinearGradient g(plot.topLeft(), plot.bottomLeft());
        g.setColorAt(0, withAlpha(kCrimson, 150));
        g.setColorAt(1, withAlpha(kCrimson, 10));
        p.fillPath(fill, g);
        p.setPen(QPen(kGold, 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(curve);
        const QPointF tip = curve.currentPosition();
        p.setBrush(kGold);
        p.setPen(Qt::NoPen);
        p.drawEllipse(tip, 5, 5);
        p.setPen(kIvory);
        p.setFont(font(int(h * 0.26), true));
        p.drawText(QRectF(plot.left(), plot.top(), plot.width() * 0.6, plot.height() * 0.5),
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("\u00D72.35"));
        break;
    }
    }
}

} // namespace

scene::Element::Painter backdropPainter()
{
    return [](QPainter &p, const QRectF &r, int) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, kDeep);
        g.setColorAt(1, kNight);
        p.fillRect(r, g);
        // The light is a transparent white gradient laid over the base, strongest a quarter of the
        // way down, and gone at 55% of the width from that point.
        QRadialGradient spot(QPointF(r.center().x(), r.top() + r.height() * 0.25), r.width() * 0.55);
        spot.setColorAt(0, QColor(255, 255, 255, 38));
        spot.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillRect(r, spot);
    };
}

scene::Element::Painter ornateBackdropPainter()
{
    // The base painter is captured by value, so the returned painter owns it. It has to run first,
    // as it fills the whole rectangle and would cover anything drawn earlier.
    return [base = backdropPainter()](QPainter &p, const QRectF &r, int look) {
        base(p, r, look);
        p.setRenderHint(QPainter::Antialiasing);
        // Two great wheels rising from the lower corners.
        auto ring = [&p](QPointF c, qreal radius, int spokes) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(withAlpha(kGold, 26), 2));
            p.drawEllipse(c, radius, radius);
            p.drawEllipse(c, radius * 0.78, radius * 0.78);
            p.setPen(QPen(withAlpha(kGold, 16), 1.5));
            for (int i = 0; i < spokes; ++i) {
                const qreal a = qDegreesToRadians(360.0 * i / spokes);
                p.drawLine(QPointF(c.x() + std::cos(a) * radius * 0.3, c.y() + std::sin(a) * radius * 0.3),
                           QPointF(c.x() + std::cos(a) * radius * 0.78, c.y() + std::sin(a) * radius * 0.78));
            }
            p.drawEllipse(c, radius * 0.3, radius * 0.3);
        };
        // The first wheel is centred just below the bottom edge near the left corner, the second
        // near the top right corner, so only a part of each lies within r.
        ring(QPointF(r.left() + r.width() * 0.04, r.bottom() + r.height() * 0.08), r.height() * 0.62, 24);
        ring(QPointF(r.right() - r.width() * 0.02, r.top() + r.height() * 0.1), r.height() * 0.42, 16);
        // Sparkles at fixed places, so every drawing of the screen is the same.
        static const QPointF kSparkles[] = {{0.12, 0.2},  {0.22, 0.36}, {0.3, 0.08},  {0.2, 0.88},  {0.79, 0.6},
                                            {0.88, 0.92}, {0.6, 0.06},  {0.06, 0.52}, {0.95, 0.44}, {0.86, 0.3}};
        p.setPen(Qt::NoPen);
        for (const QPointF &s : kSparkles) {
            const QPointF at(r.left() + r.width() * s.x(), r.top() + r.height() * s.y());
            QRadialGradient glow(at, 6);
            glow.setColorAt(0, withAlpha(kGold, 150));
            glow.setColorAt(1, withAlpha(kGold, 0));
            p.setBrush(glow);
            p.drawEllipse(at, 6, 6);
        }
        // A gold thread along the bottom edge.
        QLinearGradient thread(r.left(), 0, r.right(), 0);
        thread.setColorAt(0, withAlpha(kGold, 0));
        thread.setColorAt(0.5, withAlpha(kGold, 140));
        thread.setColorAt(1, withAlpha(kGold, 0));
        p.fillRect(QRectF(r.left(), r.bottom() - 3, r.width(), 2), thread);
    };
}

scene::Element::Painter panelPainter(QColor fill)
{
    return [fill](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, fill.lighter(125));
        g.setColorAt(1, fill.darker(130));
        p.setBrush(g);
        p.setPen(QPen(kGold, 2));
        // Inset by 1 because half of the 2-wide pen falls outside the outline; otherwise the rim
        // would run past the element.
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 14, 14);
    };
}

scene::Element::Painter cardPainter(qreal shadow, QColor fill)
{
    return [shadow, panel = panelPainter(fill)](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The element's rectangle includes the shadow on all four sides, so a 400 x 300 card with
        // shadow 20 needs an element of 440 x 340.
        const QRectF body = r.adjusted(shadow, shadow, -shadow, -shadow);
        // Translucent layers from the widest to the narrowest pile up towards the card, so the
        // shadow fades outwards. With shadow 20, the layer at i = 20 has alpha 2 and the one at i
        // = 10 has 7. A shadow of 0 skips the loop, and with it a division by zero.
        for (int i = int(shadow); i > 0; i -= 2) {
            p.setBrush(QColor(0, 0, 0, int(10 * (1.0 - i / shadow)) + 2));
            p.drawRoundedRect(body.adjusted(-i, -i + 6, i, i + 6), 14 + i, 14 + i);
        }
        panel(p, body, look);
        // A fine inner line under the rim.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withAlpha(kGold, 50), 1));
        p.drawRoundedRect(body.adjusted(7, 7, -7, -7), 9, 9);
    };
}

scene::Element::Painter buttonPainter(const QString &label, QColor fill)
{
    return [label, fill](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        // Look 2 is the disabled state; every other look is drawn alike.
        const bool enabled = look != 2;
        const QColor base = enabled ? fill : QColor(0x55, 0x58, 0x70);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, base.lighter(140));
        g.setColorAt(0.5, base);
        g.setColorAt(1, base.darker(150));
        p.setBrush(g);
        p.setPen(QPen(enabled ? kGold : kMuted, 2));
        // Low buttons get round ends, higher ones corners of 16: a height of 24 gives 12, a height
        // of 40 gives 16.
        const qreal radius = std::min(r.height() / 2, 16.0);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius, radius);
        p.setPen(enabled ? kIvory : kMuted.lighter(120));
        // A height of 40 gives int(16.8) = 16; the clamp holds the letters between 11 and 24 on
        // very low or high buttons. The label is not shortened to fit, so the width must suit it.
        p.setFont(font(static_cast<int>(std::clamp(r.height() * 0.42, 11.0, 24.0)), true));
        p.drawText(r, Qt::AlignCenter, label);
    };
}

scene::Element::Painter primaryButtonPainter(const QString &label)
{
    return [label](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        const bool enabled = look != 2;
        const qreal radius = std::min(r.height() / 2, 14.0);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        if (enabled) {
            g.setColorAt(0, kGold.lighter(125));
            g.setColorAt(0.55, kGold);
            g.setColorAt(1, kGoldDark);
        } else {
            g.setColorAt(0, QColor(0x6a, 0x6c, 0x82));
            g.setColorAt(1, QColor(0x45, 0x47, 0x5c));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 80));
        // The shadow reaches the bottom of r while the face stops 4 above it, which makes the
        // button look raised; the label is centred on the face by the same 4.
        p.drawRoundedRect(r.adjusted(1, 4, -1, 0), radius, radius);
        p.setBrush(g);
        p.setPen(QPen(enabled ? kGoldDark.darker(120) : kMuted, 1.5));
        p.drawRoundedRect(r.adjusted(1, 1, -1, -4), radius, radius);
        // The glossy upper half.
        p.setPen(Qt::NoPen);
        if (enabled) {
            p.setBrush(QColor(255, 255, 255, 45));
            p.drawRoundedRect(QRectF(r.left() + 4, r.top() + 3, r.width() - 8, (r.height() - 4) * 0.42), radius - 3,
                              radius - 3);
        }
        p.setPen(enabled ? kNight : QColor(0xb8, 0xba, 0xcc));
        p.setFont(font(static_cast<int>(std::clamp(r.height() * 0.38, 12.0, 22.0)), true));
        p.drawText(r.adjusted(0, 0, 0, -4), Qt::AlignCenter, label);
    };
}

scene::Element::Painter updatePainter(const QString &title, const QString &line)
{
    return [title, line](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        const qreal radius = std::min(r.height() / 2, 16.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawRoundedRect(r.adjusted(1, 4, -1, 0), radius, radius);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, kEmerald.lighter(135));
        g.setColorAt(1, kEmerald.darker(140));
        p.setBrush(g);
        p.setPen(QPen(kGold, 2));
        p.drawRoundedRect(r.adjusted(1, 1, -1, -4), radius, radius);
        // A download arrow in a disc.
        const qreal d = r.height() - 22;
        // The disc has 9 above it and 9 below it on the face: at height 64 it is 42 wide, runs
        // from 9 to 51, and the face ends at 60.
        const QRectF disc(r.left() + 14, r.top() + 9, d, d);
        p.setBrush(QColor(255, 255, 255, 40));
        p.setPen(QPen(kIvory, 2));
        p.drawEllipse(disc);
        const QPointF c = disc.center();
        p.setPen(QPen(kIvory, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(c + QPointF(0, -d * 0.25), c + QPointF(0, d * 0.2));
        p.drawPolyline(
            QPolygonF{c + QPointF(-d * 0.18, d * 0.04), c + QPointF(0, d * 0.22), c + QPointF(d * 0.18, d * 0.04)});
        const QRectF text(disc.right() + 14, r.top() + 4, r.right() - disc.right() - 28, r.height() - 12);
        p.setPen(kIvory);
        p.setFont(font(19, true));
        // The title sits on the bottom of the upper 56% and the line hangs from 58%, so the two
        // stay close together whatever the height.
        p.drawText(QRectF(text.left(), text.top(), text.width(), text.height() * 0.56), Qt::AlignLeft | Qt::AlignBottom,
                   title);
        p.setPen(kIvory.darker(112));
        p.setFont(font(14));
        p.drawText(QRectF(text.left(), text.top() + text.height() * 0.58, text.width(), text.height() * 0.42),
                   Qt::AlignLeft | Qt::AlignTop, line);
    };
}

scene::Element::Painter balanceChipPainter()
{
    return [panel = panelPainter(kNight)](QPainter &p, const QRectF &r, int look) {
        panel(p, r, look);
        const qreal d = r.height() - 22;
        // Only the coin is drawn, not an amount. It takes up height - 22 plus a margin of 12 at
        // the right end, 42 on a chip 52 high, so text laid over the chip has to end left of that.
        const QRectF coin(r.right() - d - 12, r.top() + 11, d, d);
        QRadialGradient g(coin.center() - QPointF(d * 0.2, d * 0.2), d * 0.8);
        g.setColorAt(0, kGold.lighter(140));
        g.setColorAt(1, kGoldDark);
        p.setBrush(g);
        p.setPen(QPen(kGoldDark.darker(130), 1.5));
        p.drawEllipse(coin);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withAlpha(kNight, 120), 1.5));
        p.drawEllipse(coin.adjusted(d * 0.16, d * 0.16, -d * 0.16, -d * 0.16));
        p.setPen(kNight);
        p.setFont(font(int(d * 0.5), true));
        p.drawText(coin, Qt::AlignCenter, QStringLiteral("\u2605"));
    };
}

scene::Element::Painter dimmedCardPainter(const QRectF &card, qreal shadow)
{
    return [card, body = cardPainter(shadow)](QPainter &p, const QRectF &r, int look) {
        // The dimming covers all of r, while card is a rectangle in the same coordinates;
        // cardPainter takes its shadow margin from inside card, so card must include it.
        p.fillRect(r, QColor(0x03, 0x05, 0x12, 170));
        body(p, card, look);
    };
}

scene::Element::Painter closePainter(const QString &label)
{
    return [label](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        const qreal d = std::min(r.height(), r.width());
        // With a label in 200 x 40 the disc takes x from 160 to 200 and the text gets 0 to 150,
        // aligned towards the disc. Without one the disc is centred.
        const QRectF disc(label.isEmpty() ? r.center().x() - d / 2 : r.right() - d, r.center().y() - d / 2, d, d);
        QRadialGradient g(disc.center() - QPointF(d * 0.15, d * 0.15), d * 0.7);
        g.setColorAt(0, kCrimson.lighter(135));
        g.setColorAt(1, kCrimson.darker(150));
        p.setBrush(g);
        p.setPen(QPen(kGold, 2));
        p.drawEllipse(disc.adjusted(1, 1, -1, -1));
        p.setPen(QPen(kIvory, std::max(2.0, d * 0.08), Qt::SolidLine, Qt::RoundCap));
        const qreal k = d * 0.22;
        p.drawLine(disc.center() + QPointF(-k, -k), disc.center() + QPointF(k, k));
        p.drawLine(disc.center() + QPointF(-k, k), disc.center() + QPointF(k, -k));
        if (!label.isEmpty()) {
            p.setPen(kIvory);
            p.setFont(font(int(std::clamp(d * 0.4, 12.0, 20.0)), true));
            p.drawText(QRectF(r.left(), r.top(), r.width() - d - 10, r.height()), Qt::AlignRight | Qt::AlignVCenter,
                       label);
        }
    };
}

scene::Element::Painter togglePainter(const QString &label)
{
    return [label](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        // Look 2 means ticked here, whereas buttonPainter uses it for disabled, so the same number
        // must not be passed on from one kind to the other.
        const bool on = look == 2;
        const qreal d = std::min(r.height(), 26.0);
        const QRectF box(r.left() + 1, r.center().y() - d / 2, d, d);
        p.setBrush(on ? kGold : QColor(0, 0, 0, 90));
        p.setPen(QPen(on ? kGoldDark : kMuted, 2));
        p.drawRoundedRect(box, 6, 6);
        if (on) {
            p.setPen(QPen(kNight, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            QPainterPath tick;
            tick.moveTo(box.left() + d * 0.24, box.top() + d * 0.52);
            tick.lineTo(box.left() + d * 0.43, box.top() + d * 0.72);
            tick.lineTo(box.left() + d * 0.78, box.top() + d * 0.3);
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
        }
        p.setPen(on ? kIvory : kMuted.lighter(125));
        p.setFont(font(16));
        p.drawText(QRectF(box.right() + 12, r.top(), r.width() - d - 12, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   label);
    };
}

scene::Element::Painter inputWellPainter()
{
    // Draws the background alone; input lays a transparent line edit over it, which is why the
    // text and its padding are not handled here.
    return [](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0x05, 0x08, 0x1a, 230));
        g.setColorAt(1, QColor(0x12, 0x16, 0x38, 230));
        p.setBrush(g);
        p.setPen(QPen(withAlpha(kGold, 120), 1.5));
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 10, 10);
    };
}

scene::Element::Painter topBarPainter()
{
    return [](QPainter &p, const QRectF &r, int) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0x05, 0x07, 0x18, 235));
        g.setColorAt(1, QColor(0x14, 0x18, 0x40, 235));
        p.fillRect(r, g);
        QLinearGradient line(r.left(), 0, r.right(), 0);
        line.setColorAt(0, withAlpha(kGold, 30));
        line.setColorAt(0.5, kGold);
        line.setColorAt(1, withAlpha(kGold, 30));
        p.fillRect(QRectF(r.left(), r.bottom() - 2, r.width(), 2), line);
    };
}

scene::Element::Painter bannerPainter(const QString &tag)
{
    return [tag](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0x05, 0x08, 0x1a, 170));
        p.setPen(QPen(withAlpha(kGold, 110), 1.5));
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 12, 12);
        const QFont tagFont = font(14, true);
        // The width is measured with the very font that draws the tag, plus 14 on either side: a
        // tag 60 wide gets a box of 88. The banner to the right of the box is left blank.
        const qreal tagWidth = QFontMetricsF(tagFont).horizontalAdvance(tag) + 28;
        const QRectF box(r.left() + 10, r.top() + 10, tagWidth, r.height() - 20);
        QLinearGradient g(box.topLeft(), box.bottomLeft());
        g.setColorAt(0, kGold.lighter(120));
        g.setColorAt(1, kGoldDark);
        p.setBrush(g);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(box, 8, 8);
        p.setPen(kNight);
        p.setFont(tagFont);
        p.drawText(box, Qt::AlignCenter, tag);
    };
}

scene::Element::Painter logoPainter()
{
    return [](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        const qreal h = r.height();
        const QFont mark = font(int(h * 0.62), true);
        const QString word = QStringLiteral("TAVROPLAY");
        const qreal wordWidth = QFontMetricsF(mark).horizontalAdvance(word);
        const qreal emblem = h * 0.9;
        const qreal gap = h * 0.25;
        // Emblem, gap and word are centred as one group. With h = 100 and a word 400 wide they
        // take 90 + 25 + 400 = 515, so the group starts 257.5 left of the centre.
        const qreal left = r.center().x() - (emblem + gap + wordWidth) / 2;
        QStringList sectors;
        // drawWheel makes as many sectors as it gets labels, so the eight entries are there for
        // their number.
        for (int i = 0; i < 8; ++i)
            sectors << QString();
        drawWheel(p, QPointF(left + emblem / 2, r.center().y()), emblem / 2, sectors, {kCrimson, kNight}, -90);
        QLinearGradient g(0, r.top(), 0, r.bottom());
        g.setColorAt(0, kGold.lighter(140));
        g.setColorAt(0.5, kGold);
        g.setColorAt(1, kGoldDark);
        QPainterPath text;
        // Text paths start on the baseline; placing it half a capital's height below the centre
        // sets the capitals in the vertical middle.
        const qreal baseline = r.center().y() + QFontMetricsF(mark).capHeight() / 2;
        text.addText(QPointF(left + emblem + gap, baseline), mark, word);
        p.setPen(QPen(QColor(0, 0, 0, 110), 4));
        p.drawPath(text.translated(2, 3));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(text);
    };
}

scene::TextField *label(QGraphicsItem *parent, const QString &name, const QRectF &rect, const QString &text,
                        int pixelSize, QColor colour, bool bold, Qt::Alignment alignment)
{
    // The parent item owns the new field and deletes it with itself, so the returned pointer is
    // for use only; rect is in the parent's coordinates.
    auto *field = new scene::TextField(parent, name, rect.size());
    field->setPos(rect.topLeft());
    field->setFont(font(pixelSize, bold));
    field->setColor(colour);
    field->setAlignment(alignment);
    field->setText(text);
    return field;
}

scene::InputField *input(QGraphicsItem *parent, const QString &name, const QRectF &rect, const QString &placeholder,
                         bool masked)
{
    auto *field = new scene::InputField(parent, name, rect.size());
    field->setPos(rect.topLeft());
    field->setPainter(inputWellPainter());
    QLineEdit *edit = field->edit();
    edit->setFont(font(18));
    edit->setPlaceholderText(placeholder);
    // The line edit has to be transparent and without a border so that the well painted behind it
    // shows.
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: %1;"
                                       " padding: 0 16px; selection-background-color: %2; selection-color: %3; }")
                            .arg(kIvory.name(), kGoldDark.name(), kNight.name()));
    // The style sheet sets no placeholder colour, so the palette carries it; the palette is a copy
    // and has no effect until setPalette.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::PlaceholderText, kMuted);
    palette.setColor(QPalette::Text, kIvory);
    edit->setPalette(palette);
    field->setMasked(masked);
    return field;
}

scene::Element::Painter gameTilePainter(GameArt art, const QString &title, const QString &line)
{
    return [art, title, line](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        const bool enabled = look != 2;
        // The margin of 6 at the bottom holds the shadow, which is body moved down by 5.
        const QRectF body = r.adjusted(2, 2, -2, -6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawRoundedRect(body.translated(0, 5), 16, 16);
        QLinearGradient g(body.topLeft(), body.bottomLeft());
        g.setColorAt(0, QColor(0x2c, 0x31, 0x6e));
        g.setColorAt(1, QColor(0x12, 0x15, 0x36));
        p.setBrush(g);
        p.setPen(QPen(enabled ? kGold : kMuted, 2));
        p.drawRoundedRect(body, 16, 16);

        const QRectF stage(body.left() + 12, body.top() + 12, body.width() - 24, body.height() * 0.6);
        QRadialGradient glow(stage.center(), stage.width() * 0.6);
        glow.setColorAt(0, QColor(255, 255, 255, 34));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawRoundedRect(stage, 12, 12);
        // The art is sized by height and can be wider than the stage, so it is clipped. Without
        // the restore the clip would also cut off the title and the line below.
        p.save();
        p.setClipRect(stage);
        drawTileArt(p, stage.adjusted(0, 6, 0, -6), art);
        p.restore();

        QLinearGradient plate(0, stage.bottom(), 0, body.bottom());
        plate.setColorAt(0, QColor(0, 0, 0, 0));
        plate.setColorAt(1, QColor(0, 0, 0, 70));
        p.setBrush(plate);
        p.drawRect(QRectF(body.left() + 2, stage.bottom() + 4, body.width() - 4, body.bottom() - stage.bottom() - 8));
        p.setPen(enabled ? kGold : kMuted);
        p.setFont(font(22, true));
        // The texts need 8 + 32 + 24 = 64 below the stage, where 0.4 x height - 12 is left; a body
        // 190 high holds them exactly.
        const QRectF titleBox(body.left() + 10, stage.bottom() + 8, body.width() - 20, 32);
        p.drawText(titleBox, Qt::AlignCenter, title);
        p.setPen(enabled ? kIvory : kMuted);
        p.setFont(font(14));
        p.drawText(QRectF(titleBox.left(), titleBox.bottom(), titleBox.width(), 24), Qt::AlignCenter, line);
    };
}

scene::Element::Painter closeButtonPainter()
{
    return [](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        // The disc fills r, so r has to be square for a round button; the cross takes its size
        // from the width alone.
        const QRectF disc = r.adjusted(2, 2, -2, -2);
        QRadialGradient g(disc.center() - QPointF(4, 4), disc.width() * 0.7);
        g.setColorAt(0, kCrimson.lighter(140));
        g.setColorAt(1, kCrimson.darker(140));
        p.setBrush(g);
        p.setPen(QPen(kGold, 2));
        p.drawEllipse(disc);
        p.setPen(QPen(kIvory, 3, Qt::SolidLine, Qt::RoundCap));
        const qreal k = disc.width() * 0.22;
        const QPointF c = disc.center();
        p.drawLine(c + QPointF(-k, -k), c + QPointF(k, k));
        p.drawLine(c + QPointF(-k, k), c + QPointF(k, -k));
    };
}

} // namespace ui::theme
