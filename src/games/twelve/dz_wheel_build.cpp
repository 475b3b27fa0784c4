// The elements of the 12-card game's double wheel, its centre result and its win pieces, with
// their pictures.
#include "games/twelve/dz_wheel.h"

#include "scene/element.h"
#include "ui/card_painters.h"
#include "ui/theme.h"
#include "ui/wheel_painters.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace games::twelve::dz {

namespace {

constexpr QPointF kWheelCentre{290, 330};
constexpr qreal kWheelRadius = 182;
constexpr QRectF kWinBox{752, 632, 166, 72};
constexpr QRectF kCoinFly{752, 500, 166, 130};
constexpr QRectF kCurrent{775, 590, 120, 40};
constexpr QRectF kPopup{380, 230, 420, 250};

// 0 at the first and last look of a cycle, 1 half way.
double pulse(int look, int first, int last)
{
    // Dividing by the number of looks leaves the last one a step short of a full cycle, so a loop
    // back to the first repeats no picture. Over looks 2 to 8, look 2 gives 0, look 5 about 0.95
    // and look 8 about 0.19. A range of one look or less gives 0.
    const double t = last > first ? double(look - first) / double(last - first + 1) : 0;
    return 0.5 - 0.5 * std::cos(2 * std::numbers::pi * t);
}

// The inner ring: the same cards as short texts on their suits' colours, placed as the outer.
ui::theme::WheelFace innerFace()
{
    // A copy, because wheelFace() hands out the one shared face the outer ring is painted from.
    // The sectors keep their places, and only style, label and fill change.
    ui::theme::WheelFace face = wheelFace();
    face.style = ui::theme::WheelFace::Style::Text;
    for (ui::theme::WheelSector &s : face.sectors) {
        const QString card = s.label;
        // The second character is read as the suit, which works because wheelFace() took the
        // spaces out of the names. A label of one character or none gets no glyph and the dark
        // fill.
        const bool red = card.size() > 1 && ui::theme::isRedSuit(card[1]);
        s.label = card.left(1) + (card.size() > 1 ? ui::theme::suitGlyph(card[1]) : QString());
        s.fill = red ? ui::theme::kCrimson : QColor(0x23, 0x2a, 0x52);
    }
    return face;
}

// Looks 1..4: the pointer's landing flash, a halo that swells and fades; look 5 at rest.
scene::Element::Painter pointerPainter()
{
    return [glow = ui::theme::pointerGlowPainter()](QPainter &p, const QRectF &r, int look) {
        glow(p, r, 1);
        if (look >= WheelScene::kPointerLooks)
            return;
        p.setRenderHint(QPainter::Antialiasing);
        // The ring grows from 0.65 of the element's size at look 1 to 0.95 at look 4, while its
        // alpha falls from 195 to 60.
        const qreal k = 0.55 + 0.1 * look;
        const QRectF ring(r.center().x() - r.width() * k / 2, r.center().y() - r.height() * k / 2, r.width() * k,
                          r.height() * k);
        p.setPen(QPen(ui::theme::withAlpha(ui::theme::kGold, 240 - look * 45), 4));
        p.setBrush(Qt::NoBrush);
        // The pen is 4 wide and straddles the outline, so an inset of 2 keeps the whole stroke
        // inside ring.
        p.drawEllipse(ring.adjusted(2, 2, -2, -2));
    };
}

// The centre result: look i the card of position i - 1 on the lit badge.
scene::Element::Painter centrePainter()
{
    return [badge = ui::theme::resultBadgePainter()](QPainter &p, const QRectF &r, int look) {
        badge(p, r, 2);
        const int position = look - 1;
        // A look outside 1 to 12 leaves the badge without a card, and dz_historyRef is never read
        // past its ends.
        if (position < 0 || position >= kCards)
            return;
        const qreal h = r.height() * 0.5;
        // The card is 0.72 of its height wide, so starting 0.36 of the height left of the centre
        // centres it. It reaches from 12% to 62% of the badge, just into the top of the bonus
        // rosette, which build places at 60%.
        const QRectF card(r.center().x() - h * 0.36, r.top() + r.height() * 0.12, h * 0.72, h);
        ui::theme::drawCourtCard(p, card,
                                 ui::dz_findWinCard(dz_historyRef[std::size_t(position)]).remove(QLatin1Char(' ')));
    };
}

// The win box around the win amount: look 1 a quiet rim, looks 2.. a rim that glows and fades.
scene::Element::Painter winBoxPainter()
{
    return [](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        // The glowing rim's pen grows to nearly 6, and half of it falls outside the outline. The
        // inset of 4 keeps that half within the element.
        const QRectF rim = r.adjusted(4, 4, -4, -4);
        if (look <= 1) {
            p.setPen(QPen(ui::theme::withAlpha(ui::theme::kGoldDark, 160), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(rim, 10, 10);
            return;
        }
        // Look 2 starts the cycle with k at 0: a rim 3 wide with alpha 150 and an invisible fill.
        // Towards the middle looks the rim widens and brightens and the fill approaches alpha 40.
        const double k = pulse(look, 2, WheelScene::kWinBoxLooks);
        p.setPen(
            QPen(ui::theme::withAlpha(ui::theme::kGold.lighter(100 + int(30 * k)), 150 + int(100 * k)), 3 + 3 * k));
        p.setBrush(ui::theme::withAlpha(ui::theme::kGold, int(40 * k)));
        p.drawRoundedRect(rim, 10, 10);
    };
}

// Rays turning behind the centre result, one twelfth of their spacing a look.
scene::Element::Painter glowPainter()
{
    return [](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c = r.center();
        const qreal radius = std::min(r.width(), r.height()) / 2 - 1;
        QRadialGradient g(c, radius);
        g.setColorAt(0.3, ui::theme::withAlpha(ui::theme::kGold, 170));
        g.setColorAt(1, ui::theme::withAlpha(ui::theme::kGold, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        constexpr int kRays = 12;
        // The rays stand 30 degrees apart, so each look turns them by 2.5 degrees. Look 12 stands
        // at 27.5, and the step back to look 1 completes the 30, where each ray takes the place of
        // its neighbour and the loop shows no jump.
        const double turn = 360.0 / kRays * (look - 1) / WheelScene::kGlowLooks;
        for (int i = 0; i < kRays; ++i) {
            const double a = turn + i * 360.0 / kRays;
            QPainterPath ray;
            ray.moveTo(c);
            ray.lineTo(ui::theme::polar(c, radius, a - 6));
            ray.lineTo(ui::theme::polar(c, radius, a + 6));
            ray.closeSubpath();
            p.drawPath(ray);
        }
    };
}

// Coins rising out of the win box and fading, a little higher each look.
scene::Element::Painter coinFlyPainter()
{
    return [](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        const double t = double(look - 1) / (WheelScene::kCoinFlyLooks - 1);
        constexpr int kCoins = 6;
        const qreal d = 20;
        for (int i = 0; i < kCoins; ++i) {
            const double lane = (i + 0.5) / kCoins;
            // Coins start in three waves, 0.15 apart. The factor 1.3 makes up for the longest
            // delay of 0.3, so the last wave reaches the top exactly at the last look, when t is
            // 1. The first wave is there from t of about 0.77, and the clamp holds it.
            const double rise = std::clamp(t * 1.3 - (i % 3) * 0.15, 0.0, 1.0);
            // Half a coin is kept free at both sides, and the rise is shortened by the coin's
            // size, so the coins stay inside the element from the first look to the last.
            const QPointF at(r.left() + d / 2 + lane * (r.width() - d),
                             r.bottom() - d / 2 - 1 - rise * (r.height() - d - 2));
            p.setOpacity(1 - rise * 0.8);
            QRadialGradient g(at - QPointF(d * 0.15, d * 0.15), d * 0.6);
            g.setColorAt(0, ui::theme::kGold.lighter(140));
            g.setColorAt(1, ui::theme::kGoldDark);
            p.setPen(QPen(ui::theme::kGoldDark.darker(130), 1));
            p.setBrush(g);
            p.drawEllipse(at, d / 2 - 1, d / 2 - 1);
        }
        // The loop leaves the painter at the last coin's opacity, so it is put back for whatever
        // is drawn next with it.
        p.setOpacity(1);
    };
}

// The current-win badge: look 1 nothing, looks 2.. a "WIN" plate that swells and settles.
scene::Element::Painter currentPainter()
{
    return [](QPainter &p, const QRectF &r, int look) {
        if (look <= 1)
            return;
        p.setRenderHint(QPainter::Antialiasing);
        const double k = pulse(look, 2, WheelScene::kCurrentLooks);
        // The plate is inset by 7 in all at look 2 and by little more than 1 at the middle of the
        // cycle. The font is sized from the plate's height, so the word swells along with it, from
        // 15 to 22.
        const qreal inset = 6 * (1 - k);
        const QRectF plate = r.adjusted(inset + 1, inset + 1, -inset - 1, -inset - 1);
        p.setPen(QPen(ui::theme::kIvory, 2));
        p.setBrush(ui::theme::kEmerald);
        p.drawRoundedRect(plate, plate.height() / 2, plate.height() / 2);
        p.setFont(ui::theme::font(int(plate.height() * 0.6), true));
        p.setPen(ui::theme::kIvory);
        p.drawText(plate, Qt::AlignCenter, QStringLiteral("WIN"));
    };
}

} // namespace

void WheelScene::build(scene::Element &root)
{
    // One stack supplies the rectangles of the frame, the rings, the hub and the pointer, so
    // moving or resizing the wheel needs only its centre and radius. The win pieces have fixed
    // places of their own and do not follow.
    const ui::theme::WheelStack stack = ui::theme::wheelStack(kWheelCentre, kWheelRadius, ui::theme::kCardRingEdges);
    // Siblings with equal z values paint in the order they are added, so this glow comes first,
    // under the frame and the rings. Keep that order when inserting an element.
    dz_joker_bonus_anim =
        ui::theme::add(root, QStringLiteral("dz_joker_bonus_anim"), stack.frame.adjusted(-6, -6, 6, 6),
                       ui::theme::spinGlowPainter(), ui::theme::kSpinGlowLooks);
    dz_joker_bonus_anim->setVisible(false);
    ui::theme::add(root, QStringLiteral("dz_joker_wheel_frame"), stack.frame, ui::theme::wheelFramePainter());
    dz_joker_outerWheel = ui::theme::add(root, QStringLiteral("dz_joker_outerWheel"), stack.rings[0],
                                         ui::theme::wheelRingPainter(wheelFace(), stack.innerFractions[0]));
    dz_joker_innerWheel = ui::theme::add(root, QStringLiteral("dz_joker_innerWheel"), stack.rings[1],
                                         ui::theme::wheelRingPainter(innerFace(), stack.innerFractions[1]));
    // The rings keep their pictures while they turn.
    dz_joker_outerWheel->setCacheMode(QGraphicsItem::ItemCoordinateCache);
    dz_joker_innerWheel->setCacheMode(QGraphicsItem::ItemCoordinateCache);
    // The hub stays visible. The centre result is later laid over the same rectangle and covers it
    // once shown.
    ui::theme::add(root, QStringLiteral("dz_joker_hub"), stack.hub, ui::theme::resultBadgePainter());

    // The rays reach 24 beyond the hub on each side. They are added before the centre result, so
    // they show only around its edge.
    dz_joker_glow_rotation_mc = ui::theme::add(root, QStringLiteral("dz_joker_glow_rotation_mc"),
                                               stack.hub.adjusted(-24, -24, 24, 24), glowPainter(), kGlowLooks);
    dz_joker_glow_rotation_mc->setVisible(false);
    dz_joker_center_result =
        ui::theme::add(root, QStringLiteral("dz_joker_center_result"), stack.hub, centrePainter(), kCards);
    const qreal rosette = stack.hub.width() * 0.36;
    // A child of the centre result: its rectangle is in the parent's own coordinates, and it
    // appears and disappears with the parent.
    bonus = ui::theme::add(*dz_joker_center_result, QStringLiteral("bonus"),
                           QRectF((stack.hub.width() - rosette) / 2, stack.hub.height() * 0.6, rosette, rosette),
                           ui::theme::bonusRosettePainter(QStringLiteral("X")), kBonusLooks);
    dz_joker_center_result->setVisible(false);

    ui::theme::add(root, QStringLiteral("dz_joker_pointer"), stack.pointer, ui::theme::wheelPointerPainter());
    dz_joker_wheel_pointer = ui::theme::add(root, QStringLiteral("dz_joker_wheel_pointer"),
                                            stack.pointer.adjusted(-34, -34, 34, 34), pointerPainter(), kPointerLooks);
    // The resting look is set before hiding, so the element does not first appear in the middle of
    // a flash.
    dz_joker_wheel_pointer->setLook(kPointerLooks);
    dz_joker_wheel_pointer->setVisible(false);

    dz_joker_winBox = ui::theme::add(root, QStringLiteral("dz_joker_winBox"), kWinBox, winBoxPainter(), kWinBoxLooks);
    dz_joker_coin_fly_anim =
        ui::theme::add(root, QStringLiteral("dz_joker_coin_fly_anim"), kCoinFly, coinFlyPainter(), kCoinFlyLooks);
    dz_joker_coin_fly_anim->setVisible(false);
    dz_joker_current_anim =
        ui::theme::add(root, QStringLiteral("dz_joker_current_anim"), kCurrent, currentPainter(), kCurrentLooks);
    dz_joker_current_anim->setVisible(false);
    // These pieces lie above the wheel's elements, which get no z value here, and below the popup
    // at 500. Of the three, only the win box starts visible.
    for (scene::Element *e : {dz_joker_winBox, dz_joker_coin_fly_anim, dz_joker_current_anim})
        e->setZValue(40);

    dz_joker_popup = ui::theme::add(root, QStringLiteral("dz_joker_popup"), kPopup, ui::theme::winPopupPainter(),
                                    ui::theme::kWinPopupLooks);
    dz_joker_popup->setZValue(500);
    win_txt = ui::theme::label(dz_joker_popup, QStringLiteral("win_txt"),
                               QRectF(0, kPopup.height() * 0.42, kPopup.width(), kPopup.height() * 0.3), QString(), 48,
                               ui::theme::kGold.lighter(125), true, Qt::AlignCenter);
    dz_joker_popup->setVisible(false);

    // Each element that runs through an animation is listed by hand, so a new one has to be added
    // here too. The centre result and its bonus also have several looks but are not in the list.
    for (scene::Element *e : {dz_joker_bonus_anim, dz_joker_wheel_pointer, dz_joker_winBox, dz_joker_glow_rotation_mc,
                              dz_joker_coin_fly_anim, dz_joker_current_anim, dz_joker_popup})
        e->setKeepsLookPictures(true);
}

// The new painter replaces the card's own, so it must also draw the ordinary looks. It passes them
// to the same cell picture, and look 3, which has no picture of its own, is drawn as look 2.
void WheelScene::addWinnerLooks(scene::Element &card, const QString &face)
{
    card.setPainter([cell = ui::theme::singleCardPainter(face)](QPainter &p, const QRectF &r, int look) {
        if (look < kWinnerFirstLook) {
            cell(p, r, std::min(look, 2));
            return;
        }
        // The winner: the face under a green and gold halo that brightens to the last look.
        const double k = double(look - kWinnerFirstLook + 1) / (kWinnerLooks - kWinnerFirstLook + 1);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF face = ui::theme::singleFaceRect(r);
        QRadialGradient halo(face.center(), std::max(face.width(), face.height()) * 0.75);
        halo.setColorAt(0.55, ui::theme::withAlpha(ui::theme::kEmerald.lighter(130), int(230 * k)));
        halo.setColorAt(1, ui::theme::withAlpha(ui::theme::kGold, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        // The halo has to come before the face, or it would tint the card. It extends 3 beyond the
        // face on each side, and the rim is drawn last, on top of both.
        p.drawRoundedRect(face.adjusted(-3, -3, 3, 3), 6, 6);
        cell(p, r, 1);
        p.setPen(QPen(ui::theme::withAlpha(ui::theme::kGold, 120 + int(135 * k)), 2 + 2 * k));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(face.adjusted(1, 1, -1, -1), 5, 5);
    });
    card.setLookCount(kWinnerLooks);
}

} // namespace games::twelve::dz
