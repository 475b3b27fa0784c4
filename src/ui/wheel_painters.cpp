/*
 * Builds wheel faces from rest angles and returns painters for the rings and for the frame,
 * pointer, marker, hub and bonus pictures around them. Angles run clockwise in degrees from 12
 * o'clock, where the pointer stands. Rest angles go through makeFace, which sorts them into
 * sectors; drawRing and sectorUnderPointer both take sector borders from sectorEdges, so the
 * picture and the hit test agree. The painters returned here pass through cached, so their drawing
 * code runs again only when the size or device scale of a look changes. wheelStack supplies the
 * rectangles and inner fractions that place such pictures around one centre.
 */
#include "ui/wheel_painters.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

namespace ui::theme {

namespace {

// Brings an angle into one turn from 0 up to 360. std::fmod keeps the sign of its first argument,
// so -30 stays -30 and needs the added 360 to become 330, while 750 gives 30 directly.
double wrap360(double degrees)
{
    const double a = std::fmod(degrees, 360.0);
    return a < 0 ? a + 360.0 : a;
}

QRectF circle(QPointF centre, qreal radius)
{
    return {centre.x() - radius, centre.y() - radius, radius * 2, radius * 2};
}

// The sectors of a face in clockwise order, each filled from its place around the wheel.
WheelFace makeFace(std::span<const double> restAngles, const std::function<QString(int index)> &labelOf,
                   WheelFace::Style style, const std::function<QColor(const QString &label, int place)> &fillOf)
{
    // A rest angle is the turn that brings a sector under the pointer, so on the unturned wheel
    // the sector lies at the negated angle: a rest angle of 30 puts it at 330.
    WheelFace face;
    face.style = style;
    for (int i = 0; i < int(restAngles.size()); ++i)
        face.sectors.push_back({i, labelOf(i), wrap360(-restAngles[i]), {}});
    // Sorting has to come before the fills, because fillOf alternates by place around the wheel,
    // not by place in the caller's list. Each sector carries its list index, so results can still
    // be reported in the caller's numbering.
    std::sort(face.sectors.begin(), face.sectors.end(),
              [](const WheelSector &a, const WheelSector &b) { return a.angle < b.angle; });
    for (int place = 0; place < int(face.sectors.size()); ++place)
        face.sectors[place].fill = fillOf(face.sectors[place].label, place);
    return face;
}

// The clockwise edges of sector i: half way to each neighbour.
std::pair<double, double> sectorEdges(const WheelFace &face, int i)
{
    // The sectors must already be sorted by angle, since the neighbours are taken by position.
    // Adding n - 1 instead of subtracting 1 keeps the remainder from going negative for sector 0.
    const int n = int(face.sectors.size());
    const double here = face.sectors[i].angle;
    const double before = face.sectors[(i + n - 1) % n].angle;
    const double after = face.sectors[(i + 1) % n].angle;
    // Wrapping the gaps makes them right across 12 o'clock. With neighbours at 345 and 25, a
    // sector at 5 has gaps of 20 on both sides and runs from -5 to 15. The edges are left
    // unwrapped on purpose of the arithmetic: from may be below 0 and to above 360, but to - from
    // is the true width.
    const double from = here - wrap360(here - before) / 2;
    const double to = here + wrap360(after - here) / 2;
    return {from, to};
}

// Starts with the largest size the height allows, measures the text once and shrinks in proportion
// to the excess width: size 40 with a width of 100 in a space of 50 becomes 20. The floor of 6
// pixels wins over both limits, so long text in a tiny space can still stick out.
QFont fittedFont(const QString &text, qreal maxWidth, qreal maxHeight, bool bold = true)
{
    int size = std::max(6, int(maxHeight));
    QFont f = font(size, bold);
    const qreal width = QFontMetricsF(f).horizontalAdvance(text);
    if (width > maxWidth && width > 0)
        f.setPixelSize(std::max(6, int(size * maxWidth / width)));
    return f;
}

// Text with a dark outline, centred on `at`.
void drawOutlinedText(QPainter &p, QPointF at, const QString &text, const QFont &f, QColor fill, QColor outline,
                      qreal outlineWidth)
{
    QPainterPath path;
    const QFontMetricsF m(f);
    // addText takes the left end of the baseline, not the centre. Half the advance moves it left,
    // and half of ascent minus descent moves it down, so that the box from ascent to descent is
    // centred on the point.
    path.addText(at.x() - m.horizontalAdvance(text) / 2, at.y() + (m.ascent() - m.descent()) / 2, f, text);
    p.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The outline goes first and the fill covers its inner half, so the letters keep their full
    // weight and only about half of outlineWidth shows around them.
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
}

// Paints in layers that depend on their order: slices, then spokes over the seams, then rims over
// the spoke ends, then labels on top. innerFraction is the hole's radius as a share of the ring's
// own outer radius, and an empty face draws nothing.
void drawRing(QPainter &p, const QRectF &r, const WheelFace &face, qreal innerFraction)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QPointF c = r.center();
    const qreal outer = std::min(r.width(), r.height()) / 2 - 1;
    const qreal inner = outer * innerFraction;
    const qreal band = outer - inner;
    const qreal mid = (outer + inner) / 2;
    const int n = int(face.sectors.size());
    if (n == 0)
        return;

    for (int i = 0; i < n; ++i) {
        const auto [from, to] = sectorEdges(face, i);
        QPainterPath slice;
        // Qt measures arcs counter-clockwise from 3 o'clock, hence 90 minus the clockwise angle.
        // The outer arc sweeps backwards, which is clockwise, and the inner arc returns the other
        // way, so the path closes into a band segment instead of crossing itself.
        slice.arcMoveTo(circle(c, outer), 90 - from);
        slice.arcTo(circle(c, outer), 90 - from, -(to - from));
        slice.arcTo(circle(c, inner), 90 - to, to - from);
        slice.closeSubpath();
        const QColor fill = face.sectors[i].fill;
        QRadialGradient shade(c, outer);
        // Gradient stops count from the wheel's centre, so they are squeezed into the visible
        // band. With innerFraction 0.6 they fall at 0.6, 0.74, 0.88 and 1, giving a dark hole
        // edge, a light middle and a dark rim.
        shade.setColorAt(innerFraction, fill.darker(175));
        shade.setColorAt(innerFraction + (1 - innerFraction) * 0.35, fill.lighter(112));
        shade.setColorAt(innerFraction + (1 - innerFraction) * 0.7, fill);
        shade.setColorAt(1, fill.darker(145));
        p.setPen(Qt::NoPen);
        p.setBrush(shade);
        p.drawPath(slice);
    }

    // Gold spokes between the sectors, with a stud at the outer end of each.
    const qreal spoke = std::max<qreal>(1.2, outer * 0.012);
    for (int i = 0; i < n; ++i) {
        // Only the clockwise edge of each sector is drawn, as it is also the starting edge of the
        // next one; drawing both would paint every spoke twice.
        const double edge = sectorEdges(face, i).second;
        p.setPen(QPen(kGoldDark.darker(130), spoke * 2.2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(polar(c, inner, edge), polar(c, outer, edge));
        p.setPen(QPen(kGold, spoke, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(polar(c, inner, edge), polar(c, outer, edge));
        const QPointF stud = polar(c, outer - band * 0.09, edge);
        QRadialGradient g(stud - QPointF(spoke, spoke), spoke * 3.2);
        g.setColorAt(0, kIvory);
        g.setColorAt(0.45, kGold);
        g.setColorAt(1, kGoldDark);
        p.setPen(QPen(kNight, 0.8));
        p.setBrush(g);
        p.drawEllipse(stud, spoke * 2.1, spoke * 2.1);
    }

    // Rims: a gold band outside, a finer one inside, each with a dark inner line.
    const qreal rim = std::max<qreal>(2, outer * 0.03);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kGoldDark, rim));
    // A pen straddles its path, so the radius is pulled in by half the rim to keep the band's
    // outside on the ring's edge.
    p.drawEllipse(c, outer - rim / 2, outer - rim / 2);
    p.setPen(QPen(kGold, rim * 0.45));
    p.drawEllipse(c, outer - rim * 0.62, outer - rim * 0.62);
    p.setPen(QPen(withAlpha(kNight, 160), 1));
    p.drawEllipse(c, outer - rim - 0.5, outer - rim - 0.5);
    p.setPen(QPen(kGoldDark, rim * 0.8));
    p.drawEllipse(c, inner + rim * 0.4, inner + rim * 0.4);
    p.setPen(QPen(kGold, rim * 0.3));
    p.drawEllipse(c, inner + rim * 0.4, inner + rim * 0.4);

    // The labels, upright when their sector stands under the pointer.
    for (int i = 0; i < n; ++i) {
        const WheelSector &s = face.sectors[i];
        const auto [from, to] = sectorEdges(face, i);
        // The length of the sector's arc at the middle of the band, which is the width a label has
        // there.
        const qreal arc = qDegreesToRadians(to - from) * mid;
        p.save();
        p.translate(c);
        // Turning the painter puts the sector at 12 o'clock, so each label is simply placed
        // straight above the centre at distance mid. The save and restore around it stop the turns
        // from adding up from one label to the next.
        p.rotate(s.angle);
        if (face.style == WheelFace::Style::Cards) {
            // A card is 0.72 times as wide as high, and its height is limited by the band or by
            // the arc, whichever is tighter. With a band of 100 and an arc of 36 the limits are 80
            // and 46, so the card is 46 high and about 33 wide, 92% of the arc.
            const qreal h = std::min(band * 0.8, arc * 0.92 / 0.72);
            const qreal w = h * 0.72;
            drawCourtCard(p, QRectF(-w / 2, -mid - h / 2, w, h), s.label);
        } else {
            const QFont f = fittedFont(s.label, arc * 0.78, band * 0.56);
            drawOutlinedText(p, QPointF(0, -mid), s.label, f, kIvory, withAlpha(kNight, 200),
                             std::max<qreal>(1.5, f.pixelSize() * 0.12));
        }
        p.restore();
    }
}

// The scale from the painter's units to device pixels (the view may stretch the stage).
qreal deviceScale(const QPainter &p)
{
    // The square root of the determinant is the mean stretch of both axes and does not change when
    // the painter is rotated, so a turning element keeps its scale.
    const QTransform t = p.combinedTransform();
    const qreal s = std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
    // Rounding up to quarter steps means small zoom changes reuse the same picture, and up to the
    // limit of 4 it is not drawn from fewer pixels than the mean scale asks for: 1.1 becomes 1.25.
    return std::clamp(std::ceil(s * 4) / 4, 0.5, 4.0);
}

// A painter that draws each look once per size and device scale into an image and afterwards
// only draws that image.
scene::Element::Painter cached(scene::Element::Painter draw)
{
    struct Picture {
        QImage image;
        QSizeF size;
        qreal scale = 0;
    };
    // The map is shared, so copies of the returned painter use the same pictures. It holds one
    // picture per look; a new size or scale replaces that picture, so using one painter at two
    // sizes in turn redraws it each time.
    auto pictures = std::make_shared<std::map<int, Picture>>();
    return [draw = std::move(draw), pictures](QPainter &p, const QRectF &r, int look) {
        const qreal scale = deviceScale(p);
        Picture &pic = (*pictures)[look];
        if (pic.image.isNull() || pic.size != r.size() || pic.scale != scale) {
            const QSize pixels(int(std::ceil(r.width() * scale)), int(std::ceil(r.height() * scale)));
            pic.image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            // A new QImage has undefined pixels, so it must be cleared before shapes that leave
            // parts uncovered are drawn on it.
            pic.image.fill(Qt::transparent);
            QPainter ip(&pic.image);
            ip.scale(scale, scale);
            // The drawing code gets a rectangle at the origin and a fresh painter. Its result may
            // depend only on the size, the look and its captured values; anything else that
            // changes would not show until the picture is renewed.
            draw(ip, QRectF(QPointF(0, 0), r.size()), look);
            pic.size = r.size();
            pic.scale = scale;
        }
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(r, pic.image);
        p.restore();
    };
}

// An eight-pointed star.
QPainterPath star(QPointF centre, qreal outer, qreal inner, int points = 8)
{
    QPainterPath path;
    // Corners alternate between the two radii, beginning with an outer one at 12 o'clock. Eight
    // points make 16 corners, 22.5 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        const QPointF at = polar(centre, i % 2 ? inner : outer, i * 180.0 / points);
        if (i == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    path.closeSubpath();
    return path;
}

// The hub: a bevelled gold ring around a deep disc, lit with rays when `lit`.
void drawHub(QPainter &p, const QRectF &r, bool lit, bool emblem)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = r.center();
    const qreal radius = std::min(r.width(), r.height()) / 2 - 1;
    if (lit) {
        QRadialGradient halo(c, radius);
        halo.setColorAt(0.7, withAlpha(kGold, 150));
        halo.setColorAt(1, withAlpha(kGold, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(c, radius, radius);
    }
    // A lit hub is drawn smaller so that the halo, which fades out at the full radius, shows
    // around it.
    const qreal body = radius * (lit ? 0.9 : 0.97);
    QLinearGradient bevel(c - QPointF(body, body), c + QPointF(body, body));
    bevel.setColorAt(0, kGold.lighter(135));
    bevel.setColorAt(0.5, kGold);
    bevel.setColorAt(1, kGoldDark.darker(120));
    p.setPen(QPen(kNight, 1.2));
    p.setBrush(bevel);
    p.drawEllipse(c, body, body);
    const qreal face = body * 0.8;
    QRadialGradient disc(c - QPointF(face * 0.25, face * 0.3), face * 1.3);
    if (lit) {
        disc.setColorAt(0, kCrimson.lighter(150));
        disc.setColorAt(0.6, kCrimson);
        disc.setColorAt(1, kCrimson.darker(220));
    } else {
        disc.setColorAt(0, kDeep.lighter(170));
        disc.setColorAt(0.6, kDeep);
        disc.setColorAt(1, kNight);
    }
    p.setPen(QPen(kGoldDark.darker(140), 1));
    p.setBrush(disc);
    p.drawEllipse(c, face, face);
    if (lit) {
        p.setPen(QPen(withAlpha(kGold, 90), std::max<qreal>(1, face * 0.05), Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 16; ++i)
            p.drawLine(polar(c, face * 0.55, i * 22.5), polar(c, face * 0.92, i * 22.5));
    }
    // The star is left out of a lit hub even when emblem is set, which leaves the middle free for
    // the multiplier that centrePiecePainter writes there.
    if (emblem && !lit) {
        QRadialGradient g(c, face * 0.7);
        g.setColorAt(0, kIvory);
        g.setColorAt(0.5, kGold);
        g.setColorAt(1, kGoldDark);
        p.setPen(QPen(kGoldDark.darker(150), 1));
        p.setBrush(g);
        p.drawPath(star(c, face * 0.62, face * 0.28));
    }
    // A glint on the upper left of the gold ring.
    p.setPen(QPen(withAlpha(kIvory, 150), std::max<qreal>(1, body * 0.05), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt gives arcs in sixteenths of a degree, counter-clockwise from 3 o'clock, so this runs from
    // 100 to 160 degrees. At 0.9 of the body it lies midway across the gold ring, whose inner edge
    // is at 0.8.
    p.drawArc(circle(c, body * 0.9), 100 * 16, 60 * 16);
}

// The look number is itself the multiplier: look 5 with the suffix "x" reads "5x".
QString multiplierText(int look, const QString &suffix)
{
    return QString::number(look) + suffix;
}

} // namespace

WheelFace digitWheelFace(std::span<const double> restAngles, QColor fill, QColor alternate)
{
    // The digit on a sector is its index in restAngles, while the colour follows its sorted place.
    // The colours alternate all the way round only with an even number of sectors; with an odd
    // number the last and first match.
    return makeFace(
        restAngles, [](int digit) { return QString::number(digit); }, WheelFace::Style::Text,
        [&](const QString &, int place) { return place % 2 ? alternate : fill; });
}

// The label of index i of a list, empty past its end.
std::function<QString(int)> labelsOf(std::span<const QStringView> labels)
{
    // Captures the span without copying the strings, so the caller's list must outlive the
    // returned function. makeFace calls it at once and stores QString copies, so a finished face
    // no longer needs the list.
    return [labels](int i) { return i < int(labels.size()) ? labels[i].toString() : QString(); };
}

WheelFace cardWheelFace(std::span<const double> restAngles, std::span<const QStringView> cards)
{
    return makeFace(restAngles, labelsOf(cards), WheelFace::Style::Cards,
                    [](const QString &, int place) { return place % 2 ? kNight.lighter(150) : kDeep.lighter(115); });
}

WheelFace codeWheelFace(std::span<const double> restAngles, std::span<const QStringView> codes)
{
    // The family is the first character of a code. The first code in list order, not in wheel
    // order, decides which family is emerald; codes with another first character are crimson, and
    // odd places get a darker shade.
    const QString firstFamily = codes.empty() ? QString() : codes[0].left(1).toString();
    return makeFace(restAngles, labelsOf(codes), WheelFace::Style::Text, [&](const QString &label, int place) {
        const QColor family = label.startsWith(firstFamily) ? kEmerald : kCrimson;
        return place % 2 ? family.darker(135) : family;
    });
}

// Returns the index in the original rest angle list, not the sorted place, or -1 if no sector
// matches, as with an empty face.
int sectorUnderPointer(const WheelFace &face, double degrees)
{
    // Under the pointer is the point of the unturned wheel at -degrees.
    const double at = wrap360(-degrees);
    for (int i = 0; i < int(face.sectors.size()); ++i) {
        const auto [from, to] = sectorEdges(face, i);
        // Measuring from the sector's start handles edges below 0 or above 360: for a sector from
        // -5 to 15 and a point at 358, the wrapped distance is 3, which is less than 20. The start
        // belongs to the sector and the end to the next, so a border never matches both.
        if (wrap360(at - from) < to - from)
            return face.sectors[i].index;
    }
    return -1;
}

// The turn is not part of the picture: the face is drawn unturned and the same for each look, so
// turning the element reuses the cached image.
scene::Element::Painter wheelRingPainter(WheelFace face, qreal innerFraction)
{
    return cached([face = std::move(face), innerFraction](QPainter &p, const QRectF &r, int) {
        drawRing(p, r, face, innerFraction);
    });
}

scene::Element::Painter wheelFramePainter(int bulbs)
{
    return cached([bulbs](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c = r.center();
        const qreal outer = std::min(r.width(), r.height()) / 2 - 1;
        // A soft shadow, then the channel the rings turn in.
        QRadialGradient shadow(c, outer);
        shadow.setColorAt(0.85, withAlpha(Qt::black, 150));
        shadow.setColorAt(1, withAlpha(Qt::black, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawEllipse(c, outer, outer);
        const qreal body = outer * 0.95;
        QLinearGradient metal(c - QPointF(body, body), c + QPointF(body, body));
        metal.setColorAt(0, kGold.lighter(125));
        metal.setColorAt(0.45, kGoldDark);
        metal.setColorAt(0.55, kGoldDark.darker(130));
        metal.setColorAt(1, kGold);
        p.setBrush(metal);
        p.setPen(QPen(kNight, 1.5));
        p.drawEllipse(c, body, body);
        const qreal track = body * 0.86;
        QRadialGradient well(c, track);
        well.setColorAt(0, kNight);
        well.setColorAt(0.92, kNight.darker(140));
        well.setColorAt(1, Qt::black);
        p.setBrush(well);
        p.setPen(QPen(kGoldDark.darker(150), 1.5));
        p.drawEllipse(c, track, track);
        // The crown of lights between the outer rim and the track.
        const qreal ringAt = (body + track) / 2;
        const qreal bulb = std::max<qreal>(2, (body - track) * 0.28);
        for (int i = 0; i < bulbs; ++i) {
            const QPointF at = polar(c, ringAt, i * 360.0 / bulbs);
            // Look 2 dims the odd bulbs, and any other look lights them all, so switching between
            // looks makes the crown blink. With an odd bulb count, two bright ones meet at 12
            // o'clock in look 2.
            const bool bright = look != 2 || i % 2 == 0;
            QRadialGradient g(at - QPointF(bulb * 0.3, bulb * 0.3), bulb * 1.6);
            g.setColorAt(0, bright ? QColor(Qt::white) : kIvory.darker(160));
            g.setColorAt(0.5, bright ? kIvory : kGoldDark);
            g.setColorAt(1, bright ? kGold : kGoldDark.darker(160));
            if (bright) {
                p.setPen(Qt::NoPen);
                p.setBrush(withAlpha(kGold, 70));
                p.drawEllipse(at, bulb * 1.9, bulb * 1.9);
            }
            p.setPen(QPen(kGoldDark.darker(170), 0.8));
            p.setBrush(g);
            p.drawEllipse(at, bulb, bulb);
        }
    });
}

namespace {
QPainterPath arrowhead(const QRectF &r)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top() + r.height() * 0.12);
    // The control point lies above the rectangle but the curve stays inside it: at a height of 100
    // the ends are at 12, the control point at -8 and the top of the curve at 2.
    path.quadTo(r.center().x(), r.top() - r.height() * 0.08, r.right(), r.top() + r.height() * 0.12);
    path.lineTo(r.center().x(), r.bottom());
    path.closeSubpath();
    return path;
}
} // namespace

scene::Element::Painter wheelPointerPainter()
{
    return cached([](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF body = r.adjusted(2, 2, -2, -2);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(Qt::black, 110));
        p.drawPath(arrowhead(body.translated(2, 3)));
        QLinearGradient g(body.topLeft(), body.topRight());
        // The two close stops near the middle make a sharp change of tone that reads as a ridge
        // down the arrow.
        g.setColorAt(0, kGoldDark);
        g.setColorAt(0.45, kGold.lighter(130));
        g.setColorAt(0.55, kGold);
        g.setColorAt(1, kGoldDark.darker(120));
        p.setPen(QPen(kNight, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(g);
        p.drawPath(arrowhead(body));
        const qreal jewel = body.width() * 0.16;
        const QPointF at(body.center().x(), body.top() + body.height() * 0.3);
        QRadialGradient j(at - QPointF(jewel * 0.3, jewel * 0.3), jewel * 1.4);
        j.setColorAt(0, kIvory);
        j.setColorAt(0.35, kCrimson.lighter(130));
        j.setColorAt(1, kCrimson.darker(170));
        p.setPen(QPen(kGoldDark.darker(140), 1));
        p.setBrush(j);
        p.drawEllipse(at, jewel, jewel);
    });
}

scene::Element::Painter pointerGlowPainter()
{
    return cached([](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c = r.center();
        const qreal radius = std::min(r.width(), r.height()) / 2;
        // A halo: clear in the middle so the pointer shows through, bright around it.
        QRadialGradient g(c, radius);
        g.setColorAt(0, withAlpha(kGold, 0));
        g.setColorAt(0.3, withAlpha(kGold, 40));
        g.setColorAt(0.5, withAlpha(kIvory, 150));
        g.setColorAt(0.62, withAlpha(kGold, 110));
        g.setColorAt(1, withAlpha(kGold, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, radius, radius);
        p.setPen(QPen(withAlpha(kIvory, 170), std::max<qreal>(1, radius * 0.04), Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 12; ++i)
            p.drawLine(polar(c, radius * 0.62, i * 30 + 15), polar(c, radius * 0.9, i * 30 + 15));
    });
}

scene::Element::Painter markerPainter(QColor fill)
{
    return cached([fill](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        // The bottom 22% is kept free for the tip. At a height of 50 the box runs from 2 to 39 and
        // the tip reaches 48.
        const QRectF box = r.adjusted(2, 2, -2, -r.height() * 0.22);
        const qreal notch = r.height() * 0.2;
        QPainterPath tag;
        tag.addRoundedRect(box, box.height() * 0.28, box.height() * 0.28);
        QPainterPath tip;
        // The tip starts one unit inside the box so that the shapes overlap and united gives one
        // outline; otherwise the gold pen would draw a line between box and tip.
        tip.moveTo(box.center().x() - notch, box.bottom() - 1);
        tip.lineTo(box.center().x(), r.bottom() - 2);
        tip.lineTo(box.center().x() + notch, box.bottom() - 1);
        tip.closeSubpath();
        tag = tag.united(tip);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(Qt::black, 110));
        p.drawPath(tag.translated(1.5, 2.5));
        QLinearGradient g(box.topLeft(), box.bottomLeft());
        g.setColorAt(0, fill.lighter(150));
        g.setColorAt(0.5, fill);
        g.setColorAt(1, fill.darker(160));
        p.setPen(QPen(kGold, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(g);
        p.drawPath(tag);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(Qt::white, 55));
        p.drawRoundedRect(box.adjusted(4, 3, -4, -box.height() * 0.55), box.height() * 0.15, box.height() * 0.15);
    });
}

scene::Element::Painter centrePiecePainter(const QString &suffix, bool emblem)
{
    return cached([suffix, emblem](QPainter &p, const QRectF &r, int look) {
        // Looks from 2 up are multipliers and light the hub; lower looks show it at rest. Each
        // multiplier shown keeps its own cached picture.
        const bool bonus = look >= 2;
        drawHub(p, r, bonus, emblem);
        if (!bonus)
            return;
        const qreal radius = std::min(r.width(), r.height()) / 2;
        const QString text = multiplierText(look, suffix);
        if (emblem) {
            const QFont f = fittedFont(text, radius * 1.2, radius * 0.62);
            drawOutlinedText(p, r.center(), text, f, kGold.lighter(125), kNight,
                             std::max<qreal>(2, f.pixelSize() * 0.1));
            return;
        }
        // A ribbon across the lower part keeps the middle free for the result text.
        const QRectF ribbon(r.center().x() - radius * 0.62, r.center().y() + radius * 0.4, radius * 1.24,
                            radius * 0.36);
        QLinearGradient g(ribbon.topLeft(), ribbon.bottomLeft());
        g.setColorAt(0, kGold.lighter(130));
        g.setColorAt(1, kGoldDark);
        p.setPen(QPen(kNight, 1));
        p.setBrush(g);
        p.drawRoundedRect(ribbon, ribbon.height() / 2, ribbon.height() / 2);
        p.setPen(kNight);
        p.setFont(fittedFont(text, ribbon.width() * 0.8, ribbon.height() * 0.8));
        p.drawText(ribbon, Qt::AlignCenter, text);
    });
}

scene::Element::Painter resultBadgePainter()
{
    // Here the look is a plain state, not a multiplier: exactly 2 is lit, and the star shows in
    // the other looks.
    return cached([](QPainter &p, const QRectF &r, int look) { drawHub(p, r, look == 2, true); });
}

scene::Element::Painter bonusRosettePainter(const QString &suffix)
{
    return cached([suffix](QPainter &p, const QRectF &r, int look) {
        // Without a multiplier the cached picture simply stays transparent, so the element needs
        // no separate hiding.
        if (look < 2)
            return;
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c = r.center();
        const qreal radius = std::min(r.width(), r.height()) / 2 - 1;
        QPainterPath petals;
        for (int i = 0; i < 12; ++i)
            petals.addEllipse(polar(c, radius * 0.78, i * 30), radius * 0.24, radius * 0.24);
        petals.addEllipse(c, radius * 0.8, radius * 0.8);
        // The petals overlap each other and the disc. Under the default odd-even rule the overlaps
        // would become holes; the winding rule fills them, and simplified then removes the inner
        // edges so that the pen follows only the outer contour.
        petals.setFillRule(Qt::WindingFill);
        QRadialGradient g(c, radius);
        g.setColorAt(0, kGold.lighter(130));
        g.setColorAt(1, kGoldDark);
        p.setPen(QPen(kNight, 1));
        p.setBrush(g);
        p.drawPath(petals.simplified());
        QRadialGradient core(c - QPointF(radius * 0.2, radius * 0.2), radius * 0.8);
        core.setColorAt(0, kCrimson.lighter(140));
        core.setColorAt(1, kCrimson.darker(170));
        p.setBrush(core);
        p.setPen(QPen(kGold.lighter(120), 1.5));
        p.drawEllipse(c, radius * 0.66, radius * 0.66);
        const QString text = multiplierText(look, suffix);
        drawOutlinedText(p, c, text, fittedFont(text, radius * 1.05, radius * 0.6), kIvory, kNight, 2);
    });
}

// The edges are fractions of radius from the outermost ring inwards, each pair bounding one ring.
// The list must not be empty, and each edge that starts a ring must not be zero because it is a
// divisor.
WheelStack wheelStack(QPointF centre, qreal radius, std::span<const qreal> edges)
{
    WheelStack s;
    s.frame = circle(centre, radius);
    for (int i = 0; i + 1 < int(edges.size()); ++i) {
        s.rings.push_back(circle(centre, radius * edges[i]));
        // The fraction is relative to the ring itself, as wheelRingPainter expects. With radius
        // 100 and edges 0.8, 0.6 and 0.3, the rings have radii 80 and 60 and inner fractions 0.75
        // and 0.5.
        s.innerFractions.push_back(edges[i + 1] / edges[i]);
    }
    s.hub = circle(centre, radius * edges.back() * 1.02);
    // The pointer sits in the frame; its tip just reaches over the outer ring's rim.
    const QSizeF pointer(radius * 0.15, radius * 0.2);
    // The top lies 0.16 of the radius beyond the outer ring and the height is 0.2, so the lower
    // end comes 0.04 inside it. With radius 100 and a first edge of 0.8 it spans 96 to 76 above
    // the centre.
    s.pointer = QRectF(QPointF(centre.x() - pointer.width() / 2, centre.y() - radius * (edges[0] + 0.16)), pointer);
    return s;
}

// Only the four capital letters are known; any other character, including the null one of a card
// without a suit, gives an empty string and so no glyph.
QString suitGlyph(QChar suit)
{
    switch (suit.unicode()) {
    case 'C':
        return QStringLiteral("\u2663");
    case 'D':
        return QStringLiteral("\u2666");
    case 'S':
        return QStringLiteral("\u2660");
    case 'H':
        return QStringLiteral("\u2665");
    default:
        return {};
    }
}

bool isRedSuit(QChar suit)
{
    return suit == u'D' || suit == u'H';
}

void drawCourtCard(QPainter &p, const QRectF &r, const QString &card)
{
    // The first character is the rank and the second the suit, so ranks must be one character
    // long: "KH" is a king in red ink. If the suit is missing, the ink is dark.
    const QChar rank = card.size() > 0 ? card[0] : QChar();
    const QChar suit = card.size() > 1 ? card[1] : QChar();
    const QColor ink = isRedSuit(suit) ? kCrimson : kNight;
    const qreal corner = r.width() * 0.14;
    // The painter's state is restored at the end because drawRing calls this in the middle of its
    // own drawing, with the painter already turned to a sector.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Qt::black, 90));
    p.drawRoundedRect(r.translated(r.width() * 0.04, r.height() * 0.04), corner, corner);
    QLinearGradient paper(r.topLeft(), r.bottomRight());
    paper.setColorAt(0, Qt::white);
    paper.setColorAt(1, kIvory.darker(108));
    p.setPen(QPen(kGoldDark, std::max<qreal>(1, r.width() * 0.03)));
    p.setBrush(paper);
    p.drawRoundedRect(r, corner, corner);
    const QRectF inset = r.adjusted(r.width() * 0.1, r.height() * 0.07, -r.width() * 0.1, -r.height() * 0.07);
    p.setPen(QPen(withAlpha(ink, 70), std::max<qreal>(0.8, r.width() * 0.02)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(inset, corner * 0.6, corner * 0.6);
    p.setPen(ink);
    p.setFont(font(std::max(6, int(r.height() * 0.36)), true));
    // The rank's box ends at 0.48 of the height and the suit's begins at 0.44; both centre their
    // text, so the slight overlap brings the two closer together.
    p.drawText(QRectF(r.left(), r.top() + r.height() * 0.06, r.width(), r.height() * 0.42), Qt::AlignCenter,
               QString(rank));
    p.setFont(font(std::max(6, int(r.height() * 0.44))));
    p.drawText(QRectF(r.left(), r.top() + r.height() * 0.44, r.width(), r.height() * 0.5), Qt::AlignCenter,
               suitGlyph(suit));
    p.restore();
}

} // namespace ui::theme
