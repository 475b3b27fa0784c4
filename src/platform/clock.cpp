/*
 * Keeps scheduled calls in one queue ordered by due time, and fires them from a QTimer or from
 * manual advances. Delayed calls, timer periods and the step ticker enter through schedule() and
 * leave through fireDue() or cancel(); index_ mirrors queue_ so that an id leads to its key.
 * Animation steps share one ticker event that renews itself while steps remain, and a tween is one
 * such step plus a delayed end call. A Timer keeps a reference to its Clock, so the clock must
 * outlive it.
 */
#include "platform/clock.h"

#include <QTimer>

#include <algorithm>

namespace platform {

Clock::Clock(Mode mode) : mode_(mode)
{
    elapsed_.start();
    if (mode_ == Mode::Real) {
        realTimer_ = new QTimer;
        // Single shot, because each wait is computed afresh from the front of the queue.
        realTimer_->setSingleShot(true);
        realTimer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(realTimer_, &QTimer::timeout, [this] {
            fireDue(now());
            // Calls scheduled during fireDue() do not arm the timer themselves, so it is armed
            // here once for the whole batch.
            armRealTimer();
        });
    }
}

Clock::~Clock()
{
    // Also ends the timeout connection, whose lambda holds this.
    delete realTimer_;
}

qint64 Clock::now() const
{
    return mode_ == Mode::Manual ? manualNow_ : elapsed_.elapsed();
}

void Clock::advance(qint64 ms)
{
    Q_ASSERT(mode_ == Mode::Manual);
    const qint64 target = manualNow_ + std::max<qint64>(ms, 0);
    // From 0, advance(100) with events due at 30 and 70 lets them read now() as 30 and 70, and
    // leaves the clock at 100. A negative ms counts as 0 but still fires what is already due.
    fireDue(target);
    // An event may have advanced the clock past target itself.
    manualNow_ = std::max(manualNow_, target);
}

bool Clock::advanceToNext()
{
    Q_ASSERT(mode_ == Mode::Manual);
    if (queue_.empty())
        return false;
    // Fires every event due at that moment, along with those they add for the same time, not just
    // the first.
    fireDue(std::max(manualNow_, queue_.begin()->first.due));
    return true;
}

CallId Clock::schedule(qint64 due, Callback fn)
{
    // Calls, steps and tweens share this counter. Ids only grow, so events with the same due time
    // fire in the order they were scheduled; 0 is never given out and can mean "none".
    const CallId id = nextId_++;
    queue_.emplace(Key{due, id}, std::move(fn));
    index_.emplace(id, due);
    if (mode_ == Mode::Real && !firing_)
        armRealTimer();
    return id;
}

CallId Clock::callLater(qint64 delayMs, Callback fn)
{
    // On a manual clock, a zero-delay call made inside an event fires in the same fireDue() run,
    // so a callback that endlessly reschedules itself this way would keep it from returning.
    return schedule(now() + std::max<qint64>(delayMs, 0), std::move(fn));
}

void Clock::cancel(CallId id)
{
    auto it = index_.find(id);
    if (it == index_.end())
        return;
    queue_.erase(Key{it->second, id});
    index_.erase(it);
}

void Clock::fireDue(qint64 until)
{
    // A callback may call advance() and re-enter this method; only the outermost run may clear
    // firing_.
    const bool outer = !firing_;
    firing_ = true;
    while (!queue_.empty() && queue_.begin()->first.due <= until) {
        // Taken out before it runs, so the callback may schedule or cancel freely and its own id
        // is no longer pending.
        auto node = queue_.extract(queue_.begin());
        index_.erase(node.key().id);
        if (mode_ == Mode::Manual)
            manualNow_ = std::max(manualNow_, node.key().due);
        if (node.mapped())
            node.mapped()();
    }
    if (outer)
        firing_ = false;
}

void Clock::armRealTimer()
{
    if (!realTimer_)
        return;
    if (queue_.empty()) {
        realTimer_->stop();
        return;
    }
    const qint64 wait = std::max<qint64>(queue_.begin()->first.due - now(), 0);
    // Capped at 2^30 ms, about 12 days, to fit the timer's int. A timeout that comes before the
    // event is due fires nothing and arms the timer again.
    realTimer_->start(static_cast<int>(std::min<qint64>(wait, 1 << 30)));
}

CallId Clock::addStep(Callback fn, const void *owner)
{
    const CallId id = nextId_++;
    steps_.push_back({id, std::move(fn), owner});
    ensureStepTicker();
    return id;
}

void Clock::removeStep(CallId id)
{
    // The ticker is left scheduled even when the last step goes; the next onStep() finds no steps
    // and lets it end.
    std::erase_if(steps_, [id](const Step &s) { return s.id == id; });
}

bool Clock::hasStep(CallId id) const
{
    return std::any_of(steps_.begin(), steps_.end(), [id](const Step &s) { return s.id == id; });
}

std::vector<Clock::StepSource> Clock::stepSources() const
{
    std::vector<StepSource> sources;
    sources.reserve(steps_.size());
    for (const Step &s : steps_) {
        const std::type_info *type = &s.fn.target_type();
        for (const auto &[id, t] : tweens_) {
            // A tween's step is a wrapper lambda of tween(), so the type of its apply function is
            // reported instead.
            if (t.stepId == s.id && t.apply)
                type = &t.apply.target_type();
        }
        sources.push_back({s.owner, type});
    }
    return sources;
}

void Clock::ensureStepTicker()
{
    if (stepTicker_ != 0)
        return;
    // Every step time is counted from this origin, which is set anew whenever the ticker starts
    // after a pause.
    stepOrigin_ = now();
    stepCount_ = 0;
    stepTicker_ = schedule(stepOrigin_ + 1000 / kStepsPerSecond, [this] { onStep(); });
}

void Clock::onStep()
{
    ++stepCount_;
    // Hooks added during this step wait for the next one; removed ones are skipped. The ticker
    // counts as armed until the step is over, so that a hook added now starts no second one.
    std::vector<CallId> ids;
    ids.reserve(steps_.size());
    for (const Step &s : steps_)
        ids.push_back(s.id);
    for (CallId id : ids) {
        auto it = std::find_if(steps_.begin(), steps_.end(), [id](const Step &s) { return s.id == id; });
        if (it == steps_.end())
            continue;
        // A copy, because the callback may remove itself or add steps, and either can invalidate
        // the entry in steps_.
        Callback fn = it->fn;
        fn();
    }
    stepTicker_ = 0;
    if (!steps_.empty()) {
        // Multiplying before dividing avoids drift: steps fall at 33, 66 and 100 ms, and the 30th
        // at 1000, where adding 33 each time would reach 990. After a stall the missed steps are
        // due in the past and run one after another.
        const qint64 due = stepOrigin_ + (stepCount_ + 1) * 1000 / kStepsPerSecond;
        stepTicker_ = schedule(due, [this] { onStep(); });
    }
}

std::shared_ptr<Timer> Clock::makeTimer(int delayMs, int repeatCount)
{
    return std::make_shared<Timer>(*this, delayMs, repeatCount);
}

CallId Clock::tween(const void *target, int durationMs, double from, double to, QEasingCurve curve,
                    std::function<void(double)> apply, Callback onEnd)
{
    const CallId id = nextId_++;
    Tween t{target, now(), std::max(durationMs, 0), from, to, curve, std::move(apply), std::move(onEnd), 0, 0};
    // Neither the step nor the end call runs before this method returns, so storing the tween last
    // is soon enough for both to find it.
    t.stepId = addStep(
        [this, id] {
            auto it = tweens_.find(id);
            if (it == tweens_.end())
                return;
            const Tween &tw = it->second;
            // A zero duration counts as finished, which also avoids the division. From 0 to 10
            // over 200 ms with a linear curve, the step at 66 ms has p = 0.33 and applies 3.3.
            const double p = tw.duration > 0 ? std::clamp(double(now() - tw.start) / tw.duration, 0.0, 1.0) : 1.0;
            // The end value is left to finishTween(), so it is exactly `to` whatever the curve
            // returns at 1.
            if (p < 1.0 && tw.apply)
                tw.apply(tw.from + (tw.to - tw.from) * tw.curve.valueForProgress(p));
        },
        target);
    t.endId = callLater(t.duration, [this, id] { finishTween(id); });
    tweens_.emplace(id, std::move(t));
    return id;
}

void Clock::finishTween(CallId id)
{
    auto it = tweens_.find(id);
    if (it == tweens_.end())
        return;
    // Moved out and erased before the callbacks, so they may start or stop tweens of the same
    // target and no longer find this one running.
    Tween t = std::move(it->second);
    tweens_.erase(it);
    removeStep(t.stepId);
    if (t.apply)
        t.apply(t.to);
    if (t.onEnd)
        t.onEnd();
}

void Clock::stopTweensOf(const void *target)
{
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        if (it->second.target == target) {
            // The step and the end call must go with the entry; otherwise both would stay
            // scheduled with nothing to do.
            removeStep(it->second.stepId);
            cancel(it->second.endId);
            it = tweens_.erase(it);
        } else {
            ++it;
        }
    }
}

int Clock::runningTweens(const void *target) const
{
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [target](const auto &kv) { return kv.second.target == target; }));
}

// A delay below 1 becomes 1, so that every period moves time forward; a negative repeat count
// becomes 0, which is endless.
Timer::Timer(Clock &clock, int delayMs, int repeatCount)
    : clock_(clock), delay_(std::max(delayMs, 1)), repeatCount_(std::max(repeatCount, 0))
{ }

Timer::~Timer()
{
    clock_.cancel(pending_);
}

void Timer::start()
{
    if (running())
        return;
    // A timer that has used up its ticks stays stopped until reset() clears the count.
    if (repeatCount_ > 0 && count_ >= repeatCount_)
        return;
    nextDue_ = clock_.now() + delay_;
    // Weak, so that a pending call does not keep the timer alive. The timer must be owned by a
    // shared_ptr, as makeTimer() provides, or the lock fails and it never ticks.
    std::weak_ptr<Timer> weak = weak_from_this();
    pending_ = clock_.callLater(delay_, [weak] {
        if (auto self = weak.lock())
            self->fire();
    });
}

void Timer::stop()
{
    clock_.cancel(pending_);
    pending_ = 0;
    // Tells a fire() still in progress that its timer was stopped.
    ++generation_;
}

void Timer::reset()
{
    stop();
    count_ = 0;
}

void Timer::fire()
{
    // Keep this timer alive while its handlers run, even if they replace it.
    auto self = shared_from_this();
    pending_ = 0;
    ++count_;
    const bool last = repeatCount_ > 0 && count_ >= repeatCount_;
    // The next period is booked before the handler runs, so a stop() in the handler cancels it. It
    // counts from the last due time: with delay 100, a first tick that runs at 103 is followed by
    // a wait of 97.
    if (!last) {
        nextDue_ += delay_;
        std::weak_ptr<Timer> weak = weak_from_this();
        pending_ = clock_.callLater(nextDue_ - clock_.now(), [weak] {
            if (auto s = weak.lock())
                s->fire();
        });
    }
    const std::uint64_t gen = ++generation_;
    // Run from a copy, since the handler may unhook or replace itself.
    if (Callback tick = onTick_)
        tick();
    // A stop() or reset() inside the last tick changes generation_ and so suppresses the complete
    // event. onComplete_ is read only now, so unhooking in the tick has the same effect.
    if (last && gen == generation_) {
        if (Callback done = onComplete_)
            done();
    }
}

void retire(TimerPtr &timer)
{
    if (!timer)
        return;
    timer->stop();
    // Needed besides stop(), because a running fire() or another owner may keep the timer alive
    // after this pointer lets go.
    timer->unhook();
    timer.reset();
}

} // namespace platform
