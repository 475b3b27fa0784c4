#pragma once

#include "games/stepped/stepped_spin_driver.h"
#include "games/timed_game.h"

namespace games::stepped {

// The base of the stepped-wheel games: the spin driver and the draw clock's handlers.
class SteppedGame : public TimedGame {
public:
    const SpinDriver &spinDriver() const { return spin_; }

    // The draw clock's tick and period end (tripple_chance_timer_fn and
    // tripple_chance_timercomplete_fn, double_chance_timer_fn and double_chance_timercomplete_fn,
    // card120_timer_fn and card120_timercomplete_fn).
    void timerTick() { drawClock_.tick(); }
    void timerComplete() { drawClock_.periodEnd(); }

protected:
    SteppedGame(context::GameContext &client, context::GameIdentity identity, int period);

    SpinDriver spin_;
};

} // namespace games::stepped
