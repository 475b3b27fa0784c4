#pragma once

#include "ui/history_strip.h"

namespace scene {
class Element;
class TextField;
} // namespace scene

namespace games::stepped {

// The elements of screen 5 around the board: the two digit wheels with their frame, pointer,
// centre badge, markers and spin animation, the countdown slider, the notification clip, the
// draw read-outs, the small close control and the history strip of ten rows. Built once.
struct RdScene {
    static constexpr int kSliderLooks = 120;
    static constexpr int kNotificationLooks = 55;
    static constexpr int kSpinAnimLooks = 12;
    static constexpr int kCentreLooks = 99; // the bonus multipliers 1 (none) to 99
    static constexpr int kHistoryRows = 10;

    // The columns of a history row, left to right: the draw time, bahar (tens), andar (units),
    // the two-digit result and the bonus.
    enum HistoryColumn { Time, Bahar, Andar, Double, Bonus };

    void build(scene::Element &root);

    scene::Element *wheelFrame = nullptr;
    scene::Element *double_wheel1 = nullptr; // tens
    scene::Element *double_wheel2 = nullptr; // units
    scene::Element *doubleCenter = nullptr;
    scene::TextField *winTxt = nullptr;
    scene::Element *doubleMid = nullptr; // the tens marker
    scene::TextField *midTxt = nullptr;
    scene::Element *doubleBottom = nullptr; // the units marker
    scene::TextField *bottomTxt = nullptr;
    scene::Element *wheel_arrow1 = nullptr;
    scene::Element *doubleSpinAnim = nullptr;
    scene::Element *timslid = nullptr;
    scene::Element *doubleChanceNotification = nullptr;
    scene::TextField *double_info_txt = nullptr;
    scene::TextField *double_unique_id_txt = nullptr;
    scene::TextField *double_nextDraw_time1 = nullptr;
    scene::Element *close_double_small = nullptr;
    ui::HistoryStrip history;
};

} // namespace games::stepped
