// The elements of screen 5 around the board, and their pictures.
#include "games/stepped/rd_scene.h"

#include "games/stepped/stepped_spin_tables.h"
#include "scene/element.h"
#include "ui/board_painters.h"
#include "ui/theme.h"
#include "ui/wheel_painters.h"

#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

#include <cmath>

namespace games::stepped {

namespace {

using ui::theme::add;
using ui::theme::polar;
using ui::theme::withAlpha;

// The wheels stand in the left of the table, the history strip under them; the slider rings
// the frame's clock dial; the read-outs of the draw sit under the dial.
constexpr QPointF kWheelCentre{206, 330};
// The circle spans x 48 to 364 and y 172 to 488, which stays inside kBay (x 30 to 384, y 134 to
// 492). A larger radius or a moved centre has to be checked against that panel.
constexpr qreal kWheelRadius = 158;
constexpr QSizeF kMarkerSize{64, 58};
constexpr QRectF kDial{1058, 126, 250, 250};
constexpr QRectF kBay{30, 134, 354, 358};
// The strip starts 12 below the bay's bottom edge at 492, so a taller bay needs this point moved
// down too.
constexpr QPointF kHistory{28, 504};
constexpr qreal kHistoryPitch = 20;
const QColor kRed = QColor::fromRgb(0xFA2A05);
const QColor kAmber = QColor::fromRgb(0xEABA53);

// The spin animation over the wheel frame: a run of lit bulbs chasing round the crown of lights
// and a soft sweep, one place on per look.
scene::Element::Painter spinAnimPainter()
{
    // The painter keeps no state between calls: the whole picture follows from the look, so any
    // look can be drawn at any time.
    return [](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c = r.center();
        const qreal outer = std::min(r.width(), r.height()) / 2 - 1;
        const qreal body = outer * 0.95;
        const qreal ringAt = body * 0.93; // the frame's crown of 24 lights
        const qreal bulb = body * 0.14 * 0.28;
        // One look is 30 degrees. Look 1 gives 0, look 4 gives 90 and look 12 gives 330, so going
        // back to look 1 carries on the turn without a jump.
        const double lead = (look - 1) * 360.0 / RdScene::kSpinAnimLooks;
        // Qt counts conical angles counter-clockwise from three o'clock, so 90 - lead starts at
        // the top and moves clockwise as lead grows. The stops run counter-clockwise from there,
        // which puts the glow behind the head; it has faded out after 0.12 of a turn, about 43
        // degrees.
        QConicalGradient sweep(c, 90 - lead);
        sweep.setColorAt(0, withAlpha(ui::theme::kGold, 110));
        sweep.setColorAt(0.12, withAlpha(ui::theme::kGold, 0));
        sweep.setColorAt(1, withAlpha(ui::theme::kGold, 0));
        // The gradient goes into the pen and not the brush, so only a band along the crown is
        // tinted and the wheels inside it stay clear.
        p.setPen(QPen(QBrush(sweep), body * 0.16));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, ringAt, ringAt);
        for (int i = 0; i < 24; ++i) {
            const double angle = i * 15.0;
            // The distance by which a light trails the head, wrapped into 0 to 360. The 720 keeps
            // the sum positive, as fmod would otherwise return a negative remainder: with lead 0
            // and angle 330 it gives 390, which wraps to 30.
            const double behind = std::fmod(lead - angle + 720.0, 360.0);
            // Only even lights are used, 30 degrees apart like the looks, so the head falls
            // exactly on a light in each look. Those at 0, 30 and 60 degrees behind pass the test,
            // which makes a run of three.
            if (behind > 60 || i % 2)
                continue;
            const QPointF at = polar(c, ringAt, angle);
            // Dividing by 75 and not 60 keeps the last light of the run visible: the three get
            // full, 60 and 20 per cent strength.
            const int strength = int(255 * (1 - behind / 75));
            QRadialGradient g(at, bulb * 3);
            g.setColorAt(0, withAlpha(Qt::white, strength));
            g.setColorAt(0.35, withAlpha(ui::theme::kIvory, strength));
            g.setColorAt(1, withAlpha(ui::theme::kGold, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(at, bulb * 3, bulb * 3);
        }
    };
}

// The notification: a dark banner with a gold rim and emerald ends.
scene::Element::Painter notificationPainter()
{
    return [](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        // The inset leaves room for the outer half of the 2.5 wide rim.
        const QRectF box = r.adjusted(2, 2, -2, -2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 110));
        p.drawRoundedRect(box.translated(2, 4), box.height() / 2, box.height() / 2);
        QLinearGradient g(box.topLeft(), box.bottomLeft());
        g.setColorAt(0, QColor(0x23, 0x28, 0x5e, 240));
        g.setColorAt(1, QColor(0x0c, 0x0f, 0x28, 240));
        p.setBrush(g);
        p.setPen(QPen(ui::theme::kGold, 2.5));
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::theme::kEmerald);
        // Each dot is centred on the centre of a rounded end, half the box height in from the
        // side. At the 440 by 60 size used below the box is 56 high, so the dots stand at x 30 and
        // 410.
        const qreal d = box.height() * 0.28;
        p.drawEllipse(QPointF(box.left() + box.height() / 2, box.center().y()), d / 2, d / 2);
        p.drawEllipse(QPointF(box.right() - box.height() / 2, box.center().y()), d / 2, d / 2);
    };
}

// The bay the wheels stand in: a felt panel with a fine gold rim.
scene::Element::Painter bayPainter()
{
    return [](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = r.adjusted(1, 1, -1, -1);
        // The radius is wider than half the panel but shorter than the way to a corner: at 352 by
        // 356 it is about 218, against 176 to a side and 250 to a corner. The corners are
        // therefore plain night colour.
        QRadialGradient g(box.center(), box.width() * 0.62);
        g.setColorAt(0, ui::theme::kEmerald.darker(200));
        g.setColorAt(0.7, ui::theme::kEmerald.darker(290));
        g.setColorAt(1, ui::theme::kNight);
        p.setBrush(g);
        p.setPen(QPen(withAlpha(ui::theme::kGold, 130), 1.5));
        p.drawRoundedRect(box, 18, 18);
    };
}

// Builds one digit marker and returns its text field, while the element itself comes back through
// the last parameter. The element has to be assigned first because the text is its child.
scene::TextField *marker(scene::Element &root, const QString &name, const QRectF &at, const QString &caption,
                         scene::Element *&element)
{
    element = add(root, name, at, ui::theme::markerPainter());
    auto *txt = ui::theme::label(element, QStringLiteral("txt"), QRectF(0, 2, at.width(), at.height() * 0.7), QString(),
                                 30, ui::theme::kIvory, true, Qt::AlignCenter);
    // The caption belongs to the root and not to the marker, so it stays on screen while the
    // marker is hidden between spins. Its place is therefore given in root coordinates.
    ui::theme::label(&root, {}, QRectF(at.left() - 10, at.bottom() + 2, at.width() + 20, 16), caption, 11,
                     ui::theme::kMuted, true, Qt::AlignCenter);
    return txt;
}

} // namespace

// Creates the elements from the back forward: bay, frame, wheels, centre, spin animation, pointer.
// Qt draws siblings of equal z in the order they were added, so moving a call can change what
// covers what.
void RdScene::build(scene::Element &root)
{
    // Frame, rings, hub and pointer all take their places from this one stack, so they move
    // together when the centre or radius changes.
    const ui::theme::WheelStack stack = ui::theme::wheelStack(kWheelCentre, kWheelRadius, ui::theme::kTwoRingEdges);
    // The bay under the wheels stays as it is and keeps its picture.
    add(root, QStringLiteral("double_wheel_bay"), kBay, bayPainter())
        ->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    // Look 1 is the frame at rest and look 2 the frame during a spin; the spin code switches
    // between them.
    wheelFrame = add(root, QStringLiteral("double_wheel_frame"), stack.frame, ui::theme::wheelFramePainter(), 2);
    // The face is painted from the same table that restWheels() takes its angles from. Using
    // another table in one of the two places would stop the wheel with the wrong digit under the
    // pointer.
    double_wheel1 = add(root, QStringLiteral("double_wheel1"), stack.rings[0],
                        ui::theme::wheelRingPainter(ui::theme::digitWheelFace(games::stepped::double_last_posArr1),
                                                    stack.innerFractions[0]));
    double_wheel2 = add(root, QStringLiteral("double_wheel2"), stack.rings[1],
                        ui::theme::wheelRingPainter(ui::theme::digitWheelFace(games::stepped::double_last_posArr2,
                                                                              ui::theme::kEmerald.darker(130)),
                                                    stack.innerFractions[1]));
    // The wheels keep their pictures while they turn.
    double_wheel1->setCacheMode(QGraphicsItem::ItemCoordinateCache);
    // An item-coordinate cache is turned as a finished picture, whereas a device-coordinate cache,
    // as on the bay, has to be painted again whenever the item rotates.
    double_wheel2->setCacheMode(QGraphicsItem::ItemCoordinateCache);
    // The look is the bonus multiplier itself, which spinEnd() passes in unchanged, so the number
    // of looks must cover the highest bonus.
    doubleCenter = add(root, QStringLiteral("doubleCenter"), stack.hub,
                       ui::theme::centrePiecePainter(QStringLiteral("K"), false), kCentreLooks);
    const QRectF hub = stack.hub;
    winTxt = ui::theme::label(doubleCenter, QStringLiteral("winTxt"),
                              QRectF(hub.width() * 0.15, hub.height() * 0.16, hub.width() * 0.7, hub.height() * 0.46),
                              QString(), int(hub.height() * 0.34), ui::theme::kIvory, true, Qt::AlignCenter);
    // Uses the frame's own rectangle, as the painter works out the place of the lights from the
    // size it is given.
    doubleSpinAnim = add(root, QStringLiteral("doubleSpinAnim"), stack.frame, spinAnimPainter(), kSpinAnimLooks);
    add(root, QStringLiteral("double_wheel_pointer"), stack.pointer, ui::theme::wheelPointerPainter());
    wheel_arrow1 = add(root, QStringLiteral("wheel_arrow1"), stack.pointer.adjusted(-40, -40, 40, 40),
                       ui::theme::pointerGlowPainter());

    const qreal markerTop = stack.frame.top() - 36;
    // The two markers mirror each other about the wheel centre at x 206: this one covers 30 to 94
    // and the units marker 318 to 382.
    midTxt = marker(root, QStringLiteral("doubleMid"), QRectF(QPointF(30, markerTop), kMarkerSize),
                    QStringLiteral("TENS"), doubleMid);
    bottomTxt = marker(root, QStringLiteral("doubleBottom"),
                       QRectF(QPointF(2 * kWheelCentre.x() - 30 - kMarkerSize.width(), markerTop), kMarkerSize),
                       QStringLiteral("UNITS"), doubleBottom);

    // The slider: look 1 + 2 x (seconds gone); amber below 16 seconds, red below 11.
    timslid = add(root, QStringLiteral("timslid"), kDial,
                  ui::theme::countdownRingPainter(
                      [](int look) { return std::clamp(RdScene::kSliderLooks - look, 0, RdScene::kSliderLooks) / 2.0; },
                      [](double left) {
                          // Looks stand for half seconds, so the limits fall between two odd
                          // looks: 87 leaves 16.5 and is emerald, 89 leaves 15.5 and is amber, 97
                          // leaves 11.5 and is still amber, 99 leaves 10.5 and is red.
                          return left < 11 ? kRed : left < 16 ? kAmber : ui::theme::kEmerald.lighter(125);
                      }),
                  kSliderLooks);

    // The plain name goes to the value text and the box gets the suffix, so a lookup by name finds
    // the text. The value rectangle starts at 0, 0 because it is relative to the box.
    auto readout = [&](const QString &name, const QString &caption, const QRectF &at) {
        auto *box =
            add(root, name + QStringLiteral("_box"), at, ui::theme::readoutPainter(caption, ui::theme::kEmerald));
        return ui::theme::label(box, name, ui::theme::readoutValueRect(QRectF(QPointF(0, 0), at.size())), QString(), 22,
                                ui::theme::kIvory, true, Qt::AlignLeft | Qt::AlignVCenter);
    };
    // The two boxes with their gap of 10 run from x 1020 to 1346, centred under the dial at 1183.
    double_unique_id_txt =
        readout(QStringLiteral("double_unique_id_txt"), QStringLiteral("DRAW"), QRectF(1020, 392, 158, 58));
    double_nextDraw_time1 =
        readout(QStringLiteral("double_nextDraw_time1"), QStringLiteral("NEXT DRAW"), QRectF(1188, 392, 158, 58));

    close_double_small = add(root, QStringLiteral("close_double_small"), QRectF(770, 44, 136, 38),
                             ui::theme::buttonPainter(QStringLiteral("\u25C0  LOBBY"), QColor(0x2c, 0x4f, 0x8c)));

    // The columns must stand in the order of HistoryColumn, since double_history_fn() clears cells
    // by those numbers and fills a row by position. B, the tens, comes before A, the units, so a
    // row reads like the result.
    history.build(root, QStringLiteral("double_history"), kHistory, kHistoryRows, kHistoryPitch,
                  {{QStringLiteral("his_time_"), QStringLiteral("TIME"), 92, ui::theme::kMuted},
                   {QStringLiteral("Bsingle_hst_"), QStringLiteral("B"), 54, ui::theme::kIvory},
                   {QStringLiteral("Asingle_hst_"), QStringLiteral("A"), 54, ui::theme::kIvory},
                   {QStringLiteral("double_hst_"), QStringLiteral("NO."), 64, ui::theme::kGold},
                   {QStringLiteral("double_bns_hst_"), QStringLiteral("BONUS"), 76, ui::theme::kIvory}});

    doubleChanceNotification = add(root, QStringLiteral("doubleChanceNotification"), QRectF(470, 528, 440, 60),
                                   notificationPainter(), kNotificationLooks);
    doubleChanceNotification->setZValue(950);
    double_info_txt = ui::theme::label(doubleChanceNotification, QStringLiteral("double_info_txt"),
                                       QRectF(30, 0, 380, 60), QString(), 21, ui::theme::kIvory, true, Qt::AlignCenter);
    // Starts hidden, and the text goes with it as its child.
    doubleChanceNotification->setVisible(false);
}

} // namespace games::stepped
