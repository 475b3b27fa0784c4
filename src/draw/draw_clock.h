#pragma once

#include "platform/clock.h"

namespace draw {

// A game's draw-period countdown: a timer of one-second ticks whose repeat count is the number
// of seconds it was started with, and its seconds. The timer is replaced at every restart, never
// reused: the running one is stopped and unhooked first, and the game's tick and period-end
// handlers are hooked to the new one. Before the first start it is an idle placeholder (1 ms,
// repeated once, never started).
class DrawClock {
public:
    static constexpr int kTickMs = 1000;

    DrawClock(platform::Clock &clock, int period);
    DrawClock(const DrawClock &) = delete;
    DrawClock &operator=(const DrawClock &) = delete;
    ~DrawClock();

    // Seconds the running timer was started with.
    int time_left = 0;
    // Seconds left in the draw period: time_left minus the ticks counted so far.
    int time_remaining = 0;

    // The draw period P in seconds.
    int period() const { return period_; }

    // The game's handlers, hooked to every timer that a start puts in place.
    void setHandlers(platform::Callback onTick, platform::Callback onEnd);

    // The start-up state: the idle placeholder in place of the running timer, both seconds 0.
    void idle();
    // Both seconds := `seconds` and a new timer of that many ticks in place of the running one.
    // With no second left (seconds <= 0, both then 0) the period is over: its end runs at once.
    void startPeriod(int seconds);
    // The first step of a tick: time_remaining := time_left minus the ticks counted.
    void count();
    // The last step of a period end: time_left := P and a new timer of P ticks. time_remaining
    // stays as the last tick left it until the new timer's first tick.
    void nextPeriod();
    // Stops the running timer and unhooks its handlers; it is not replaced.
    void stop();

    int counted() const { return timer_->currentCount(); }
    bool running() const { return timer_->running(); }
    const platform::Timer &timer() const { return *timer_; }

private:
    void replace(int ticks);

    platform::Clock &clock_;
    int period_;
    platform::Callback onTick_;
    platform::Callback onEnd_;
    platform::TimerPtr timer_;
};

} // namespace draw
