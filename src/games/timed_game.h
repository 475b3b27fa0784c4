#pragma once

#include "draw/draw_clock.h"
#include "draw/round.h"
#include "games/game.h"
#include "games/game_screen.h"

namespace games {

// A game whose draws run on a DrawClock: its screen frame, the tick's countdown, the leave step
// and the close to the lobby, shared by the six timed games.
class TimedGame : public Game {
public:
    void leave() override;

    // The draw clock: tripple_chance_timer, double_chance_timer, card120_timer, zd_timer,
    // ziruv_timer, dz_joker_timer, with their seconds (*_time_left, *_time_remaining).
    draw::DrawClock &drawClock() { return drawClock_; }
    const draw::DrawClock &drawClock() const { return drawClock_; }

    // The draw round: its result in (tripple_win_recieved, double_win_recieved,
    // card120_win_recieved) and its spin (tripple_rotation, double_rotation, card120_rotation).
    draw::Round round;

protected:
    TimedGame(context::GameContext &client, context::GameIdentity identity, int period);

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
    games::GameScreen screen_;
};

} // namespace games
