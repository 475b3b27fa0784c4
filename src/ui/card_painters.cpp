/*
 * Draws the card board by building painter closures: a factory such as pairCellPainter copies its
 * colour, label or art into a lambda, which later receives a rectangle and a look number and
 * paints that state from scratch. Nothing is kept between paints, so an animation is a run of look
 * numbers, turned into a fraction by progress or into an angle. Cells and group controls read look
 * 2 as staked and other looks as idle. The rectangle functions compute chip and face places from
 * the same cell rectangle the painters get, so both sides must keep using them. CardFaceText and
 * dz_findWinCard stand apart and work from card texts and codes.
 */
#include "ui/card_painters.h"

#include "ui/board_painters.h"
#include "ui/theme.h"
#include "ui/wheel_painters.h"

#include <QLinearGradient>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace ui {

namespace theme {

namespace {

QLinearGradient vertical(const QRectF &r, QColor top, QColor bottom)
{
    // The gradient runs between absolute points of r, so it fits only shapes drawn in that same
    // rectangle and has to be made again for another one.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// Leaves its brush and pen set on the painter; code that draws afterwards has to set its own.
void rounded(QPainter &p, const QRectF &r, qreal radius, const QBrush &brush, const QPen &pen)
{
    p.setBrush(brush);
    p.setPen(pen);
    p.drawRoundedRect(r, radius, radius);
}

// The gold chip a stake is written on.
void drawChip(QPainter &p, const QRectF &chip)
{
    // A radius of half the height rounds the ends fully, giving a pill at whatever size the chip
    // has.
    rounded(p, chip, chip.height() / 2, vertical(chip, kGold.lighter(125), kGoldDark),
            QPen(kGoldDark.darker(150), 0.8));
}

// A four-pointed twinkle: its points on the axes, its sides drawn in towards the centre.
QPainterPath twinkle(QPointF c, qreal reach, qreal waist)
{
    // Requires a reach above zero, since the waist is divided by it.
    QPainterPath path;
    const QPointF points[] = {{0, -reach}, {reach, 0}, {0, reach}, {-reach, 0}};
    path.moveTo(c + points[0]);
    for (int i = 1; i <= 4; ++i) {
        const QPointF from = points[i - 1], to = points[i % 4];
        // The control point lies on the diagonal between two points, waist / 2 out on both axes.
        // With reach 100 and waist 18, the first side bends towards (9, -9) instead of the chord's
        // middle (50, -50), which makes the side hollow. The index i % 4 brings the last side back
        // to the first point.
        path.quadTo(c + (from + to) * (waist / reach) * 0.5, c + to);
    }
    path.closeSubpath();
    return path;
}

// The fraction 0..1 of a look within looks first..last.
double progress(int look, int first, int last)
{
    // Look 10 within 2..18 gives 8 / 16 = 0.5. Looks outside the range are held at 0 or 1, and the
    // divisor of at least 1 keeps a range of a single look from dividing by zero.
    return std::clamp(double(look - first) / std::max(1, last - first), 0.0, 1.0);
}

} // namespace

QColor familyColour(QChar family)
{
    // Only 'B' is tested, so any other letter comes out emerald; callers with no family have to
    // choose their colour before asking.
    return family == u'B' ? kCrimson : kEmerald;
}

scene::Element::Painter pairCellPainter(QColor family)
{
    return [family](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        // Half a unit in on each side keeps the idle outline, 1 wide and centred on the edge,
        // inside the cell.
        const QRectF tile = r.adjusted(0.5, 0.5, -0.5, -0.5);
        if (look == 2) {
            rounded(p, tile, 4, vertical(tile, family.lighter(115), family.darker(190)), QPen(kGold, 1.6));
            drawChip(p, cellChipRect(r));
            return;
        }
        rounded(p, tile, 4, vertical(tile, QColor(0x24, 0x29, 0x5c), QColor(0x14, 0x18, 0x3a)),
                QPen(withAlpha(family.lighter(130), 150), 1));
        // A thin band of the family's colour along the foot.
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(family, 150));
        p.drawRoundedRect(QRectF(tile.left() + 4, tile.bottom() - 3.5, tile.width() - 8, 2), 1, 1);
    };
}

QRectF singleFaceRect(const QRectF &cell)
{
    // The foot gives up the caption height plus 1, so a gap of one unit separates face and
    // caption. A 40 x 70 cell has a face of 34 x 52.
    return cell.adjusted(3, 3, -3, -kSingleCaption - 1);
}

QRectF singleChipRect(const QRectF &cell)
{
    // Measured from the face at rest, not the lifted one. The chip ends 1 above the resting foot;
    // since a staked face rises by 1.5, the chip then reaches 0.5 below it.
    const QRectF face = singleFaceRect(cell);
    return QRectF(cell.left() + 1, face.bottom() - 15, cell.width() - 2, 14);
}

QRectF singleCaptionRect(const QRectF &cell)
{
    return QRectF(cell.left(), cell.bottom() - kSingleCaption, cell.width(), kSingleCaption);
}

scene::Element::Painter singleCardPainter(const QString &card)
{
    return [card](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        const bool staked = look == 2;
        QRectF face = singleFaceRect(r);
        if (staked) {
            // The halo is centred and drawn before the face moves, so it stays put while the card
            // rises over it. Up to the first stop at 0.6 the gold is even, and it fades to nothing
            // at the rim.
            QRadialGradient halo(face.center(), std::max(face.width(), face.height()) * 0.75);
            halo.setColorAt(0.6, withAlpha(kGold, 200));
            halo.setColorAt(1, withAlpha(kGold, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(halo);
            p.drawRoundedRect(face.adjusted(-3, -3, 3, 3), 6, 6);
            face.translate(0, -1.5);
        }
        drawCourtCard(p, face, card);
        if (staked)
            drawChip(p, singleChipRect(r));
    };
}

QRectF groupChipRect(GroupArt art, const QRectF &r)
{
    // Button leaves the switch and takes the last return, which also serves a value outside the
    // enum. A button 100 wide gets a chip from 64 to 96, 4 short of its right edge.
    switch (art) {
    case GroupArt::Card:
        return QRectF(r.left() + 2, r.bottom() - 15, r.width() - 4, 14);
    case GroupArt::Half:
        return QRectF(r.left() + r.width() * 0.3, r.top() + 1, r.width() * 0.68, r.height() - 2);
    case GroupArt::Code:
        return QRectF(r.left() + r.width() * 0.56, r.top() + 4, r.width() * 0.42, r.height() - 8);
    case GroupArt::Family:
        return QRectF(r.left() + 1, r.center().y() + 18, r.width() - 2, 16);
    case GroupArt::Button:
        break;
    }
    return QRectF(r.right() - r.width() * 0.36, r.top() + 4, r.width() * 0.36 - 4, r.height() - 8);
}

scene::Element::Painter groupPainter(GroupArt art, const QString &label, QColor accent)
{
    return [art, label, accent](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const bool lit = look == 2;
        const QRectF box = r.adjusted(1, 1, -1, -1);
        // Taken from r rather than the inset box, so that groupChipRect called with the control's
        // own rectangle names the very place the chip is painted.
        const QRectF chip = groupChipRect(art, r);
        switch (art) {
        case GroupArt::Card: {
            if (lit) {
                QRadialGradient halo(box.center(), box.height() * 0.7);
                halo.setColorAt(0.55, withAlpha(kGold, 210));
                halo.setColorAt(1, withAlpha(kGold, 0));
                p.setPen(Qt::NoPen);
                p.setBrush(halo);
                p.drawRoundedRect(r, 6, 6);
            }
            drawCourtCard(p, r.adjusted(4, 3, -4, -3), label);
            if (lit)
                drawChip(p, chip);
            return;
        }
        case GroupArt::Family: {
            // Half the width as radius turns the tall bar into an upright capsule.
            rounded(p, box, box.width() / 2,
                    lit ? QBrush(vertical(box, accent.lighter(120), accent.darker(150)))
                        : QBrush(withAlpha(accent, 70)),
                    QPen(lit ? kGold : withAlpha(accent.lighter(140), 200), lit ? 1.8 : 1.2));
            p.setPen(kIvory);
            // The label grows with the bar between sizes 10 and 18: a box 20 wide gives 12, one 30
            // wide is held at 18.
            p.setFont(font(std::clamp(int(box.width() * 0.62), 10, 18), true));
            p.drawText(QRectF(box.left(), box.top() + 6, box.width(), 24), Qt::AlignCenter, label);
            // An arrow down the rows it stakes.
            const qreal x = box.center().x();
            p.setPen(QPen(withAlpha(kIvory, 170), 1.6, Qt::SolidLine, Qt::RoundCap));
            // The shaft starts 4 below the label's rectangle, which ends at top + 30, and stops 1
            // short of the tip where the two head strokes meet. A lit bar's chip is drawn later
            // and covers part of it.
            p.drawLine(QPointF(x, box.top() + 34), QPointF(x, box.bottom() - 12));
            p.drawLine(QPointF(x - 4, box.bottom() - 17), QPointF(x, box.bottom() - 11));
            p.drawLine(QPointF(x + 4, box.bottom() - 17), QPointF(x, box.bottom() - 11));
            if (lit)
                drawChip(p, chip);
            return;
        }
        case GroupArt::Half:
        case GroupArt::Code:
        case GroupArt::Button:
            break;
        }
        // Half, Code and Button share this path, having left the switch without returning. The
        // radius is capped at 8: a box 12 high gets full round ends of 6, one 30 high only rounded
        // corners.
        rounded(p, box, std::min<qreal>(box.height() / 2, 8),
                lit ? QBrush(vertical(box, accent.lighter(125), accent.darker(150)))
                    : QBrush(vertical(box, withAlpha(accent.darker(120), 120), withAlpha(accent.darker(220), 160))),
                QPen(lit ? kGold : withAlpha(accent.lighter(140), 190), lit ? 1.6 : 1));
        // The label's room starts as the whole box and loses its right part to the chip or the
        // arrowhead; the fitting and the centring below both depend on what is left.
        QRectF text = box;
        if (lit)
            text.setRight(chip.left() - 1);
        if (art == GroupArt::Code) {
            // An arrowhead pointing along the row, at the right end.
            const qreal h = box.height() * 0.22;
            const QPointF tip(box.right() - 4, box.center().y());
            // The arrowhead is left out when lit because the chip takes the right end. Otherwise
            // it is 1.4 h long and the text stops 1.6 h before the tip, leaving a gap of 0.2 h.
            if (!lit) {
                p.setPen(Qt::NoPen);
                p.setBrush(withAlpha(kIvory, 180));
                p.drawPolygon(QPolygonF({tip + QPointF(-h * 1.4, -h), tip, tip + QPointF(-h * 1.4, h)}));
                text.setRight(tip.x() - h * 1.6);
            }
        }
        QString shown = label;
        // The two characters are the diamond and heart suit signs. They tint only an idle button;
        // lit buttons and the other arts keep ivory.
        const bool red = label.contains(QChar(0x2666)) || label.contains(QChar(0x2665));
        p.setPen(art == GroupArt::Button && red && !lit ? QColor(0xff, 0x8a, 0x9a) : kIvory);
        // A thin bar uses 80 % of its height, held to 8..12, the others 55 %, held to 10..17. A
        // lit code tag stops at 11, as its chip leaves less than 56 % of the width.
        const int px = art == GroupArt::Half
                           ? std::clamp(int(box.height() * 0.8), 8, 12)
                           : std::clamp(int(box.height() * 0.55), 10, lit && art == GroupArt::Code ? 11 : 17);
        // A lit group makes room for its chip: the label shrinks until it fits beside it.
        int fitted = px;
        // Size 8 is the floor, so a very long label can still be wider than its room. Width is
        // measured with the same bold font that draws it; the two must change together.
        while (fitted > 8 && QFontMetricsF(font(fitted, true)).horizontalAdvance(shown) > text.width() - 2)
            --fitted;
        p.setFont(font(fitted, true));
        p.drawText(text, Qt::AlignCenter, shown);
        if (lit)
            drawChip(p, chip);
    };
}

scene::Element::Painter historyTilePainter()
{
    return [](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        // Looks past the ten codes: a tile whose draw named no code.
        const int andar = look - 1;
        // Five codes to a family: look 7 gives andar 6, so the letter is B and the number 6 % 5 +
        // 1 = 2, "B2". Look 1 is "A1" and look 10 "B5".
        const QString code = andar >= 0 && andar < 10
                                 ? QString(QChar(andar < 5 ? u'A' : u'B')) + QString::number(andar % 5 + 1)
                                 : QStringLiteral("\u2013");
        // The range is tested again because familyColour would paint the dash emerald.
        const QColor family = andar >= 0 && andar < 10 ? familyColour(code[0]) : kMuted;
        const QRectF box = r.adjusted(1, 1, -1, -1);
        rounded(p, box, 6, vertical(box, QColor(0x1f, 0x24, 0x55), QColor(0x0d, 0x10, 0x2a)),
                QPen(withAlpha(kGold, 150), 1.2));
        const QRectF band(box.left() + 3, box.top() + 3, box.width() - 6, 20);
        rounded(p, band, 4, vertical(band, family.lighter(120), family.darker(140)), Qt::NoPen);
        p.setPen(kIvory);
        p.setFont(font(13, true));
        p.drawText(band, Qt::AlignCenter, code);
    };
}

scene::Element::Painter countdownDialPainter()
{
    return [](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF disc = r.adjusted(5, 5, -5, -5);
        QRadialGradient g(disc.center(), disc.width() / 2);
        g.setColorAt(0, kDeep.lighter(150));
        g.setColorAt(1, kNight);
        p.setBrush(g);
        p.setPen(QPen(kGold, 4));
        p.drawEllipse(disc);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withAlpha(kGold, 150), 2, Qt::DotLine));
        p.drawEllipse(disc.adjusted(11, 11, -11, -11));
        p.setPen(kMuted);
        QFont f = font(11, true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        p.setFont(f);
        // Only the top edge moves, to 66 % of the disc's height, so the word hangs in the lower
        // third.
        p.drawText(disc.adjusted(0, disc.height() * 0.66, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("SECONDS"));
    };
}

scene::Element::Painter winPopupPainter()
{
    return [](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        // Looks 2..: a burst of rays opens out, then the plaque grows in; look 1 is the rest.
        const double t = look <= 1 ? 1.0 : progress(look, 2, kWinPopupLooks);
        const QPointF c = r.center();
        const qreal reach = std::min(r.width(), r.height()) * 0.5;
        p.save();
        p.setPen(Qt::NoPen);
        const int rays = 16;
        for (int i = 0; i < rays; ++i) {
            // Sixteen rays stand 22.5 degrees apart and are 10 wide, with gaps of 12.5. The fan
            // turns by 20 degrees in all as t runs from 0 to 1, while its length goes from 60 % to
            // 100 % of the reach.
            const double a = i * 360.0 / rays + t * 20;
            QPainterPath ray;
            ray.moveTo(c);
            ray.lineTo(polar(c, reach * (0.6 + 0.4 * t), a - 5));
            ray.lineTo(polar(c, reach * (0.6 + 0.4 * t), a + 5));
            ray.closeSubpath();
            p.setBrush(withAlpha(i % 2 ? kGold : kIvory, int(40 + 50 * t)));
            p.drawPath(ray);
        }
        p.restore();
        // The plaque is full before the rays are: 0.35 + 0.9 t passes 1 at about t = 0.72. At look
        // 13 it is still 0.97, at look 14 it is held at 1.
        const double grow = std::min(1.0, 0.35 + t * 0.9);
        const QSizeF size(r.width() * 0.86 * grow, r.height() * 0.62 * grow);
        const QRectF plaque(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(), size.height());
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(Qt::black, 120));
        p.drawRoundedRect(plaque.translated(3, 5), 18, 18);
        QLinearGradient g(plaque.topLeft(), plaque.bottomLeft());
        g.setColorAt(0, kCrimson.lighter(135));
        g.setColorAt(1, kCrimson.darker(170));
        rounded(p, plaque, 18, g, QPen(kGold, 4));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withAlpha(kGold, 120), 1.5));
        p.drawRoundedRect(plaque.adjusted(8, 8, -8, -8), 12, 12);
        // The caption waits for the full plaque, so its font size does not change from look to
        // look. The exact comparison works because std::min returns 1.0 itself once the limit is
        // reached.
        if (grow >= 1) {
            p.setPen(kGold.lighter(120));
            QFont f = font(int(plaque.height() * 0.2), true);
            f.setLetterSpacing(QFont::AbsoluteSpacing, 4);
            p.setFont(f);
            p.drawText(
                QRectF(plaque.left(), plaque.top() + plaque.height() * 0.08, plaque.width(), plaque.height() * 0.3),
                Qt::AlignCenter, QStringLiteral("YOU WIN"));
        }
    };
}

scene::Element::Painter spinGlowPainter()
{
    return [](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c = r.center();
        const qreal radius = std::min(r.width(), r.height()) / 2 - 6;
        const int sparks = 24;
        // With 24 sparks and 12 looks a step is 360 / 144 = 2.5 degrees. Twelve steps make 30
        // degrees, two spark spacings, so the positions line up again when the looks start over.
        const double turn = (look - 1) * 360.0 / (sparks * kSpinGlowLooks / 2.0);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < sparks; ++i) {
            const QPointF at = polar(c, radius, turn + i * 360.0 / sparks);
            // One spark in three is bright, and the bright ones move back by one spark per look.
            // The number of sparks has to stay a multiple of 3 for the pattern to close round the
            // ring.
            const bool bright = (i + look) % 3 == 0;
            QRadialGradient g(at, bright ? 9 : 6);
            g.setColorAt(0, withAlpha(Qt::white, bright ? 240 : 150));
            g.setColorAt(0.4, withAlpha(kGold, bright ? 200 : 110));
            g.setColorAt(1, withAlpha(kGold, 0));
            p.setBrush(g);
            p.drawEllipse(at, bright ? 9 : 6, bright ? 9 : 6);
        }
    };
}

scene::Element::Painter bonusBurstPainter(QColor colour)
{
    return [colour](QPainter &p, const QRectF &r, int look) {
        if (look < 2)
            return;
        p.setRenderHint(QPainter::Antialiasing);
        // Look 2 gives 0, look 9 gives 0.5 and look 16 gives 1; the halo, star and sparks below
        // all run on this one fraction.
        const double t = progress(look, 2, kBonusBurstLooks);
        const QPointF c = r.center();
        const qreal outer = std::min(r.width(), r.height()) / 2 - 2;
        QRadialGradient halo(c, outer);
        halo.setColorAt(0, withAlpha(colour.lighter(160), int(200 * t)));
        halo.setColorAt(1, withAlpha(colour, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(c, outer, outer);
        // A large twinkle that grows and turns a quarter, a small one across it.
        p.save();
        // With the origin at the centre, the rotation turns the star in place, which is why its
        // gradient and paths use (0, 0) rather than c.
        p.translate(c);
        p.rotate(t * 90);
        const qreal reach = outer * (0.35 + 0.6 * t);
        QRadialGradient body(QPointF(0, 0), reach);
        body.setColorAt(0, Qt::white);
        body.setColorAt(0.35, colour.lighter(140));
        body.setColorAt(1, colour.darker(120));
        p.setBrush(body);
        p.setPen(QPen(withAlpha(kIvory, 200), 1));
        p.drawPath(twinkle(QPointF(0, 0), reach, reach * 0.18));
        // Added to the turn already made, so the half-sized twinkle points between the arms of the
        // large one throughout. It keeps the outline pen set above.
        p.rotate(45);
        p.setBrush(withAlpha(kIvory, 200));
        p.drawPath(twinkle(QPointF(0, 0), reach * 0.5, reach * 0.1));
        // Brings back the item's coordinates, which the sparks need since they are placed around
        // c, and the empty pen set before the save, so they get no outline.
        p.restore();
        // Sparks flung out on a widening ring.
        p.setBrush(withAlpha(kGold.lighter(130), int(230 * (1 - t * 0.6))));
        for (int i = 0; i < 8; ++i) {
            const QPointF at = polar(c, outer * (0.45 + 0.5 * t), i * 45 + 22.5);
            p.drawEllipse(at, 2.4, 2.4);
        }
    };
}

bool CardFaceText::namesCard(const QString &text)
{
    // The length test comes first and guards both indexes. Lower-case letters do not match, nor
    // does the three-character "J H" form that dz_findWinCard returns.
    return text.size() == 2 && QStringLiteral("JQK").contains(text[0]) && QStringLiteral("CDSH").contains(text[1]);
}

void CardFaceText::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (!namesCard(text())) {
        scene::TextField::paint(painter, option, widget);
        return;
    }
    // The card upright in the field, at the height's card proportions.
    const QRectF r = boundingRect();
    // The tighter side decides: a field 100 x 40 gives a card of about 28 x 40, one of 20 x 60
    // gives 20 x 28.4. The card is then centred in the field.
    const qreal h = std::min(r.height(), r.width() * 1.42);
    const qreal w = h / 1.42;
    drawCourtCard(*painter, QRectF(r.center().x() - w / 2, r.center().y() - h / 2, w, h), text());
}

} // namespace theme

QString dz_findWinCard(int code)
{
    // Position 0 holds the empty text used for digits that name nothing. The order of the entries
    // is the code's numbering, so moving one changes what the codes mean.
    static const QString ranks[] = {QString(), QStringLiteral("J"), QStringLiteral("Q"), QStringLiteral("K")};
    static const QString suits[] = {QString(), QStringLiteral("H"), QStringLiteral("S"), QStringLiteral("D"),
                                    QStringLiteral("C")};
    // Code 23 splits into rank 3 and suit 2 and reads "K S". Zero, large and negative codes fail
    // the range tests below instead of indexing outside the arrays, and leave at least the blank.
    const int rank = code % 10;
    const int suit = code / 10;
    const QString &r = rank >= 1 && rank <= 3 ? ranks[rank] : ranks[0];
    const QString &s = suit >= 1 && suit <= 4 ? suits[suit] : suits[0];
    return r + QLatin1Char(' ') + s;
}

} // namespace ui
