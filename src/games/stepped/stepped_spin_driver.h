#pragma once

#include "games/stepped/stepped_spin.h"
#include "platform/clock.h"

#include <functional>
#include <optional>

namespace games::stepped {

// Runs a stepped spin on the clock's animation steps: one spin step per clock step, unhooked
// after the last step or by stop(). At most one spin runs per driver.
class SpinDriver {
public:
    using OnStep = std::function<void(const SpinStep &)>;

    explicit SpinDriver(platform::Clock &clock) : clock_(clock) { }
    ~SpinDriver() { stop(); }
    SpinDriver(const SpinDriver &) = delete;
    SpinDriver &operator=(const SpinDriver &) = delete;

    // Hooks the spin, replacing a running one. onStep sees every step; on the last one the
    // driver is already unhooked, so onStep may start the next spin.
    void start(SteppedSpin spin, OnStep onStep);
    // Unhooks the running spin, if any; no further step is reported.
    void stop();
    bool running() const { return hook_ != 0; }
    // The spin of the last start (running or ended), if any.
    const SteppedSpin *spin() const { return spin_ ? &*spin_ : nullptr; }

private:
    void onClockStep();

    platform::Clock &clock_;
    std::optional<SteppedSpin> spin_;
    OnStep onStep_;
    platform::CallId hook_ = 0;
};

} // namespace games::stepped
