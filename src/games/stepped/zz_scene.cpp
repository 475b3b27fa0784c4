// The elements of screen 4 around the wheels, and their pictures.
#include "games/stepped/zz_scene.h"

#include "games/stepped/stepped_spin_tables.h"
#include "scene/element.h"
#include "ui/theme.h"
#include "ui/wheel_painters.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cmath>

namespace games::stepped {

namespace {

using ui::theme::add;
using ui::theme::polar;
using ui::theme::withAlpha;

// The wheels stand in the left of the table with the markers above them; the result, the draw
// read-outs and the history strip below. The blink rings the frame's clock dial.
constexpr QPointF kWheelCentre{210, 342};
// A circle of this radius round the centre spans y 190 to 494. That fits between the markers,
// which end at 134 + 54 = 188, and the result plate, which starts at 500, so a change to one of
// these values has to be checked against the others.
constexpr qreal kWheelRadius = 152;
constexpr QSizeF kMarkerSize{50, 54};
constexpr qreal kMarkerTop = 134;
constexpr QRectF kResultPlate{40, 500, 340, 54};
constexpr QRectF kDial{1058, 126, 250, 250};
constexpr QPointF kHistoryAt{30, 560};
constexpr qreal kHistoryRow = 21;

const QColor kMarkerBlue{0x1f, 0x5f, 0xd1};

QRectF around(QPointF centre, qreal radius)
{
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

// The inner wheel of a spin: a gold disc with spokes, turned a little further at every look.
scene::Element::Painter innerWheelPainter()
{
    // Looks are counted from 1 in these painters, hence the "look - 1" wherever an angle or a
    // phase is worked out from one.
    return [](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c = r.center();
        // The margin of 2 keeps the outline within the element, since half of a pen's width falls
        // outside the ellipse it draws.
        const qreal radius = std::min(r.width(), r.height()) / 2 - 2;
        QRadialGradient g(c, radius);
        g.setColorAt(0, ui::theme::kGold.lighter(130));
        g.setColorAt(0.7, ui::theme::kGoldDark);
        g.setColorAt(1, ui::theme::kGoldDark.darker(160));
        p.setBrush(g);
        p.setPen(QPen(ui::theme::kIvory, 2));
        p.drawEllipse(c, radius, radius);
        // Each look adds 360 / 24 = 15 degrees: look 1 is unturned and look 24 stands at 345, so
        // going back to look 1 is one more equal step and the loop shows no jump.
        const double turn = (look - 1) * 360.0 / ZzWheels::kInnerLooks;
        for (int i = 0; i < 8; ++i) {
            const double a = turn + i * 45.0;
            // The colours alternate, so the pattern of eight spokes repeats every 90 degrees and
            // not every 45.
            p.setPen(QPen(i % 2 ? ui::theme::kCrimson : ui::theme::kNight, radius * 0.12, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(polar(c, radius * 0.22, a), polar(c, radius * 0.86, a));
        }
        // The hub comes last because the round caps of the spokes reach in to 0.22 - 0.06 = 0.16
        // of the radius, and the disc of 0.2 covers those ends.
        p.setPen(QPen(ui::theme::kGoldDark, 2));
        p.setBrush(ui::theme::kIvory);
        p.drawEllipse(c, radius * 0.2, radius * 0.2);
    };
}

// The countdown's blink: a red glow round the dial that fades over the first half second.
scene::Element::Painter blinkPainter()
{
    return [](QPainter &p, const QRectF &r, int look) {
        // With 30 looks, lit is 15. Look 1 and looks 16 to 30 draw nothing, which leaves the dial
        // bare before the flash and for the second half of the run.
        const int lit = ZzWheels::kBlinkLooks / 2;
        if (look < 2 || look > lit)
            return;
        p.setRenderHint(QPainter::Antialiasing);
        // The glow falls in even steps, from 230 at look 2 (230 * 14 / 14) to 16 at look 15 (230 *
        // 1 / 14). These are whole numbers, so the multiplication has to come before the division.
        const int alpha = 230 * (lit + 1 - look) / (lit - 1);
        // The inset is half of the 8 wide pen, so the outer edge of the ring just touches the
        // element's edge.
        const QRectF ring = r.adjusted(4, 4, -4, -4);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withAlpha(QColor::fromRgb(0xFA2A05), alpha), 8));
        p.drawEllipse(ring);
        p.setPen(QPen(withAlpha(QColor::fromRgb(0xFFCC00), alpha / 2), 3));
        p.drawEllipse(ring.adjusted(10, 10, -10, -10));
    };
}

// Rays of light behind the wheels, turning with the look.
scene::Element::Painter raysPainter()
{
    return [](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c = r.center();
        const qreal outer = std::min(r.width(), r.height()) / 2;
        // The further division by 3 slows the rays down to 3 1/3 degrees a look, a third of a turn
        // over the 36 looks.
        const double turn = (look - 1) * 360.0 / ZzWheels::kSpecialLooks / 3;
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 16; ++i) {
            const double a = turn + i * 22.5;
            QPainterPath ray;
            // Each ray is a triangle 8 degrees wide at its base. Rays stand 22.5 degrees apart,
            // which leaves a gap of 14.5 degrees between neighbouring bases.
            ray.moveTo(polar(c, outer * 0.82, a - 4));
            ray.lineTo(polar(c, outer, a));
            ray.lineTo(polar(c, outer * 0.82, a + 4));
            ray.closeSubpath();
            p.setBrush(withAlpha(i % 2 ? ui::theme::kGold : ui::theme::kIvory, 200));
            p.drawPath(ray);
        }
    };
}

// The banner of three equal digits, swelling and fading in a cycle.
scene::Element::Painter tripleBannerPainter()
{
    return [](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        // The phase runs from 0 at look 1 to 1 at look 10 and -1 at look 28. Look 37 would equal
        // look 1, so the cycle closes smoothly. Both the size of the band and the strength of its
        // text follow this one value.
        const double phase = std::sin((look - 1) * 2 * M_PI / ZzWheels::kSpecialLooks);
        // At its widest the band fills the rect but for room for its pen.
        const qreal grow = (1 + 0.06 * phase) / 1.06;
        const QPointF c = r.center();
        const QSizeF size((r.width() - 8) * grow, (r.height() - 8) * grow);
        const QRectF band(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(), size.height());
        QLinearGradient g(band.topLeft(), band.bottomLeft());
        g.setColorAt(0, ui::theme::kCrimson.lighter(130));
        g.setColorAt(1, ui::theme::kCrimson.darker(150));
        p.setBrush(g);
        p.setPen(QPen(ui::theme::kGold, 3));
        p.drawRoundedRect(band, band.height() / 2, band.height() / 2);
        QFont f = ui::theme::font(int(band.height() * 0.5), true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 4);
        p.setFont(f);
        // The alpha swings between 145 and 255. The two numbers add up to the highest alpha there
        // is, so neither can grow without the other shrinking.
        p.setPen(withAlpha(ui::theme::kGold.lighter(120), 200 + int(55 * phase)));
        p.drawText(band, Qt::AlignCenter, QStringLiteral("TRIPLE!"));
    };
}

// The plate of the drawn number with its caption.
scene::Element::Painter resultPlatePainter()
{
    // The panel painter is made once and kept inside the returned function. It has to run first,
    // as the caption is written on top of it.
    return [panel = ui::theme::panelPainter(ui::theme::kNight)](QPainter &p, const QRectF &r, int look) {
        panel(p, r, look);
        p.setPen(ui::theme::kMuted);
        QFont f = ui::theme::font(12, true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
        p.setFont(f);
        p.drawText(r.adjusted(14, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("RESULT"));
    };
}

} // namespace

// Fills in the pointers, which are null until this has run, so it must come before any spin or
// result touches the wheels. Elements are added from back to front where they share a place, and
// the clips come last because each is given an element made earlier.
void ZzWheels::build(scene::Element &root, platform::Clock &clock)
{
    // The places of the frame, rings, hub and pointer all come from this one layout, so they move
    // and scale together with the centre and the radius.
    const ui::theme::WheelStack stack = ui::theme::wheelStack(kWheelCentre, kWheelRadius, ui::theme::kThreeRingEdges);

    // An empty group that holds the rays and the banner, so that the result step can show both
    // with one call. Its half side is 152 * 1.12, about 170, which lets the rays reach beyond the
    // wheels.
    special_win_animation =
        add(root, QStringLiteral("special_win_animation"), around(kWheelCentre, kWheelRadius * 1.12), {});
    sp1 = add(*special_win_animation, QStringLiteral("sp1"), QRectF(QPointF(0, 0), special_win_animation->size()),
              raysPainter(), kSpecialLooks);

    frame = add(root, QStringLiteral("tripple_wheel_frame"), stack.frame, ui::theme::wheelFramePainter(), 2);
    // The faces are laid out from the same tables that tripple_wheels_at_rest takes its angles
    // from. Both places must keep the same table for the same wheel, or a wheel would come to rest
    // with another digit at the pointer than the one drawn.
    const std::array<const games::stepped::AngleTable10 *, 3> rests{
        &games::stepped::last_posArr1, &games::stepped::last_posArr2, &games::stepped::last_posArr3};
    const std::array<std::pair<QColor, QColor>, 3> fills{{{ui::theme::kCrimson, ui::theme::kDeep},
                                                          {ui::theme::kEmerald.darker(115), ui::theme::kNight},
                                                          {ui::theme::kGoldDark, ui::theme::kDeep}}};
    for (int w = 0; w < 3; ++w) {
        ui::theme::WheelFace face = ui::theme::digitWheelFace(*rests[w], fills[w].first, fills[w].second);
        wheels[w] = add(root, QStringLiteral("tripple_wheel%1").arg(w + 1), stack.rings[w],
                        ui::theme::wheelRingPainter(std::move(face), stack.innerFractions[w]));
    }
    // The plain hub under the centre piece, for the times the piece is hidden.
    add(root, QStringLiteral("tripple_hub"), stack.hub, ui::theme::centrePiecePainter(QStringLiteral("X")));
    // The plain hub, this piece and the inner wheel share one rectangle, so what is seen there
    // depends on which are visible. A look of this piece is the bonus multiplier itself, from 1 to
    // 99.
    tripleCenter = add(root, QStringLiteral("tripleCenter"), stack.hub,
                       ui::theme::centrePiecePainter(QStringLiteral("X")), kCentreLooks);
    // Added after the centre piece and so lying over it; resultStep hides it again to uncover the
    // multiplier.
    inner_rotating_wheel =
        add(root, QStringLiteral("inner_rotating_wheel"), stack.hub, innerWheelPainter(), kInnerLooks);
    const QRectF pointer = stack.pointer;
    // The glow is three times as wide as the pointer and twice as high (0.4 above, 0.6 below). It
    // is added first so that the pointer is drawn over it.
    winGlow = add(root, QStringLiteral("winGlow"),
                  pointer.adjusted(-pointer.width(), -pointer.height() * 0.4, pointer.width(), pointer.height() * 0.6),
                  ui::theme::pointerGlowPainter());
    add(root, QStringLiteral("tripple_wheel_pointer"), pointer, ui::theme::wheelPointerPainter());

    // The place is in the group's own coordinates: 0.14 + 0.72 + 0.14 = 1 centres the banner
    // across it.
    sp2 = add(*special_win_animation, QStringLiteral("sp2"),
              QRectF(special_win_animation->size().width() * 0.14, special_win_animation->size().height() * 0.74,
                     special_win_animation->size().width() * 0.72, 52),
              tripleBannerPainter(), kSpecialLooks);
    special_win_animation->setZValue(5);

    // The row is the wheel's index and the columns are the marker's name and its text's name.
    static const char *const kMarkers[3][2] = {
        {"blue_top", "blue_triple"}, {"blue_mid", "blue_double"}, {"blue_bottom", "blue_single"}};
    for (int w = 0; w < 3; ++w) {
        // The middle marker is centred on the wheels' axis and the others stand 50 + 6 = 56 to
        // either side, which gives left edges of 129, 185 and 241.
        const QRectF at(kWheelCentre.x() + (w - 1) * (kMarkerSize.width() + 6) - kMarkerSize.width() / 2, kMarkerTop,
                        kMarkerSize.width(), kMarkerSize.height());
        markers[w] = add(root, QString::fromLatin1(kMarkers[w][0]), at, ui::theme::markerPainter(kMarkerBlue));
        // The text belongs to its marker and is placed in the marker's coordinates, so startMarker
        // has only the marker to show.
        markerTexts[w] = ui::theme::label(markers[w], QString::fromLatin1(kMarkers[w][1]),
                                          QRectF(0, 2, kMarkerSize.width(), kMarkerSize.height() * 0.7), QString(), 28,
                                          ui::theme::kIvory, true, Qt::AlignCenter);
    }

    // The three texts below are placed within this plate. The number takes x 80 to 190, and the
    // two read-outs are aligned to the right, up to 330 of the plate's 340.
    auto *plate = add(root, QStringLiteral("tripple_result_plate"), kResultPlate, resultPlatePainter());
    main_txt = ui::theme::label(plate, QStringLiteral("main_txt"), QRectF(80, 0, 110, kResultPlate.height()), QString(),
                                38, ui::theme::kGold, true, Qt::AlignCenter);
    unique_id_txt = ui::theme::label(plate, QStringLiteral("unique_id_txt"), QRectF(186, 6, 144, 22), QString(), 13,
                                     ui::theme::kIvory, true, Qt::AlignRight | Qt::AlignVCenter);
    nextDraw_time1 = ui::theme::label(plate, QStringLiteral("nextDraw_time1"), QRectF(186, 27, 144, 22), QString(), 13,
                                      ui::theme::kGold, true, Qt::AlignRight | Qt::AlignVCenter);

    // The columns follow the order of HistoryColumn, and tripple_history_fn returns its texts in
    // this order too. A column moved here has to be moved in both.
    history.build(root, QStringLiteral("tripple_history"), kHistoryAt, kHistoryRows, kHistoryRow,
                  {{QStringLiteral("tripple_tim_"), QStringLiteral("TIME"), 100, ui::theme::kMuted},
                   {QStringLiteral("single_hst_"), QStringLiteral("S"), 48, ui::theme::kIvory},
                   {QStringLiteral("double_hst_"), QStringLiteral("D"), 56, ui::theme::kIvory},
                   {QStringLiteral("tripple_hst_"), QStringLiteral("T"), 70, ui::theme::kGold},
                   {QStringLiteral("bonus_hst_"), QStringLiteral("BONUS"), 70, QColor(0xff, 0x8a, 0x5c)}});

    time_blink = add(root, QStringLiteral("time_blink"), kDial, blinkPainter(), kBlinkLooks);

    // The clips are given the elements by reference, so they can be made only once those exist.
    // The inner wheel and the two parts of the special animation loop until stopped, while the
    // blink runs through its looks once.
    innerClip = std::make_unique<ui::StepClip>(clock, *inner_rotating_wheel, ui::StepClip::Mode::Loop);
    sp1Clip = std::make_unique<ui::StepClip>(clock, *sp1, ui::StepClip::Mode::Loop);
    sp2Clip = std::make_unique<ui::StepClip>(clock, *sp2, ui::StepClip::Mode::Loop);
    blinkClip = std::make_unique<ui::StepClip>(clock, *time_blink, ui::StepClip::Mode::Once);
}

} // namespace games::stepped
