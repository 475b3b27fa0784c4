/*
 * Plays an element's looks in turn: play registers onStep with the clock, onStep counts steps and
 * moves the look on, and stop, rest, the destructor or the last look removes that registration.
 */
#include "ui/step_clip.h"

#include "scene/element.h"

#include <algorithm>

namespace ui {

StepClip::StepClip(platform::Clock &clock, scene::Element &element, Mode mode, int stepsPerLook, bool keepPictures)
    : clock_(clock), element_(element), mode_(mode), stepsPerLook_(std::max(stepsPerLook, 1))
{
    if (keepPictures)
        element_.setKeepsLookPictures(true);
}

StepClip::~StepClip()
{
    stop();
}

void StepClip::play(int first)
{
    stop();
    first_ = std::clamp(first, 1, std::max(element_.lookCount(), 1));
    steps_ = 0;
    element_.setLook(first_);
    element_.setVisible(true);
    if (onLook)
        onLook(first_);
    hook_ = clock_.addStep([this] { onStep(); }, &element_);
}

void StepClip::stop()
{
    if (hook_ == 0)
        return;
    clock_.removeStep(hook_);
    hook_ = 0;
}

void StepClip::rest(int look, bool shown)
{
    stop();
    element_.setLook(look);
    element_.setVisible(shown);
}

void StepClip::onStep()
{
    if (++steps_ < stepsPerLook_)
        return;
    steps_ = 0;
    const int next = element_.look() < element_.lookCount() ? element_.look() + 1 : first_;
    element_.setLook(next);
    if (onLook)
        onLook(next);
    // With 3 looks and 2 steps per look, played from 1, look 3 comes on step 4; a Once clip hides
    // in that same step, so its last look is not seen.
    if (next == element_.lookCount() && mode_ != Mode::Loop) {
        if (mode_ == Mode::Once)
            element_.setVisible(false);
        stop();
    }
}

} // namespace ui
