#pragma once

#include <array>

namespace scene {
class Element;
class TextField;
} // namespace scene

namespace games::stepped::c120 {

// The elements of screen 6 around the board: the header, the countdown, the two wheels with
// their frame, pointer, centre badge, markers and animations, the win pop-up, the take and
// info controls and the history tiles. Built once.
struct Scene {
    static constexpr int kBonusLooks = 10; // the bonus multipliers 1 (none) to 10
    static constexpr int kHistoryRows = 10;
    static constexpr int kHistoryLooks = 11; // one per andar code, then a tile without a code

    void build(scene::Element &root);

    // Header and clock.
    scene::TextField *player_txt = nullptr;
    scene::TextField *card120_unique_id_txt = nullptr;
    scene::TextField *card120_DrawTime_txt = nullptr;
    scene::TextField *card120_balance_txt = nullptr;
    scene::TextField *card120_time_txt = nullptr;
    scene::Element *close_ace = nullptr;

    // Wheels.
    scene::Element *wheelFrame = nullptr;
    scene::Element *wheel1_120 = nullptr; // bahar card
    scene::Element *wheel2_120 = nullptr; // andar code
    scene::Element *wheel_arrow1 = nullptr;
    scene::Element *doubleMid = nullptr; // the bahar marker
    scene::TextField *midTxt = nullptr;
    scene::Element *doubleBottom = nullptr; // the andar marker
    scene::TextField *bottomTxt = nullptr;
    scene::Element *card120_Center = nullptr;
    scene::TextField *winText = nullptr;
    scene::Element *bonus = nullptr;
    scene::Element *card120_bonus_anim = nullptr;
    std::array<scene::Element *, 4> bonus_animations{};

    // Win, take, info.
    scene::Element *card120_win_popup = nullptr;
    scene::TextField *win_txt = nullptr;
    scene::Element *take_120 = nullptr;
    scene::Element *card120_info_btn = nullptr;

    // History tiles card120_his0 .. card120_his9 with their texts.
    struct HistoryRow {
        scene::Element *row = nullptr;
        scene::TextField *txt_time = nullptr;
        scene::TextField *series = nullptr;
    };
    std::array<HistoryRow, kHistoryRows> history{};
};

} // namespace games::stepped::c120
