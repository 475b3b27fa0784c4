#include "games/stepped/stepped_spin_driver.h"

namespace games::stepped {

void SpinDriver::start(SteppedSpin spin, OnStep onStep)
{
    stop();
    spin_.emplace(spin);
    onStep_ = std::move(onStep);
    hook_ = clock_.addStep([this] { onClockStep(); });
}

void SpinDriver::stop()
{
    if (hook_ == 0)
        return;
    clock_.removeStep(hook_);
    hook_ = 0;
}

void SpinDriver::onClockStep()
{
    const SpinStep s = spin_->step();
    if (s.ended)
        stop();
    // A copy: the handler may start another spin, which replaces onStep_.
    if (OnStep fn = onStep_)
        fn(s);
}

} // namespace games::stepped
