#pragma once

#include "games/game_screen.h"
#include "scene/element.h"

#include <array>

// Screen 15's elements, built once: the frame, the sky with the plane, curve, axes, glow and
// rotating rays, the message element, the history panel, the coins, the stake box, clear, the
// bet / cash-out button, the info button, the connect animation and the network-error message.
namespace games::crash {

struct CrashScene {
    static constexpr int kHistorySlots = 19;
    static constexpr int kMessageLooks = 7;
    static constexpr int kGraphLooks = 120; // the curve drawn up to look / kGraphLooks
    static constexpr int kAxisLooks = 24;   // the axes' ticks scrolled by one look per step
    static constexpr int kPlaneLooks = 4;   // the flame behind the plane flickering
    static constexpr int kSpinnerLooks = 12;
    static constexpr qreal kSkyWidth = 956;
    static constexpr qreal kSkyHeight = 540;

    void build(scene::Element &root, const QString &title);

    // The plane's place on the curve for a curve look.
    QPointF planeAt(int graphLook) const;

    games::GameScreen frame; // txt_user_id, txt_hand_id, av_time_txt, txt_balance, av_close_btn

    scene::Element *sky = nullptr;
    scene::Element *av_rotating_bg = nullptr;
    scene::Element *av_glow = nullptr;
    scene::Element *vert_hor_graph = nullptr;
    scene::Element *vert = nullptr;
    scene::Element *hori = nullptr;
    scene::Element *zurerud_mc = nullptr;
    scene::Element *graph = nullptr;
    scene::Element *plane = nullptr;
    scene::Element *body = nullptr;
    scene::Element *inside = nullptr;
    scene::TextField *av_distance_txt = nullptr;
    scene::Element *av_flew_away = nullptr;
    scene::Element *av_msg = nullptr;
    scene::TextField *msg_txt = nullptr;
    scene::Element *av_connect_anim = nullptr;

    scene::Element *av_history_panel = nullptr;
    std::array<scene::TextField *, kHistorySlots> res{}; // res_0 .. res_18

    std::array<scene::Element *, 5> av_coin_array{}; // av_coin20 .. av_coin1000
    scene::Element *av_bet_coin = nullptr;
    scene::Element *plus = nullptr;
    scene::Element *minus = nullptr;
    scene::TextField *txt_bet = nullptr;
    scene::Element *av_btn_clear = nullptr;
    scene::Element *av_btn_bet_take = nullptr;
    scene::TextField *winner_txt = nullptr;
    scene::Element *av_info_btn = nullptr;
    scene::Element *msg_network_error = nullptr;

private:
    void cacheStillPictures(scene::Element &root);
};

} // namespace games::crash
