#pragma once

// Where a game's draw round stands between its draw request and its result step: whether a result
// is in for the period end, whether a spin shows one, and whether the next result landed during
// that spin. A spin shows the result that was in when it started.
namespace draw {

enum class RoundState {
    Waiting,        // no result in, no spin
    ResultIn,       // a result is in; the period end spins it
    Spinning,       // a spin runs and shows the result in (or the last one, with none in)
    SpinningNextIn, // a spin runs and the next result landed during it
};

class Round {
public:
    RoundState state() const
    {
        if (spinning_)
            return nextIn_ ? RoundState::SpinningNextIn : RoundState::Spinning;
        return resultIn_ ? RoundState::ResultIn : RoundState::Waiting;
    }
    bool resultIn() const { return resultIn_; }
    bool spinning() const { return spinning_; }
    bool nextIn() const { return nextIn_; }

    // A result arrived: in for the period end; during a spin, in for a spin of its own.
    void resultArrived()
    {
        resultIn_ = true;
        nextIn_ = spinning_;
    }
    // A spin starts; false (nothing changes) while one runs.
    bool startSpin()
    {
        if (spinning_)
            return false;
        spinning_ = true;
        nextIn_ = false;
        return true;
    }
    // The wheels have landed; the result stays in until its result step forgets it, and a result
    // that landed during the spin stays marked until nextTaken().
    void spinStopped() { spinning_ = false; }
    // The result that landed during the last spin is dealt with; it stays in.
    void nextTaken() { nextIn_ = false; }
    // The result step is done or a held result is dropped: none is in (a result that landed
    // during the spin included).
    void forget()
    {
        resultIn_ = false;
        nextIn_ = false;
    }
    // The set-up, the start-up and the close: nothing in, nothing spinning.
    void reset() { resultIn_ = spinning_ = nextIn_ = false; }

private:
    bool resultIn_ = false;
    bool spinning_ = false;
    bool nextIn_ = false;
};

} // namespace draw
