#pragma once

#include <QEasingCurve>
#include <QElapsedTimer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

class QTimer;

namespace platform {

using Callback = std::function<void()>;
using CallId = std::uint64_t;

class Timer;

// The one source of time. Every timer, delayed call, per-step callback and tween of the
// client runs from here. A real clock follows the elapsed time of the process; a manual clock
// stands still until advance() moves it, firing every due event in time order.
class Clock {
public:
    static constexpr int kStepsPerSecond = 30;
    enum class Mode { Real, Manual };

    explicit Clock(Mode mode = Mode::Real);
    ~Clock();
    Clock(const Clock &) = delete;
    Clock &operator=(const Clock &) = delete;

    // Milliseconds since the clock was made.
    qint64 now() const;
    bool isManual() const { return mode_ == Mode::Manual; }

    // Manual clock only: moves time forward by ms, firing each due event at its own time.
    void advance(qint64 ms);
    // Manual clock only: moves time to the next due event and fires it; false when none.
    bool advanceToNext();

    // A one-shot call delayMs from now. cancel() of a finished or unknown id does nothing.
    CallId callLater(qint64 delayMs, Callback fn);
    void cancel(CallId id);
    bool isPending(CallId id) const { return index_.count(id) != 0; }

    // A callback on every animation step, kStepsPerSecond times a second. owner says whose it
    // is (the element it animates, say), for stepSources().
    CallId addStep(Callback fn, const void *owner = nullptr);
    void removeStep(CallId id);
    bool hasStep(CallId id) const;

    // What the next step runs, one entry per callback: its owner (a tween's target) and the
    // type of the callable that does the work, so that a benchmark can name it.
    struct StepSource {
        const void *owner;
        const std::type_info *type;
    };
    std::vector<StepSource> stepSources() const;

    std::shared_ptr<Timer> makeTimer(int delayMs, int repeatCount);

    // Eases a value from `from` to `to` over durationMs, calling apply on every step and with
    // `to` exactly at the end, then onEnd. `target` groups tweens for stopTweensOf().
    CallId tween(const void *target, int durationMs, double from, double to, QEasingCurve curve,
                 std::function<void(double)> apply, Callback onEnd = {});
    // Stops every running tween of target where it stands; their end callbacks do not run.
    void stopTweensOf(const void *target);
    int runningTweens(const void *target) const;

    // Number of scheduled events (delayed calls, timer periods, the step ticker).
    std::size_t pendingEvents() const { return queue_.size(); }
    // The same without the step ticker: timer periods and delayed calls only.
    std::size_t pendingCalls() const { return queue_.size() - (stepTicker_ != 0 ? 1 : 0); }

private:
    struct Key {
        qint64 due;
        CallId id;
        bool operator<(const Key &o) const { return due != o.due ? due < o.due : id < o.id; }
    };
    struct Step {
        CallId id;
        Callback fn;
        const void *owner;
    };
    struct Tween {
        const void *target;
        qint64 start;
        int duration;
        double from, to;
        QEasingCurve curve;
        std::function<void(double)> apply;
        Callback onEnd;
        CallId stepId;
        CallId endId;
    };

    CallId schedule(qint64 due, Callback fn);
    void fireDue(qint64 until);
    void armRealTimer();
    void onStep();
    void ensureStepTicker();
    void finishTween(CallId id);

    Mode mode_;
    QElapsedTimer elapsed_;
    qint64 manualNow_ = 0;
    CallId nextId_ = 1;
    std::map<Key, Callback> queue_;
    std::unordered_map<CallId, qint64> index_;
    QTimer *realTimer_ = nullptr;
    bool firing_ = false;

    std::vector<Step> steps_;
    CallId stepTicker_ = 0;
    qint64 stepOrigin_ = 0;
    qint64 stepCount_ = 0;

    std::unordered_map<CallId, Tween> tweens_;
};

// A timer of the clock: a tick every delay ms and, right after the last of repeatCount ticks,
// one complete event (repeatCount 0 repeats endlessly). Timers are replaced, never reused:
// stop and unhook the old one and make a new one. Each event has at most one handler.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    Timer(Clock &clock, int delayMs, int repeatCount);
    ~Timer();
    Timer(const Timer &) = delete;
    Timer &operator=(const Timer &) = delete;

    int delay() const { return delay_; }
    int repeatCount() const { return repeatCount_; }
    int currentCount() const { return count_; }
    bool running() const { return pending_ != 0; }

    void start();
    void stop();
    // Stops the timer and sets its count back to 0.
    void reset();

    void setOnTick(Callback fn) { onTick_ = std::move(fn); }
    void setOnComplete(Callback fn) { onComplete_ = std::move(fn); }
    void unhook()
    {
        onTick_ = nullptr;
        onComplete_ = nullptr;
    }
    bool hooked() const { return onTick_ || onComplete_; }

private:
    void fire();

    Clock &clock_;
    int delay_;
    int repeatCount_;
    int count_ = 0;
    CallId pending_ = 0;
    qint64 nextDue_ = 0;
    std::uint64_t generation_ = 0;
    Callback onTick_;
    Callback onComplete_;
};

using TimerPtr = std::shared_ptr<Timer>;

// Stops and unhooks a timer (if any) and forgets it.
void retire(TimerPtr &timer);

} // namespace platform
