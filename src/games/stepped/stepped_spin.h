#pragma once

#include <QStringView>

#include <array>
#include <optional>

// The stepped spin of the three stepped-wheel games: a fast phase of fixed steps counted down in
// rotationtime_setter, then a slow phase from a start-angle table whose step falls by a tenth of
// a degree per animation step, each wheel held at its rest angle once the step falls below its
// threshold. A pure state machine: step() is one animation step and reports what happened.
//
// All angles are kept in integer tenths of a degree, so the trajectory is exact: the thresholds
// are passed at the same slow step on every machine and a wheel lands exactly on its rest angle.
namespace games::stepped {

using Tenths = int;

constexpr double degrees(Tenths t)
{
    return t / 10.0;
}
constexpr Tenths tenths(double deg)
{
    return static_cast<Tenths>(deg * 10 + (deg < 0 ? -0.5 : 0.5));
}

constexpr int kMaxWheels = 3;

// The fixed shape of a stepped spin.
struct SpinForm {
    int wheels;
    // Angles the wheels are set to at the start.
    std::array<Tenths, kMaxWheels> startAngles;
    // The fast-phase counter at the start; a fast step while it is above 4.
    int counter;
    // +1 turns clockwise, -1 counter-clockwise (fast and slow phase alike).
    std::array<int, kMaxWheels> direction;
    Tenths fastStep;
    // The slow step at the start; lowered by one tenth at every slow step.
    Tenths slowStep;
    // The counters move by the step before it is lowered (two-wheel form) or after (three-wheel).
    bool moveBeforeLowering;
    // Once the step is below holdBelow[k], wheels 0..k stand at rest; the last wheel's threshold
    // ends the spin.
    std::array<Tenths, kMaxWheels> holdBelow;
};

// Hundreds, tens and units: 96 fast steps, holds at slow steps 51 and 101, the end at 141.
inline constexpr SpinForm kThreeWheelForm{3, {150, 150, 250}, 100, {1, -1, 1}, 150, 150, false, {100, 50, 10}};
// Two wheels: 126 fast steps, wheel 1 held at slow step 121, the end at 151.
inline constexpr SpinForm kTwoWheelForm{2, {100, 100, 0}, 130, {1, -1, 0}, 100, 150, true, {30, 0, 0}};

// What one animation step did. On the last step every sound stops first, then the wheel-stop
// sound plays for the last landing.
struct SpinStep {
    int step = 0;     // animation steps taken so far, this one included (0: the spin had ended)
    int slowStep = 0; // 0 in the fast phase
    std::array<Tenths, kMaxWheels> angles{};
    int held = 0;        // wheels standing at rest after this step, counted from wheel 0
    bool landed = false; // a wheel came to rest on this step: the wheel-stop sound plays
    bool ended = false;  // the last step: every wheel at rest, all sounds stop before the stop sound
};

class SteppedSpin {
public:
    struct Wheel {
        Tenths start; // the slow phase's start angle of the drawn index
        Tenths rest;  // the angle that shows the drawn index under the pointer
    };

    // Sets the wheels to the form's start angles and the shared fast counter to the form's count.
    SteppedSpin(const SpinForm &form, const std::array<Wheel, kMaxWheels> &wheels, int &rotationtime_setter);

    // One animation step. After the end it changes nothing and reports step 0.
    SpinStep step();

    bool running() const { return !ended_; }
    const SpinForm &form() const { return form_; }
    int wheelCount() const { return form_.wheels; }
    Tenths angle(int wheel) const { return angles_[wheel]; }
    double angleDegrees(int wheel) const { return degrees(angles_[wheel]); }
    Tenths restAngle(int wheel) const { return wheels_[wheel].rest; }
    int held() const { return held_; }
    int steps() const { return steps_; }
    int slowSteps() const { return slowSteps_; }
    // The slow step and the slow-phase counters of the wheels.
    Tenths slowStep() const { return num_; }
    Tenths counter(int wheel) const { return counters_[wheel]; }

private:
    void load();
    void moveCounters();

    SpinForm form_;
    std::array<Wheel, kMaxWheels> wheels_;
    int &rotationtime_setter_;
    std::array<Tenths, kMaxWheels> angles_{};
    std::array<Tenths, kMaxWheels> counters_{};
    Tenths num_ = 0;
    int held_ = 0;
    int steps_ = 0;
    int slowSteps_ = 0;
    bool ended_ = false;
};

// The spin of the three digit wheels onto a three-digit result; nothing for a digit out of 0..9.
std::optional<SteppedSpin> threeWheelSpin(int hundreds, int tens, int units, int &rotationtime_setter);
// The two digit wheels (tens on wheel 1, units on wheel 2); nothing for a digit out of 0..9.
std::optional<SteppedSpin> twoWheelSpin(int tens, int units, int &rotationtime_setter);

// A Card 120 name: its andar code (characters 0-1) and its bahar card (characters 2-3) as indices
// into their name lists.
struct Card120Name {
    int andar = 0;
    int bahar = 0;
};
// The name of a text such as "A1JC"; nothing when either half is not in its list.
std::optional<Card120Name> parseCard120Name(QStringView text);
// The wheels of Card 120: the bahar card on wheel 1, the andar code on wheel 2.
std::optional<SteppedSpin> card120Spin(Card120Name name, int &rotationtime_setter);

} // namespace games::stepped
