#include "ui/step_clip.h"

#include "scene/element.h"

namespace ui {

StepClip::StepClip(platform::Clock &clock, scene::Element &element, Mode mode)
    : clock_(clock), element_(element), mode_(mode)
{
    // A clip shows the same frames over and over.
    element_.setKeepsLookPictures(true);
}

StepClip::~StepClip()
{
    stop();
}

void StepClip::play()
{
    stop();
    element_.setLook(1);
    element_.setVisible(true);
    if (onLook)
        onLook(1);
    hook_ = clock_.addStep([this] { onStep(); }, &element_);
}

void StepClip::stop()
{
    if (hook_ == 0)
        return;
    clock_.removeStep(hook_);
    hook_ = 0;
}

void StepClip::onStep()
{
    const int next = element_.look() < element_.lookCount() ? element_.look() + 1 : 1;
    element_.setLook(next);
    if (onLook)
        onLook(next);
    if (next == element_.lookCount() && mode_ == Mode::Once) {
        element_.setVisible(false);
        stop();
    }
}

} // namespace ui
