#include "draw/draw_clock.h"

namespace draw {

DrawClock::DrawClock(platform::Clock &clock, int period) : clock_(clock), period_(period)
{
    idle();
}

DrawClock::~DrawClock()
{
    platform::retire(timer_);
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
    time_remaining = time_left - timer_->currentCount();
}

void DrawClock::nextPeriod()
{
    time_left = period_;
    replace(period_);
}

void DrawClock::stop()
{
    timer_->stop();
    timer_->unhook();
}

} // namespace draw
