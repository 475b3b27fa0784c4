/*
 * Paint callbacks and small layout rules for the stake boards. A painter factory settles its
 * colours and captions once and returns a lambda that owns copies of them, so the lambda can
 * outlive the factory's arguments. At paint time the lambda gets the element's rectangle and its
 * look number and draws from these alone, except the countdown ring, which also asks its callbacks
 * for the seconds and the colour. The rectangle helpers keep pictures and text in step: readout
 * places its value field with readoutValueRect, and the tooltip's captions and rule follow
 * tooltipRow.
 */
#include "ui/board_painters.h"

#include "ui/theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace ui::theme {

namespace {

// The brush and pen stay set on the painter afterwards, so a caller that goes on drawing has to
// set its own first.
void fillRounded(QPainter &p, const QRectF &r, qreal radius, const QBrush &brush, const QPen &pen)
{
    p.setBrush(brush);
    p.setPen(pen);
    p.drawRoundedRect(r, radius, radius);
}

// The gradient is fixed to the coordinates of r, so it must be built from the same rectangle it
// fills; beyond r the end colours simply continue.
QLinearGradient vertical(const QRectF &r, QColor top, QColor bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// A triangle inside r pointing right (along a row) or down (along a column).
QPolygonF arrow(const QRectF &r, Qt::Orientation along)
{
    const QPointF c = r.center();
    // Sized from the shorter side so that the arrow fits long, thin bars. A 20 by 40 box gives s =
    // 5.6: pointing right, the tip lies 5.6 right of the centre and the base 3.92 left of it.
    const qreal s = std::min(r.width(), r.height()) * 0.28;
    if (along == Qt::Horizontal)
        return QPolygonF({c + QPointF(-s * 0.7, -s), c + QPointF(s, 0), c + QPointF(-s * 0.7, s)});
    return QPolygonF({c + QPointF(-s, -s * 0.7), c + QPointF(s, -s * 0.7), c + QPointF(0, s)});
}

// Text colour that reads on a coin of this colour.
QColor inkOn(QColor coin)
{
    // lightnessF is the mean of the largest and smallest colour channel. Of the coinColor values
    // only the coin of 1 passes 0.62 (about 0.92) and gets dark ink; the yellow coin of 2 reaches
    // about 0.57 and keeps ivory.
    return coin.lightnessF() > 0.62 ? kNight : kIvory;
}

} // namespace

QColor accentOf(StakeKind kind)
{
    switch (kind) {
    case StakeKind::Single:
        return QColor(0xe0, 0x4f, 0x8d);
    case StakeKind::Double:
        return QColor(0x3d, 0x9a, 0xf0);
    case StakeKind::Triple:
        break;
    }
    // Triple ends here by its break, and so would a value outside the enum, so there is a colour
    // on every path.
    return kGold;
}

QRectF cellLabelRect(const QRectF &cell)
{
    return QRectF(cell.left() + 1, cell.top() + 1, cell.width() - 2, cell.height() * 0.48);
}

QRectF cellChipRect(const QRectF &cell)
{
    // The chip starts at half the cell's height and stops 2 above its bottom. In a cell 40 high it
    // runs from 20 to 38, while the label's rectangle ends at 20.2.
    const qreal top = cell.top() + cell.height() * 0.5;
    return QRectF(cell.left() + 3, top, cell.width() - 6, cell.bottom() - 2 - top);
}

scene::Element::Painter cellPainter(StakeKind kind)
{
    const QColor accent = accentOf(kind);
    return [accent](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        // A pen is centred on the outline it draws, so the half-pixel inset keeps the 1-wide rim
        // of the empty tile wholly inside the element.
        const QRectF tile = r.adjusted(0.5, 0.5, -0.5, -0.5);
        switch (look) {
        case 2: {
            fillRounded(p, tile, 4, vertical(tile, accent.darker(150), accent.darker(260)), QPen(kGold, 1.6));
            // Taken from r and not from the inset tile, so it equals what cellChipRect gives for
            // the element's own rectangle. Half its height as the corner radius makes the ends
            // round.
            const QRectF chip = cellChipRect(r);
            fillRounded(p, chip, chip.height() / 2, vertical(chip, kGold.lighter(120), kGoldDark),
                        QPen(kGoldDark.darker(140), 0.8));
            break;
        }
        case 3: {
            // A radius of 0.7 widths just about reaches the corners of a square tile: at 40 wide
            // it is 28, and the corners lie 28.3 from the centre.
            QRadialGradient glow(tile.center(), tile.width() * 0.7);
            glow.setColorAt(0, kEmerald.lighter(150));
            glow.setColorAt(1, kEmerald.darker(140));
            fillRounded(p, tile, 4, glow, QPen(kIvory, 2));
            break;
        }
        // Look 1, and any number without a case of its own, gets the empty tile.
        default:
            fillRounded(p, tile, 4, vertical(tile, QColor(0x24, 0x29, 0x5c), QColor(0x15, 0x19, 0x3c)),
                        QPen(withAlpha(accent, 110), 1));
            break;
        }
    };
}

scene::Element::Painter barPainter(Qt::Orientation along, StakeKind kind)
{
    const QColor accent = accentOf(kind);
    return [accent, along](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = r.adjusted(1, 1, -1, -1);
        const bool lit = look == 2;
        // Both fills are wrapped in QBrush because a gradient and a plain colour have no common
        // type for the conditional to yield.
        fillRounded(p, box, 3,
                    lit ? QBrush(vertical(box, accent.lighter(125), accent.darker(130)))
                        : QBrush(withAlpha(accent, 40)),
                    QPen(lit ? kGold : withAlpha(accent, 140), lit ? 1.6 : 1));
        p.setPen(Qt::NoPen);
        p.setBrush(lit ? kIvory : withAlpha(accent.lighter(130), 220));
        p.drawPolygon(arrow(box, along));
    };
}

scene::Element::Painter windowPainter(const QString &title, StakeKind kind, qreal titleHeight)
{
    const QColor accent = accentOf(kind);
    // The look number is ignored: a window has one picture.
    return [title, accent, titleHeight](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF frame = r.adjusted(1, 1, -1, -1);
        fillRounded(p, frame, 8, vertical(frame, QColor(0x14, 0x18, 0x3a), QColor(0x0c, 0x0f, 0x26)),
                    QPen(withAlpha(accent, 200), 1.5));
        QPainterPath strip;
        const QRectF head(frame.left(), frame.top(), frame.width(), titleHeight);
        strip.addRoundedRect(head, 8, 8);
        // The square covers the lower half of the title strip, so only its upper corners stay
        // round and its lower edge meets the cells straight. With a titleHeight of 24 it fills the
        // lower 12.
        QPainterPath square;
        square.addRect(head.adjusted(0, head.height() / 2, 0, 0));
        p.setPen(Qt::NoPen);
        QLinearGradient g(head.topLeft(), head.topRight());
        g.setColorAt(0, accent.darker(120));
        g.setColorAt(1, withAlpha(accent.darker(220), 120));
        p.setBrush(g);
        // The two shapes are merged before filling because the gradient turns translucent to the
        // right; painted one after the other, they would show a darker band where they overlap.
        p.drawPath(strip.united(square));
        p.setPen(kIvory);
        // The text size follows the strip within 10 to 16: a height of 24 gives 14.88, cut to 14,
        // and a height of 30 gives 18, held at 16.
        p.setFont(font(std::clamp(int(titleHeight * 0.62), 10, 16), true));
        p.drawText(head.adjusted(10, 0, -10, 0), Qt::AlignLeft | Qt::AlignVCenter, title);
    };
}

scene::Element::Painter stripPainter(const QString &caption, StakeKind kind, qreal captionWidth)
{
    const QColor accent = accentOf(kind);
    return [caption, accent, captionWidth](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF frame = r.adjusted(1, 1, -1, -1);
        fillRounded(p, frame, 8, vertical(frame, QColor(0x14, 0x18, 0x3a), QColor(0x0c, 0x0f, 0x26)),
                    QPen(withAlpha(accent, 200), 1.5));
        const QRectF side(frame.left(), frame.top(), captionWidth, frame.height());
        // The caption is drawn in a turned coordinate system whose origin is the middle of the
        // side strip; save and restore keep that turn from leaking into later drawing.
        p.save();
        p.translate(side.center());
        p.rotate(-90);
        p.setPen(accent.lighter(120));
        p.setFont(font(std::clamp(int(captionWidth * 0.42), 8, 12), true));
        // After the quarter turn the x axis runs up the screen, so the strip's height serves as
        // the text's width. A side 20 wide and 100 high gives the rectangle (-50, -10, 100, 20).
        p.drawText(QRectF(-side.height() / 2, -side.width() / 2, side.height(), side.width()), Qt::AlignCenter,
                   caption);
        p.restore();
    };
}

scene::Element::Painter tabPainter(StakeKind kind)
{
    const QColor accent = accentOf(kind);
    return [accent](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = r.adjusted(1, 1, -1, -1);
        if (look == 2) {
            fillRounded(p, box, 5, vertical(box, accent.darker(115), accent.darker(210)), QPen(kIvory, 2));
            // A notch under the tab points at the window it shows.
            p.setPen(Qt::NoPen);
            p.setBrush(kIvory);
            // The box is inset by 1 and the notch's tip lies 1 below it, so the tip just touches
            // the element's lower edge.
            const QPointF c(box.center().x(), box.bottom());
            p.drawPolygon(QPolygonF({c + QPointF(-5, -4), c + QPointF(5, -4), c + QPointF(0, 1)}));
        } else {
            fillRounded(p, box, 5, vertical(box, QColor(0x26, 0x2b, 0x58), QColor(0x17, 0x1a, 0x3e)),
                        QPen(withAlpha(accent, 110), 1));
        }
    };
}

QColor coinColor(int worth)
{
    switch (worth) {
    case 1:
        return QColor(0xe9, 0xe9, 0xee);
    case 2:
        return QColor(0xf2, 0xc2, 0x30);
    case 5:
        return QColor(0xd3, 0x3b, 0x3b);
    case 10:
        return QColor(0x2f, 0x6f, 0xd6);
    case 20:
        return QColor(0x2a, 0x9d, 0x55);
    case 40:
        return QColor(0x1c, 0xa3, 0xa8);
    case 50:
        return QColor(0xef, 0x7d, 0x22);
    case 100:
        return QColor(0x26, 0x26, 0x2c);
    case 500:
        return QColor(0x7d, 0x3c, 0xc8);
    // Worths without a case of their own, 25 for instance, share this dark red, so they differ
    // only by their label.
    default:
        return QColor(0x8b, 0x1a, 0x2b);
    }
}

scene::Element::Painter coinPainter(int worth)
{
    const QColor base = coinColor(worth);
    const QString label = QString::number(worth);
    return [base, label](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        const bool chosen = look == 2;
        // The 8 leaves a margin of 4 on each side for the shadow and the ring. In a 60-wide
        // element d is 52, and the shadow, 2.5 lower than the coin, ends 28.5 below the centre,
        // inside the 30 available.
        const qreal d = std::min(r.width(), r.height()) - 8;
        QPointF c = r.center();
        if (chosen) {
            QRadialGradient halo(c, d * 0.62);
            // The halo is solid up to 0.72 of its radius, which is 0.45 d and thus hidden under
            // the coin's 0.5 d; only the fading part shows round the rim.
            halo.setColorAt(0.72, withAlpha(kGold, 230));
            halo.setColorAt(1, withAlpha(kGold, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(halo);
            p.drawEllipse(c, d * 0.62, d * 0.62);
            // Moved only after the halo is drawn: the halo stays centred while the coin, its
            // inserts, label and ring, all placed by c, rise by 2.
            c += QPointF(0, -2);
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 90));
            p.drawEllipse(c + QPointF(0, 2.5), d / 2, d / 2);
        }
        const qreal rad = d / 2;
        // The light sits up and to the left, 0.42 rad from the centre, so the far rim is 1.42 rad
        // away; a radius of 1.4 rad lets the shading run across the whole coin.
        QRadialGradient body(c + QPointF(-rad * 0.3, -rad * 0.3), rad * 1.4);
        body.setColorAt(0, base.lighter(125));
        body.setColorAt(1, base.darker(135));
        p.setBrush(body);
        p.setPen(QPen(base.darker(170), 1));
        p.drawEllipse(c, rad, rad);
        // Eight edge inserts, as on a real chip.
        p.save();
        p.translate(c);
        p.setPen(Qt::NoPen);
        p.setBrush(inkOn(base) == kNight ? QColor(0x3d, 0x4a, 0x8c) : kIvory);
        // The same insert is drawn at the top each time and the painter turned by 45 degrees after
        // it. The turns add up to 360, and the restore below takes back the shift to c, which the
        // later drawing relies on.
        for (int i = 0; i < 8; ++i) {
            p.drawRoundedRect(QRectF(-rad * 0.13, -rad, rad * 0.26, rad * 0.2), 1.5, 1.5);
            p.rotate(45);
        }
        p.restore();
        const qreal inner = rad * 0.66;
        p.setBrush(base.lighter(112));
        p.setPen(QPen(withAlpha(inkOn(base), 150), 1, Qt::DashLine));
        p.drawEllipse(c, inner, inner);
        p.setPen(inkOn(base));
        // Labels of more than three digits take a smaller share of the inner circle. With inner at
        // 17, "100" is set at 13 and "1000" at 10; the result is held within 9 to 22.
        p.setFont(font(std::clamp(int(inner * (label.size() > 3 ? 0.62 : 0.82)), 9, 22), true));
        p.drawText(QRectF(c.x() - inner, c.y() - inner, inner * 2, inner * 2), Qt::AlignCenter, label);
        // The ring comes last so that neither the body nor the inserts paint over it.
        if (chosen) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(kGold, 2.4));
            p.drawEllipse(c, rad + 1.5, rad + 1.5);
        }
    };
}

scene::Element::Painter pickPainter(const QString &label, StakeKind kind)
{
    const QColor accent = accentOf(kind);
    return [label, accent](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = r.adjusted(1, 1, -1, -1);
        // A corner radius of half the height gives the pill shape at any size.
        fillRounded(p, box, box.height() / 2, vertical(box, QColor(0x2c, 0x31, 0x66), QColor(0x18, 0x1b, 0x40)),
                    QPen(withAlpha(accent, 210), 1.3));
        p.setPen(kIvory);
        p.setFont(font(std::clamp(int(box.height() * 0.5), 10, 15), true));
        p.drawText(box, Qt::AlignCenter, label);
    };
}

QRectF readoutValueRect(const QRectF &box)
{
    // The value takes the lower part of the box: in one 60 high it runs from 24 to 57.6, below the
    // caption's line.
    return QRectF(box.left() + 10, box.top() + box.height() * 0.4, box.width() - 20, box.height() * 0.56);
}

scene::Element::Painter readoutPainter(const QString &caption, QColor accent)
{
    return [caption, accent](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = r.adjusted(1, 1, -1, -1);
        fillRounded(p, box, 8, vertical(box, QColor(0x10, 0x13, 0x30), QColor(0x09, 0x0b, 0x20)),
                    QPen(withAlpha(accent, 180), 1.4));
        p.setPen(accent);
        p.setFont(font(std::clamp(int(box.height() * 0.22), 9, 13), true));
        p.drawText(QRectF(box.left() + 10, box.top() + 3, box.width() - 20, box.height() * 0.38),
                   Qt::AlignLeft | Qt::AlignVCenter, caption);
    };
}

scene::Element *stakeControl(QGraphicsItem *parent, const QString &name, const QString &label, const QRectF &at,
                             QColor fill)
{
    auto *e = new scene::Element(parent, name, at.size());
    e->setPos(at.topLeft());
    // The two looks are the enabled and disabled states that ButtonRule describes for these
    // controls.
    e->setLookCount(2);
    e->setPainter(buttonPainter(label, fill));
    return e;
}

// The result is the value field, not the box. The field is made with the box as its parent, so
// moving or hiding the whole read-out means acting on the box.
scene::TextField *readout(QGraphicsItem *parent, const QString &name, const QString &caption, const QRectF &at,
                          QColor accent, Qt::Alignment align)
{
    auto *box = new scene::Element(parent, name + QStringLiteral("_box"), at.size());
    box->setPos(at.topLeft());
    box->setPainter(readoutPainter(caption, accent));
    // The field's place is given in the box's own coordinates, hence the origin at 0, 0. For a box
    // of 200 by 60 the value gets (10, 24, 180, 33.6) with a caption and (10, 0, 180, 60) without.
    const QRectF whole(QPointF(0, 0), at.size());
    const QRectF value = caption.isEmpty() ? whole.adjusted(10, 0, -10, 0) : readoutValueRect(whole);
    return label(box, name, value, QString(), 22, kIvory, true, align);
}

QRectF tooltipRow(int row)
{
    // Rows 24 high at a step of 25 leave a gap of 1: they span 6 to 30, 31 to 55 and 56 to 80
    // within the tooltip's 86. The width of 92 ends 12 short of the right edge.
    return QRectF(66, 6 + row * 25, kTooltipSize.width() - 78, 24);
}

scene::Element::Painter countdownRingPainter(std::function<double(int look)> secondsLeft,
                                             std::function<QColor(double seconds)> colour)
{
    return [secondsLeft = std::move(secondsLeft), colour = std::move(colour)](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        // The inset leaves room for the 9-wide stroke and for the glow, which reaches 9 beyond the
        // ring. The element should be square: the glow is placed by half the ring's width alone
        // and would leave the arc of an oval.
        const QRectF ring = r.adjusted(17, 17, -17, -17);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withAlpha(kNight, 200), 9, Qt::SolidLine, Qt::FlatCap));
        p.drawEllipse(ring);
        const double left = secondsLeft(look);
        // With no time left only the dark track remains, and the colour callback is not asked.
        if (left <= 0)
            return;
        const QColor lit = colour(left);
        p.setPen(QPen(lit, 9, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree, counter-clockwise from 3 o'clock, so 90 * 16
        // is the top and a negative span runs clockwise. With 15 seconds left the span is -1440, a
        // quarter turn that ends at 3 o'clock.
        p.drawArc(ring, 90 * 16, -int(std::lround(left / 60.0 * 360 * 16)));
        // A bright head at the moving end.
        const QPointF head = polar(ring.center(), ring.width() / 2, left / 60.0 * 360);
        QRadialGradient g(head, 9);
        g.setColorAt(0, kIvory);
        g.setColorAt(1, withAlpha(lit, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(head, 9, 9);
    };
}

scene::Element::Painter tooltipPainter()
{
    return [](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = r.adjusted(1, 1, -1, -1);
        fillRounded(p, box, 8, vertical(box, QColor(0x1d, 0x22, 0x52, 245), QColor(0x0c, 0x0f, 0x28, 245)),
                    QPen(kGold, 1.6));
        p.setFont(font(11, true));
        // The order has to match the rows of tooltipRow, as the index picks both the caption and
        // its row.
        const char *captions[] = {"NUMBER", "STAKE", "WINS"};
        for (int i = 0; i < 3; ++i) {
            p.setPen(i == 2 ? kGold : kMuted);
            p.drawText(QRectF(12, tooltipRow(i).top(), 60, tooltipRow(i).height()), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromLatin1(captions[i]));
        }
        p.setPen(QPen(withAlpha(kMuted, 90), 1));
        // The rule lies in the gap between rows 1 and 2: at 55.5 with a pen of 1 it fills exactly
        // 55 to 56.
        p.drawLine(QPointF(12, tooltipRow(2).top() - 0.5), QPointF(box.right() - 10, tooltipRow(2).top() - 0.5));
    };
}

} // namespace ui::theme
