#pragma once

#include "games/videzurovi/vz_rules.h"

#include <QColor>
#include <QString>

#include <array>

namespace scene {
class Element;
class TextField;
} // namespace scene

namespace games {
class GameScreen;
}

namespace games::videzurovi {

// The elements of one wheel: the turning wheel, its outer ring with the pointer, the centre cap with the bonus text,
// the blinking highlight and the five history fields.
struct WheelElements {
    scene::Element *spin = nullptr;       // spin, d_spin, t_spin, q_spin
    scene::Element *outerring2 = nullptr; // outerring2, d_outerring2, ...
    scene::Element *center_gold = nullptr;
    scene::TextField *bonus = nullptr;
    scene::Element *flash = nullptr;
    std::array<scene::TextField *, 5> win_pos{};
    // The hit areas of the wheel's ten digits and their amount fields.
    std::array<scene::Element *, kDigits> hits{};
    std::array<scene::TextField *, kDigits> amounts{};
};

// A board control with its grey cover.
struct Control {
    scene::Element *button = nullptr;
    scene::Element *greyout = nullptr;

    // Takes or refuses the pointer; a refusing control shows its dimmed picture.
    void accept(bool yes);
};

// Screen 10: the frame, the four wheels with their history fields, the board of 40 positions, the seven coins, the
// controls and the win panel, drawn in the theme.
struct VzScene {
    static constexpr std::array<int, 7> kCoins{2, 5, 10, 50, 100, 500, 1000};

    // The prefix of a wheel's hit areas ("hit_", "d_hit_", ...) and of its other elements ("s_", "d_", ...); the single
    // wheel's wheel and ring carry none.
    static QString hitType(int wheel);
    static QString prefix(int wheel);
    static QColor accent(int wheel);

    void build(scene::Element &root, games::GameScreen &frame);

    std::array<WheelElements, kWheels> wheels;
    std::array<scene::Element *, kCoins.size()> coins{};
    scene::Element *bet_circle = nullptr;
    Control bet, clear, doubleUp, repeat,
        take; // bet_btn, clear_btn, double_btn, repeat_btn, take_btn_4chance
    scene::TextField *play_amount = nullptr;
    scene::TextField *win_amount = nullptr;
    scene::Element *youwon = nullptr;
    scene::TextField *youwonText = nullptr;
    scene::Element *infoButton = nullptr; // videZurovi_info_btn
};

} // namespace games::videzurovi
