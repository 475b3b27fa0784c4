/*
 * Counts a draw period down on a replaceable timer, fires hooks at set seconds and corrects itself
 * against the server's time. A tick updates the seconds and then runs what is due; a period end
 * chooses between spin and wait flag and starts the next period. The period number ties a resync
 * reply to the period it was asked in. Handlers must be set before a start, because they are
 * hooked when the new timer is made.
 */
#include "draw/draw_clock.h"

#include "context/game_context.h"
#include "net/reply_values.h"

namespace draw {

// The entries must rise by `below`: with 10 before 20, 5 seconds gets the first colour; in reverse
// order the 20 entry would hide the other.
std::optional<QColor> DrawParams::colourAt(int seconds) const
{
    for (const Colour &c : colours) {
        if (seconds < c.below)
            return c.colour;
    }
    return std::nullopt;
}

DrawClock::DrawClock(platform::Clock &clock, int period) : clock_(clock)
{
    params_.period = period;
    // Puts a timer in place at once, so that stop(), counted() and running() have one to use
    // before any start.
    idle();
}

DrawClock::~DrawClock()
{
    platform::retire(timer_);
}

// client and waitFlag are kept by address and must outlive their use here; game, params and hooks
// are stored in the clock itself.
void DrawClock::configure(context::GameContext &client, const context::GameIdentity &game, DrawParams params,
                          DrawHooks hooks, bool &waitFlag)
{
    client_ = &client;
    game_ = game;
    params_ = std::move(params);
    hooks_ = std::move(hooks);
    waitFlag_ = &waitFlag;
}

void DrawClock::setHandlers(platform::Callback onTick, platform::Callback onEnd)
{
    onTick_ = std::move(onTick);
    onEnd_ = std::move(onEnd);
}

void DrawClock::idle()
{
    platform::retire(timer_);
    timer_ = clock_.makeTimer(1, 1);
    time_left = 0;
    time_remaining = 0;
}

void DrawClock::replace(int ticks)
{
    platform::retire(timer_);
    timer_ = clock_.makeTimer(kTickMs, ticks);
    timer_->setOnTick(onTick_);
    timer_->setOnComplete(onEnd_);
    timer_->start();
}

void DrawClock::startPeriod(int seconds)
{
    // The new number makes a resync reply from the period before be dropped; restartAt leaves the
    // number alone, as a correction stays within its period.
    ++periodNumber_;
    restartAt(seconds);
}

void DrawClock::restartAt(int seconds)
{
    if (seconds > 0) {
        time_left = seconds;
        time_remaining = seconds;
        replace(seconds);
        return;
    }
    // A repeat count of 0 would never end and a negative one means nothing: the period is over.
    idle();
    if (onEnd_)
        onEnd_();
}

void DrawClock::count()
{
    // Started with 60 and 12 ticks counted, 48 seconds are left.
    time_remaining = time_left - timer_->currentCount();
}

void DrawClock::nextPeriod()
{
    ++periodNumber_;
    time_left = params_.period;
    // Only the shown seconds stay frozen: the new timer runs on, so once the flag clears the next
    // count jumps to the true value.
    if (!(params_.freezeWhileWaiting && waiting()))
        time_remaining = params_.period;
    replace(params_.period);
}

void DrawClock::stop()
{
    timer_->stop();
    timer_->unhook();
}

bool DrawClock::showing() const
{
    return client_ && client_->showing(game_.screen);
}

void DrawClock::close()
{
    if (hooks_.close)
        hooks_.close();
}

void DrawClock::tick()
{
    const bool frozen = params_.freezeWhileWaiting && waiting();
    // Counted before the screen test, so the clock keeps time while another screen shows.
    if (!frozen)
        count();
    if (!showing())
        return;
    // A copy, so that every test of this tick uses the same second even if a hook changes
    // time_remaining.
    const int s = time_remaining;
    if ((params_.displayWhileWaiting || !waiting()) && s < params_.period && hooks_.display)
        hooks_.display(s, params_.colourAt(s));
    if (s < params_.lastSecondsBelow && hooks_.lastSecond)
        hooks_.lastSecond(s);
    if (params_.blinksAt(s) && hooks_.blink)
        hooks_.blink();
    // Frozen seconds do not change, so a milestone at that second would otherwise fire again on
    // every tick.
    if (frozen)
        return;
    for (const Milestone &m : hooks_.milestones) {
        if (s == m.second && m.action)
            m.action();
    }
    if (s == params_.resyncSecond)
        resync();
    if (s == params_.lockSecond && hooks_.lock)
        hooks_.lock();
    if (s == params_.drawSecond)
        reachDrawSecond();
}

void DrawClock::reachDrawSecond()
{
    // The wait flag and a held result cover only the period that has ended.
    if (waitFlag_)
        *waitFlag_ = false;
    if (hooks_.forgetResult && !(hooks_.spinning && hooks_.spinning()))
        hooks_.forgetResult();
    if (hooks_.drawMilestone)
        hooks_.drawMilestone();
}

void DrawClock::periodEnd()
{
    const bool take = hooks_.pendingTake && hooks_.pendingTake();
    // While a spin runs the result in is that spin's: this period's has not been shown.
    const bool spin = hooks_.spinning && hooks_.spinning();
    const bool in = !spin && hooks_.resultIn && hooks_.resultIn();
    // A result that is in while a take is pending matches neither branch: it stays held and no
    // wait flag is set. A result in on a hidden screen neither spins nor sets the flag.
    if (!take && in) {
        if (showing() && hooks_.startSpin)
            hooks_.startSpin();
    } else if (!in && (!take || params_.waitFlagWithPendingTake)) {
        if (waitFlag_)
            *waitFlag_ = true;
    }
    nextPeriod();
}

void DrawClock::resync()
{
    if (!client_)
        return;
    net::Handlers handlers;
    // The period number is captured by value, as it stood when the request was made.
    handlers.onReply = [this, period = periodNumber_](const QString &text) { resynced(period, text); };
    handlers.onIoError = [] {};
    handlers.onSecurityError = [] {};
    client_->call(QStringLiteral("time"), {{QStringLiteral("game_id"), game_.game_id}}, std::move(handlers));
}

void DrawClock::resynced(unsigned period, const QString &text)
{
    if (!showing() || period != periodNumber_)
        return;
    auto reply = net::ApiReply::parse(text);
    if (!reply) {
        close();
        return;
    }
    const int elapsed = net::elapsed(*reply, QStringLiteral("seconds"), params_.period);
    if (!reply->ok() || (params_.resyncWithinPeriod && elapsed > params_.period)) {
        close();
        return;
    }
    // With a period of 60 and 25 elapsed, server is 35. A local 38 restarts at 35; a local 30 is
    // left alone, being 5 behind; with the default limit a local 25 closes the game.
    const int server = params_.period - elapsed;
    const int local = time_remaining;
    if (local >= server) {
        // Milestones between the two are not skipped: the stakes still go out and the draw is
        // still asked for.
        const bool lock = local > params_.lockSecond && server <= params_.lockSecond;
        // From local 12 to server 4 both the lock (11) and the draw (5) are passed; to server 8
        // only the lock is. Equality counts on the server side because the new timer's first tick
        // already leaves one second less.
        const bool draw = local > params_.drawSecond && server <= params_.drawSecond;
        // Set before the hooks run, so they read the corrected seconds. Elapsed time beyond the
        // period makes server negative, hence the floor at 0.
        time_left = time_remaining = std::max(server, 0);
        if (lock && hooks_.lock)
            hooks_.lock();
        if (draw)
            reachDrawSecond();
        // Tested again because a hook may have left the screen. A server value of 0 or less makes
        // restartAt run the period end at once.
        if (showing())
            restartAt(server);
    } else if (server - local >= params_.driftCloses) {
        close();
    }
}

} // namespace draw
