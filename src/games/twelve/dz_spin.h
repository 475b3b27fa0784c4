#pragma once

#include "platform/clock.h"

namespace scene {
class Element;
}

namespace games::twelve::dz {

// An animation of numbered looks on the one clock: the element is shown and played from a first
// look to its last, one look every few steps; at the end it loops back to its first look, holds
// the last one, or hides itself.
class Clip {
public:
    enum class End { Loop, Hold, Hide };
    static constexpr int kStepsPerLook = 2;

    Clip(platform::Clock &clock, scene::Element &element, End end);
    ~Clip();
    Clip(const Clip &) = delete;
    Clip &operator=(const Clip &) = delete;

    // Shows the element at `first` and plays on from there, whatever was playing.
    void play(int first = 1);
    // Stops where it stands.
    void stop();
    // Stops at `look`, shown or hidden.
    void rest(int look, bool shown);
    bool playing() const { return hook_ != 0; }
    scene::Element &element() { return element_; }

private:
    void onStep();

    platform::Clock &clock_;
    scene::Element &element_;
    End end_;
    int first_ = 1;
    int steps_ = 0;
    platform::CallId hook_ = 0;
};

} // namespace games::twelve::dz
