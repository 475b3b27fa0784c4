#pragma once

#include "games/twelve/dz_stakes.h"
#include "ui/card_painters.h"

#include <QEasingCurve>
#include <QString>

#include <array>

namespace scene {
class Element;
class TextField;
} // namespace scene
namespace ui::theme {
struct WheelFace;
}

// The 12-card game's double wheel: the rest angles of its positions, where a spin sends each
// wheel, the card lookups, and the elements of the wheels, the centre result and the win pieces.
namespace games::twelve::dz {

// dz_joker_lastPosArray: the angle both wheels rest at with position i under the pointer.
inline constexpr std::array<double, kCards> dz_joker_lastPosArray{90,  -150, -32, 180, -60, 60,
                                                                  -90, 31,   150, 0,   120, -120};

// The spin: the outer wheel eases onto its target in 6 s, the inner one in 10 s, both on this
// one curve; the end of the inner wheel's tween is the landing.
inline constexpr int kOuterSpinMs = 6000;
inline constexpr int kInnerSpinMs = 10000;
inline constexpr QEasingCurve::Type kWheelEasing = QEasingCurve::OutCubic;
inline constexpr int kWheelSoundLoops = 20;

// The target of a wheel's tween for a drawn rest angle (flag: the inner wheel). Both are the
// angle plus whole turns: the outer ends below zero, the inner above, so the two turn apart.
double dz_joker_getRotationChange(double angle, bool flag = false);

// The face of both rings: each card's sector placed by its rest angle.
const ui::theme::WheelFace &wheelFace();

// The elements of the double wheel and of the result and win animations on screen 8. Built once.
struct WheelScene {
    static constexpr int kPointerLooks = 5;    // 1..4 the landing's flash, 5 at rest
    static constexpr int kBonusLooks = 10;     // the bonus multipliers 1 (none) to 10
    static constexpr int kWinBoxLooks = 8;     // 1 at rest, 2.. lit
    static constexpr int kGlowLooks = 12;      // turning rays
    static constexpr int kCoinFlyLooks = 18;   // coins rising from the wheel
    static constexpr int kCurrentLooks = 10;   // 1 at rest, 2.. the pulsing win badge
    static constexpr int kWinnerFirstLook = 4; // a card cell's winner look starts here
    static constexpr int kWinnerLooks = 12;    // the card cell's last look

    void build(scene::Element &root);
    // The card cells of the board take the winner looks after their own two.
    static void addWinnerLooks(scene::Element &card, const QString &face);

    scene::Element *dz_joker_outerWheel = nullptr;
    scene::Element *dz_joker_innerWheel = nullptr;
    scene::Element *dz_joker_wheel_pointer = nullptr;
    scene::Element *dz_joker_bonus_anim = nullptr;
    scene::Element *dz_joker_center_result = nullptr;
    scene::Element *bonus = nullptr; // the centre result's bonus
    scene::Element *dz_joker_winBox = nullptr;
    scene::Element *dz_joker_glow_rotation_mc = nullptr;
    scene::Element *dz_joker_coin_fly_anim = nullptr;
    scene::Element *dz_joker_current_anim = nullptr;
    scene::Element *dz_joker_popup = nullptr;
    scene::TextField *win_txt = nullptr;
};

} // namespace games::twelve::dz
