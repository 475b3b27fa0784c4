/*
 * Makes the closures that paint the information window and its controls. Each function captures
 * what it needs and returns a painter, to be called later with a QPainter, a rectangle and a look
 * number; for tabs, ready controls, check boxes and list rows, look 2 is the current, ready,
 * ticked or selected state. Two painters refer to the caller's data instead of copying it: the
 * list header holds a span of columns and the status badge a reference to its text field. That
 * data has to outlive them.
 */
#include "ui/info_painters.h"

#include "ui/theme.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ui::theme {

scene::Element::Painter infoPagePainter()
{
    return [](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        // The shadow starts 6 right and 8 down, while the panel stops 6 and 8 short, so it shows
        // along the right and bottom edges. It has to be drawn first, or it would darken the
        // panel.
        p.drawRoundedRect(r.adjusted(6, 8, 0, 0), 16, 16);
        panelPainter(kDeep)(p, r.adjusted(0, 0, -6, -8), look);
        p.setPen(QPen(QColor(0xf5, 0xc2, 0x42, 120), 1.5));
        // The ends are plain item coordinates, not offsets from r, so they fit a rectangle whose
        // top left is the origin.
        p.drawLine(QPointF(24, 106), QPointF(r.width() - 30, 106));
    };
}

scene::Element::Painter tabPainter(const QString &label)
{
    return [label](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        const bool current = look == 2;
        QPainterPath path;
        // The outline runs 6 past the bottom of r and the clip below cuts that part away, so the
        // tab has rounded corners at the top and stands open at its foot.
        path.addRoundedRect(r.adjusted(1, 1, -1, 6), 12, 12);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        if (current) {
            g.setColorAt(0, kGold.lighter(115));
            g.setColorAt(1, kGoldDark);
        } else {
            g.setColorAt(0, kDeep.lighter(150));
            g.setColorAt(1, kDeep);
        }
        p.save();
        p.setClipRect(r);
        p.setBrush(g);
        p.setPen(QPen(current ? kGold : kMuted, 1.5));
        p.drawPath(path);
        // Ends the clip. The label's pen is set after this, because restore also brings back the
        // earlier pen.
        p.restore();
        p.setPen(current ? kNight : kIvory);
        p.setFont(font(17, true));
        p.drawText(r, Qt::AlignCenter, label);
    };
}

scene::Element::Painter readyPainter(const QString &label, bool alwaysReady)
{
    const scene::Element::Painter button = buttonPainter(label, kEmerald);
    return [button, alwaysReady](QPainter &p, const QRectF &r, int look) {
        // The button's look numbers run the other way round: ready is passed on as 1 and busy as
        // 2.
        button(p, r, alwaysReady || look == 2 ? 1 : 2);
    };
}

scene::Element::Painter dateFieldPainter()
{
    return [](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(kIvory);
        p.setPen(QPen(kGoldDark, 1.5));
        // Half of the 1.5 pen width is taken off each side, so the whole stroke stays inside r.
        p.drawRoundedRect(r.adjusted(0.75, 0.75, -0.75, -0.75), 6, 6);
    };
}

scene::Element::Painter calendarOpenerPainter()
{
    return [](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF body = r.adjusted(3, 5, -3, -3);
        p.setBrush(kIvory);
        p.setPen(QPen(kGoldDark, 1.5));
        p.drawRoundedRect(body, 4, 4);
        p.setBrush(kCrimson);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(body.left(), body.top(), body.width(), 7), 3, 3);
        p.setBrush(kNight);
        // Twelve day marks, spread by the sheet's width: with r 34 wide the body is 28, the step
        // (28 - 7) / 4 = 5.25, and the marks start at 3.5, 8.75, 14 and 19.25.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                p.drawRect(
                    QRectF(body.left() + 3.5 + col * (body.width() - 7) / 4.0, body.top() + 10 + row * 4.5, 3, 3));
        p.setPen(QPen(kGoldDark, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(body.left() + 6, r.top() + 2), QPointF(body.left() + 6, body.top() + 4));
        p.drawLine(QPointF(body.right() - 6, r.top() + 2), QPointF(body.right() - 6, body.top() + 4));
    };
}

scene::Element::Painter optionPainter(const QString &label)
{
    return [label](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        // The box stays 22 square and centred whatever the height of r. It ends at 24, which
        // leaves a gap of 8 before the label at 32.
        const QRectF box(r.left() + 2, r.center().y() - 11, 22, 22);
        p.setBrush(look == 2 ? kGold : kIvory);
        p.setPen(QPen(kGoldDark, 1.5));
        p.drawRoundedRect(box, 5, 5);
        if (look == 2) {
            p.setPen(QPen(kNight, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            QPolygonF tick;
            tick << QPointF(box.left() + 5, box.center().y()) << QPointF(box.left() + 9.5, box.bottom() - 5.5)
                 << QPointF(box.right() - 4.5, box.top() + 5.5);
            p.drawPolyline(tick);
        }
        p.setPen(kIvory);
        p.setFont(font(16, true));
        p.drawText(r.adjusted(32, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, label);
    };
}

scene::Element::Painter listHeaderPainter(std::span<const ListColumn> columns)
{
    return [columns](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawRoundedRect(r, 6, 6);
        p.setFont(font(13, true));
        p.setPen(kGold);
        for (const ListColumn &c : columns)
            p.drawText(QRectF(r.left() + c.x, r.top(), c.w, r.height()), Qt::AlignCenter,
                       QString::fromLatin1(c.heading).toUpper());
    };
}

scene::Element::Painter listRowPainter()
{
    return [](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        if (look == 2) {
            p.setBrush(QColor(0xf5, 0xc2, 0x42, 70));
            p.setPen(QPen(kGold, 1.5));
        } else {
            p.setBrush(QColor(255, 255, 255, 16));
            p.setPen(QPen(QColor(255, 255, 255, 30), 1));
        }
        p.drawRoundedRect(r.adjusted(0.75, 0.75, -0.75, -0.75), 8, 8);
    };
}

scene::Element::Painter statusBadgePainter(const scene::TextField &status)
{
    return [&status](QPainter &p, const QRectF &r, int) {
        if (status.text().isEmpty())
            return;
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = status.color();
        // Relative brightness of the text colour decides the pill. Blue 0x3300FF gives about 0.11
        // and gets the pale pill; green 0x33FF00 gives about 0.76 and gets the dark one.
        const bool dark = 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF() < 0.4;
        // The text's width plus 9 on either side, capped so that a long status still leaves 2 free
        // at each edge of r.
        const qreal w = std::min(r.width() - 4, QFontMetricsF(status.font()).horizontalAdvance(status.text()) + 18);
        const QRectF pill(r.center().x() - w / 2, r.center().y() - 12, w, 24);
        p.setPen(QPen(c, 1.2));
        p.setBrush(dark ? QColor(0xf7, 0xf1, 0xe3, 235) : QColor(0x0b, 0x10, 0x2a, 200));
        p.drawRoundedRect(pill, 12, 12);
    };
}

scene::Element::Painter scrollBarPainter(std::function<bool()> scrolls, std::function<QRectF()> thumb)
{
    return [scrolls = std::move(scrolls), thumb = std::move(thumb)](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 28));
        p.drawRoundedRect(r, r.width() / 2, r.width() / 2);
        // Both callbacks run again at each paint, so the bar follows the list's present state. The
        // thumb is asked for only when there is something to scroll.
        if (!scrolls())
            return;
        p.setBrush(kGold);
        p.drawRoundedRect(thumb().adjusted(2, 0, -2, 0), r.width() / 2 - 2, r.width() / 2 - 2);
    };
}

} // namespace ui::theme
