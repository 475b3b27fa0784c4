#pragma once

#include "platform/clock.h"

#include <functional>

namespace scene {
class Element;
}

namespace ui {

// A clip: an element whose numbered looks are played on the animation steps, one look every
// stepsPerLook steps, from a first look to its last. A clip that plays once hides itself, stopped,
// when it reaches its last look; one that holds stops there, shown; a looping clip starts again at
// its first look.
class StepClip {
public:
    enum class Mode { Once, Hold, Loop };

    // keepPictures: the element keeps each look's picture once painted (see Element), as a clip
    // shows the same frames over and over.
    StepClip(platform::Clock &clock, scene::Element &element, Mode mode, int stepsPerLook = 1,
             bool keepPictures = true);
    ~StepClip();
    StepClip(const StepClip &) = delete;
    StepClip &operator=(const StepClip &) = delete;

    // From look `first`, shown, whatever was playing.
    void play(int first = 1);
    // Stops where it stands; the element keeps its look and visibility.
    void stop();
    // Stops at `look`, shown or hidden.
    void rest(int look, bool shown);
    bool playing() const { return hook_ != 0; }
    // Runs after every change of look the clip makes (a fade, say).
    std::function<void(int look)> onLook;
    scene::Element &element() { return element_; }

private:
    void onStep();

    platform::Clock &clock_;
    scene::Element &element_;
    Mode mode_;
    int stepsPerLook_;
    int first_ = 1;
    int steps_ = 0;
    platform::CallId hook_ = 0;
};

} // namespace ui
