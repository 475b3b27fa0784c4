#pragma once

#include "draw/draw_clock.h"
#include "draw/draw_request.h"
#include "draw/round.h"
#include "games/game.h"
#include "games/game_screen.h"
#include "games/stake_board.h"

namespace games {

// A game whose draws run on a DrawClock: its screen frame, the tick's countdown, the draw request
// and its wait flag, the draw period's shared hooks, the take, the leave step and the close to the
// lobby, shared by the six timed games.
class TimedGame : public Game {
public:
    void leave() override;
    // The lobby's set-up ends a wait for a draw's result; the next visit starts afresh.
    void lobbyShown() override { rotationWait = false; }

    // The draw clock: tripple_chance_timer, double_chance_timer, card120_timer, zd_timer,
    // ziruv_timer, dz_joker_timer, with their seconds (*_time_left, *_time_remaining).
    draw::DrawClock &drawClock() { return drawClock_; }
    const draw::DrawClock &drawClock() const { return drawClock_; }

    // The draw round: its result in (tripple_win_recieved, double_win_recieved,
    // card120_win_recieved) and its spin (tripple_rotation, double_rotation, card120_rotation).
    draw::Round round;

    // The draw request with its in-flight mark, its attempts and its "wait" delay (tripple_draw,
    // with trippleWinCalled and access_tripple_win_value_count; access_double_win_value_count;
    // access_card120_win_value_count and card120_win_wait; the zodiac, Ziruv and 12-card requests).
    draw::DrawRequest &drawRequest() { return drawRequest_; }

    // A draw period ended before its result came (tripple_game_rotation_wait,
    // double_game_rotation_wait, card120_game_rotation_wait, zd_rotation_wait,
    // dz_dz_joker_rotation_wait).
    bool rotationWait = false;

protected:
    TimedGame(context::GameContext &client, context::GameIdentity identity, int period);

    // The game's board, whose pending take holds the draw back.
    virtual const games::StakeBoard &stakeBoard() const = 0;

    // How a game's draw request differs.
    struct RequestRules {
        bool holdDuringSpin;    // a result that lands during a spin waits for spinEnded()
        bool heldByPendingTake; // no draw request while a take is pending
    };
    // Configures the clock and the draw request with the game's own hooks and what every timed
    // game adds: the draw request at the draw milestone, the round's result and spin, the pending
    // take of the board, and the clock's close for the request.
    void wireDraw(const draw::DrawParams &params, draw::DrawHooks hooks, draw::DrawRequest::Hooks request,
                  RequestRules rules);
    // A result in after its period ended: the wait ends; true when the spin starts now, as the
    // period end would have started it (an untaken win holds it).
    bool endRotationWait();

    // Posts the take (api/take). Status true goes to takeReplied (false back: the reply is
    // unreadable and the game closes), status false to takeRefused with the server's msg, another
    // status to takeOtherStatus; an unreadable reply or a failure on the game's screen runs
    // closeGame.
    void postTake();
    virtual bool takeReplied(net::ApiReply &reply) = 0;
    virtual void takeRefused(const QString &msg) = 0;
    virtual void takeOtherStatus() { }
    // The game's own close to the lobby.
    virtual void closeGame() = 0;

    // The tick's first step, on every screen: the seconds left; the countdown text follows
    // while the game's screen shows.
    void countDown();
    // The game's countdown text of the seconds left.
    virtual void showCountdown() = 0;
    // The frame's texts at the set-up, the countdown included; the close control runs `close`.
    void showFrame(const QString &player, const QString &drawNumber, const QString &drawTime,
                   std::function<void()> close);
    // The draw clock's hooks that read and drop the round's result.
    void wireRound(draw::DrawHooks &hooks);
    // The close: shows the lobby, whose move runs the leave step.
    void closeToLobby();

    draw::DrawClock drawClock_;
    draw::DrawRequest drawRequest_;
    games::GameScreen screen_;
};

} // namespace games
