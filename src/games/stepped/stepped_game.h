#pragma once

#include "draw/draw_request.h"
#include "games/stake_board.h"
#include "games/stepped/stepped_spin_driver.h"
#include "games/timed_game.h"

namespace games::stepped {

// The base of the stepped-wheel games: the draw request, the spin driver, the wait flag and the
// draw period's hooks that every one of them wires the same way.
class SteppedGame : public TimedGame {
public:
    // The draw request with its in-flight mark, its attempts and its "wait" delay (tripple_draw,
    // with trippleWinCalled and access_tripple_win_value_count; access_double_win_value_count;
    // access_card120_win_value_count and card120_win_wait).
    draw::DrawRequest &drawRequest() { return drawRequest_; }
    const SpinDriver &spinDriver() const { return spin_; }

    // The draw clock's tick and period end (tripple_chance_timer_fn and
    // tripple_chance_timercomplete_fn, double_chance_timer_fn and double_chance_timercomplete_fn,
    // card120_timer_fn and card120_timercomplete_fn).
    void timerTick() { drawClock_.tick(); }
    void timerComplete() { drawClock_.periodEnd(); }

    // A draw period ended before its result came (tripple_game_rotation_wait,
    // double_game_rotation_wait, card120_game_rotation_wait).
    bool rotationWait = false;

protected:
    SteppedGame(context::GameContext &client, context::GameIdentity identity, int period);

    // The game's board, whose pending take holds the spin back.
    virtual const games::StakeBoard &stakeBoard() const = 0;

    // How a game's draw request differs.
    struct RequestRules {
        bool holdDuringSpin;    // a result that lands during a spin waits for spinEnded()
        bool heldByPendingTake; // no draw request while a take is pending
    };
    // Configures the clock and the draw request with the game's own hooks and what every stepped
    // game adds: the draw request at the draw milestone, the round's result and spin, the pending
    // take of the board, and the clock's close for the request.
    void wireDraw(const draw::DrawParams &params, draw::DrawHooks hooks, draw::DrawRequest::Hooks request,
                  RequestRules rules);

    draw::DrawRequest drawRequest_;
    SpinDriver spin_;
};

} // namespace games::stepped
