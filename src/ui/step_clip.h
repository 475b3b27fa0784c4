#pragma once

#include "platform/clock.h"

#include <functional>

namespace scene {
class Element;
}

namespace ui {

// A clip: an element whose numbered looks are played one look per animation step. A clip that
// plays once is shown at look 1 and hides itself, stopped, when it reaches its last look; a
// looping clip starts again at look 1.
class StepClip {
public:
    enum class Mode { Once, Loop };

    StepClip(platform::Clock &clock, scene::Element &element, Mode mode);
    ~StepClip();
    StepClip(const StepClip &) = delete;
    StepClip &operator=(const StepClip &) = delete;

    // From look 1, shown, whatever was playing.
    void play();
    // Stops where it stands; the element keeps its look and visibility.
    void stop();
    bool playing() const { return hook_ != 0; }
    // Runs after every change of look the clip makes (a fade, say).
    std::function<void(int look)> onLook;
    scene::Element &element() { return element_; }

private:
    void onStep();

    platform::Clock &clock_;
    scene::Element &element_;
    Mode mode_;
    platform::CallId hook_ = 0;
};

} // namespace ui
