#pragma once

#include "ui/step_clip.h"
#include "ui/history_strip.h"

#include <array>
#include <memory>

namespace platform {
class Clock;
}
namespace scene {
class Element;
class TextField;
} // namespace scene

namespace games::stepped {

// The elements of screen 4 around the board: the three digit wheels in their frame with the
// pointer, the markers of the drawn digits, the centre piece, the inner wheel that turns during a
// spin, the glow of a landed result, the result and draw read-outs, the animation of three equal
// digits, the countdown's blink and the history strip. Built once, into the left of the table.
struct ZzWheels {
    static constexpr int kCentreLooks = 99;  // the bonus multipliers 1 (none) to 99
    static constexpr int kInnerLooks = 24;   // one turn of the inner wheel
    static constexpr int kBlinkLooks = 30;   // one second of the countdown's blink
    static constexpr int kSpecialLooks = 36; // one cycle of each part of the special animation
    static constexpr int kHistoryRows = 6;
    // The columns of a history row.
    enum HistoryColumn { Time, Single, Double, Triple, Bonus };

    void build(scene::Element &root, platform::Clock &clock);

    // Wheels 1 to 3: hundreds, tens, units.
    std::array<scene::Element *, 3> wheels{};
    scene::Element *frame = nullptr;
    // The markers blue_top, blue_mid, blue_bottom and their texts blue_triple, blue_double,
    // blue_single: hundreds, tens, units.
    std::array<scene::Element *, 3> markers{};
    std::array<scene::TextField *, 3> markerTexts{};
    scene::Element *inner_rotating_wheel = nullptr;
    scene::Element *winGlow = nullptr;
    scene::Element *tripleCenter = nullptr;
    scene::TextField *main_txt = nullptr;
    scene::TextField *unique_id_txt = nullptr;
    scene::TextField *nextDraw_time1 = nullptr;
    scene::Element *special_win_animation = nullptr;
    scene::Element *sp1 = nullptr;
    scene::Element *sp2 = nullptr;
    scene::Element *time_blink = nullptr;
    ui::HistoryStrip history;

    std::unique_ptr<ui::StepClip> innerClip, sp1Clip, sp2Clip, blinkClip;
};

} // namespace games::stepped
