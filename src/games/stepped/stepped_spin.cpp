/*
 * Turns a drawn result into a wheel spin and advances it one animation step at a time. The factory
 * functions check the result, look up each wheel's start and rest angle by the drawn index and
 * build the spin, or return nothing. step() first uses up the shared counter on fast steps, then
 * moves the wheels on from their start angles by a shrinking step until all are held. The counter
 * is the caller's int, so it must outlive the spin and serve one running spin at a time.
 */
#include "games/stepped/stepped_spin.h"

#include "games/stepped/stepped_spin_tables.h"

#include <algorithm>

namespace games::stepped {

namespace {
constexpr int kLastFastCount = 4;

template <class Table> SteppedSpin::Wheel wheelOf(const Table &start, const Table &rest, int index)
{
    return {tenths(start[index]), tenths(rest[index])};
}

bool isDigit(int d)
{
    return d >= 0 && d <= 9;
}

template <std::size_t N> int indexIn(const std::array<QStringView, N> &names, QStringView name)
{
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}
} // namespace

SteppedSpin::SteppedSpin(const SpinForm &form, const std::array<Wheel, kMaxWheels> &wheels, int &rotationtime_setter)
    : form_(form), wheels_(wheels), rotationtime_setter_(rotationtime_setter)
{
    load();
    angles_ = form_.startAngles;
    rotationtime_setter_ = form_.counter;
}

void SteppedSpin::load()
{
    num_ = form_.slowStep;
    for (int w = 0; w < form_.wheels; ++w)
        counters_[w] = wheels_[w].start;
}

void SteppedSpin::moveCounters()
{
    for (int w = 0; w < form_.wheels; ++w)
        counters_[w] += form_.direction[w] * num_;
}

SpinStep SteppedSpin::step()
{
    SpinStep out;
    if (ended_) {
        out.angles = angles_;
        out.held = held_;
        return out;
    }
    ++steps_;
    if (rotationtime_setter_ > kLastFastCount) {
        for (int w = 0; w < form_.wheels; ++w)
            angles_[w] += form_.direction[w] * form_.fastStep;
        // The slow phase is loaded one fast step early: from 100 the counter reaches 5 after 95
        // steps, and a 96th fast step still follows.
        if (--rotationtime_setter_ == kLastFastCount + 1)
            load();
    } else {
        ++slowSteps_;
        // Here the move uses the step before it is lowered. For tens digit 0, 121 moves from 15.0
        // down to 3.0 degrees add 1089 to the start angle 27, which gives the rest angle 1116.
        if (form_.moveBeforeLowering)
            moveCounters();
        num_ -= 1;
        angles_ = counters_;
        int held = 0;
        // Counting stops at the first threshold not yet passed, so holdBelow must not rise from
        // wheel to wheel. In the three-wheel form a step of 99 tenths gives 1 and 49 gives 2.
        while (held < form_.wheels && num_ < form_.holdBelow[held])
            ++held;
        out.landed = held > held_;
        held_ = held;
        // The counters of held wheels keep moving, so the rest angle has to replace them on every
        // later step.
        for (int w = 0; w < held_; ++w)
            angles_[w] = wheels_[w].rest;
        ended_ = held_ == form_.wheels;
        // Moving after the angles are taken makes the first slow step show the start angles
        // themselves.
        if (!form_.moveBeforeLowering && !ended_)
            moveCounters();
    }
    out.step = steps_;
    out.slowStep = slowSteps_;
    out.angles = angles_;
    out.held = held_;
    out.ended = ended_;
    return out;
}

std::optional<SteppedSpin> threeWheelSpin(int hundreds, int tens, int units, int &rotationtime_setter)
{
    if (!isDigit(hundreds) || !isDigit(tens) || !isDigit(units))
        return std::nullopt;
    return SteppedSpin(kThreeWheelForm,
                       {wheelOf(tripple_wheel_pos1, last_posArr1, hundreds),
                        wheelOf(tripple_wheel_pos2, last_posArr2, tens),
                        wheelOf(tripple_wheel_pos3, last_posArr3, units)},
                       rotationtime_setter);
}

std::optional<SteppedSpin> twoWheelSpin(int tens, int units, int &rotationtime_setter)
{
    if (!isDigit(tens) || !isDigit(units))
        return std::nullopt;
    // The third wheel is a filler: every loop stops at the form's two wheels.
    return SteppedSpin(kTwoWheelForm,
                       {wheelOf(double_wheel_pos, double_last_posArr1, tens),
                        wheelOf(double_wheel_pos1, double_last_posArr2, units), SteppedSpin::Wheel{}},
                       rotationtime_setter);
}

std::optional<Card120Name> parseCard120Name(QStringView text)
{
    // first(2) and sliced(2) need their ranges inside the text, so the length is checked before
    // them.
    if (text.size() != 4)
        return std::nullopt;
    const int andar = indexIn(Array_120Card_andar_names, text.first(2));
    const int bahar = indexIn(Array_120Card_bahar_names, text.sliced(2));
    if (andar < 0 || bahar < 0)
        return std::nullopt;
    return Card120Name{andar, bahar};
}

std::optional<SteppedSpin> card120Spin(Card120Name name, int &rotationtime_setter)
{
    if (name.andar < 0 || name.andar >= int(Array_120Card_andar_names.size()) || name.bahar < 0
        || name.bahar >= int(Array_120Card_bahar_names.size()))
        return std::nullopt;
    return SteppedSpin(kTwoWheelForm,
                       {wheelOf(card120_wheel1_init_pos, card120_wheel1_lastpos, name.bahar),
                        wheelOf(card120_wheel2_init_pos, card120_wheel2_lastpos, name.andar), SteppedSpin::Wheel{}},
                       rotationtime_setter);
}

} // namespace games::stepped
