#pragma once

#include "context/game_identity.h"
#include "platform/clock.h"

#include <QColor>
#include <QString>

#include <climits>
#include <functional>
#include <optional>
#include <vector>

namespace context {
class GameContext;
}

namespace draw {

// One game's values for its draw periods. The defaults are the common ones; a game sets its
// period and whatever differs.
struct DrawParams {
    int period = 60;                // P, in seconds
    int resyncSecond = 30;          // api/time is asked on the tick that leaves this many seconds
    int driftCloses = 10;           // the server this many seconds or more behind the local clock closes the game
    int lockSecond = 11;            // the bet lock
    double leastSentAtLock = 1;     // the least stake total the lock sends
    int drawSecond = 5;             // the draw request
    int attempts = 5;               // draw requests per chain, counted down by transport failures only
    int waitDelayMs = 1000;         // the one-shot delay after a "wait" reply
    bool drawInFlightMarked = true; // no second draw request while one is out
    int openAbove = 11;             // the board opens only with more seconds left than this
    int lastSecondsBelow = 10;      // the last-seconds hook runs on every tick below this
    // A resync reply's seconds beyond the period make it unreadable (else up to twice the period).
    bool resyncWithinPeriod = false;

    // The countdown shows on ticks with fewer than P seconds left, and only while the wait flag is
    // clear unless displayWhileWaiting.
    bool displayWhileWaiting = false;
    // The seconds left stand still while the wait flag is set, and no milestone fires.
    bool freezeWhileWaiting = false;
    // A period end without the result sets the wait flag also while a take is pending.
    bool waitFlagWithPendingTake = false;

    // The countdown's colour: the first entry whose `below` exceeds the seconds left; none (the
    // colour stays) when no entry does.
    struct Colour {
        int below;
        QColor colour;
    };
    std::vector<Colour> colours;
    // The blink plays on every tick with blinkTo..blinkFrom seconds left; blinkFrom 0: no blink.
    int blinkFrom = 0;
    int blinkTo = 0;

    std::optional<QColor> colourAt(int seconds) const;
    bool blinksAt(int seconds) const { return blinkFrom > 0 && seconds >= blinkTo && seconds <= blinkFrom; }
};

// A milestone of a game's own: an action on the tick that leaves `second` seconds.
struct Milestone {
    int second;
    std::function<void()> action;
};

// What a game does at the points of its draw period. Every hook is optional.
struct DrawHooks {
    // The countdown, with the colour the parameters give for these seconds.
    std::function<void(int seconds, std::optional<QColor> colour)> display;
    std::function<void(int seconds)> lastSecond; // each tick below lastSecondsBelow
    std::function<void()> blink;                 // each tick in the blink range
    std::function<void()> lock;                  // the lock's actions, the bet among them
    std::function<void()> drawMilestone;         // the draw request of the period
    // A result still held from an earlier period (kept through a pending take) is forgotten at
    // the draw milestone, unless a spin shows it, so the next period end cannot spin it. A period
    // end during a spin is one without its result.
    std::function<bool()> spinning;
    std::function<void()> forgetResult;
    std::vector<Milestone> milestones;

    // The period end.
    std::function<bool()> resultIn;
    std::function<bool()> pendingTake;
    std::function<void()> startSpin;

    // The close to the lobby (an unreadable resync reply, a drift that closes).
    std::function<void()> close;
};

// A game's draw-period countdown: a timer of one-second ticks whose repeat count is the number
// of seconds it was started with, its seconds, its milestones, its period end and its resync
// with the server. The timer is replaced at every restart, never reused: the running one is
// stopped and unhooked first, and the game's tick and period-end handlers are hooked to the new
// one. Before the first start it is an idle placeholder (1 ms, repeated once, never started).
//
// The low-level steps (startPeriod, count, nextPeriod, stop) work without configure(); tick(),
// periodEnd() and the resync need the game, its parameters and hooks.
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

    // The game whose period this is, its values, its hooks and its wait flag. params.period
    // replaces the constructor's period.
    void configure(context::GameContext &client, const context::GameIdentity &game, DrawParams params, DrawHooks hooks,
                   bool &waitFlag);
    const DrawParams &params() const { return params_; }
    DrawHooks &hooks() { return hooks_; }

    // The draw period P in seconds.
    int period() const { return params_.period; }

    // The game's handlers, hooked to every timer that a start puts in place.
    void setHandlers(platform::Callback onTick, platform::Callback onEnd);

    // The start-up state: the idle placeholder in place of the running timer, both seconds 0.
    void idle();
    // Both seconds := `seconds` and a new timer of that many ticks in place of the running one.
    // With no second left (seconds <= 0, both then 0) the period is over: its end runs at once,
    // and that end starts a full period.
    void startPeriod(int seconds);
    // The first step of a tick: time_remaining := time_left minus the ticks counted.
    void count();
    // The last step of a period end: time_left := P and a new timer of P ticks. The seconds left
    // read the full period until the first tick (frozen clocks keep theirs while waiting).
    void nextPeriod();
    // Stops the running timer and unhooks its handlers; it is not replaced.
    void stop();

    // A whole tick: the seconds left on every screen; on the game's screen the countdown, the
    // last seconds, the blink and the milestones (resync, lock, draw request, the game's own).
    // At the draw-request milestone the wait flag of the period before is cleared first: a late
    // result of that period is not spun in this one.
    void tick();
    // A whole period end, on any screen: without a pending take the spin when the result is in
    // (only while the game's screen shows), else the wait flag; then the next period. An end
    // during a spin counts as one without the result: the spin shows an earlier period's.
    void periodEnd();

    // The resync request, api/time with game_id; its transport failures change nothing.
    void resync();
    // Its reply, acted on only while the game's screen shows and its period runs (a reply that
    // comes after the period it was asked in has ended is dropped). With S the server's seconds
    // left: a local clock at or above S restarts at S, running at once the lock and the draw
    // request if it jumps past them; a server 10 s or more behind closes the game; an unreadable
    // reply closes.
    void resynced(unsigned period, const QString &text);
    // The number of the running period: a start and every period end begin a new one; a resync
    // that restarts the clock does not.
    unsigned periodNumber() const { return periodNumber_; }

    int counted() const { return timer_->currentCount(); }
    bool running() const { return timer_->running(); }
    const platform::Timer &timer() const { return *timer_; }

private:
    void replace(int ticks);
    void restartAt(int seconds);
    bool showing() const;
    bool waiting() const { return waitFlag_ && *waitFlag_; }
    void close();

    platform::Clock &clock_;
    context::GameContext *client_ = nullptr;
    context::GameIdentity game_;
    void reachDrawSecond();

    bool *waitFlag_ = nullptr;
    DrawParams params_;
    DrawHooks hooks_;
    platform::Callback onTick_;
    platform::Callback onEnd_;
    platform::TimerPtr timer_;
    unsigned periodNumber_ = 0;
};

} // namespace draw
