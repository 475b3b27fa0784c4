#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <variant>

// The crash game's rules that need no scene: the stake box, the socket's messages, the join
// plan of "initial_start", the betting countdown and the multiplier of a flight.
namespace games::crash {

// Money in whole cents.
constexpr qint64 kStakeCapCents = 1000000; // 10000
constexpr std::array<int, 5> kCoins{20, 50, 100, 500, 1000};

// The stake of one betting period, made of coins taken from the balance.
struct StakeBox {
    qint64 stakeCents = 0; // av_total_bet
    int coin = 20;         // av_coin_val

    // Plus: only with a coin above 0, a balance of at least the coin and stake + coin within the
    // cap. False (nothing changed) when the guard fails.
    bool plus(qint64 &balanceCents);
    // Minus: only with a stake of at least the coin.
    bool minus(qint64 &balanceCents);
    // Clear: the whole stake goes back to the balance.
    void clear(qint64 &balanceCents);
};

qint64 toCents(double amount);
double fromCents(qint64 cents);

// The socket's messages, by their member "messsage".
struct InitialStart {
    double time_left = 0;
    bool game_progress = false;
};
struct StartTimer { };
struct WinNo {
    double winNumber = 1;
    QList<double> history;
};
// Not JSON, not an object, an unknown kind, or a known kind whose members are missing or of the
// wrong type: the message changes nothing.
struct Ignored { };
using Message = std::variant<Ignored, InitialStart, StartTimer, WinNo>;

Message readMessage(const QByteArray &text);

// What an "initial_start" does with its seconds left and flight flag.
struct JoinPlan {
    std::optional<int> countdown; // test A: the countdown starts from these whole seconds
    bool wait = false;            // not A: the wait message, with no hide
    bool late = false;            // test B: the no-more-bets voice and message
    bool open = false;            // test C: the place-your-bets voice, the controls open
};
JoinPlan planJoin(double time_left, bool game_progress);

// av_padZero: two digits below 10, else the number as it is.
QString padZero(int n);

// The betting countdown against the monotonic clock: milestones by the whole seconds left.
class Countdown {
public:
    static constexpr int kLastChance = 15;
    static constexpr int kLock = 10;
    static constexpr int kClicks = 5;

    // What one animation step brings.
    struct Step {
        QString text; // av_time_txt
        bool lastChance = false;
        bool lock = false;
        int click = 0;     // 5..1: the click of that second; 0: none
        bool zero = false; // the countdown has ended and is unhooked
    };

    // av_startCountdown: the end is `seconds` from now; lock and last-chance flags false.
    void start(int seconds, qint64 nowMs);
    void stop() { running_ = false; }
    bool running() const { return running_; }
    int startSeconds() const { return startSeconds_; }
    bool locked() const { return locked_; }
    // The text shown at the start.
    QString startText() const { return padZero(startSeconds_); }

    // One step at nowMs. A milestone skipped by a stall fires on the first step at or below it,
    // once, when the countdown started above it; the zero step runs a lock not yet run. Clicks
    // are not caught up.
    Step step(qint64 nowMs);

private:
    bool running_ = false;
    qint64 endMs_ = 0; // av_endTime, on the monotonic clock
    int startSeconds_ = 0;
    bool lastChance_ = false;                                        // av_lastchance_flag
    bool locked_ = false;                                            // av_betlock_flag
    std::array<bool, kClicks> played_{true, true, true, true, true}; // played_tick1 .. played_tick5
};

// The multiplier in hundredths after elapsedMs of flight: elapsed ms / 10, truncated.
qint64 multiplierHundredths(qint64 elapsedMs);
// formatTime: whole seconds without a leading zero, a point, two digits ("0.99", "75.50").
QString multiplierText(qint64 hundredths);
// The crash point in hundredths, rounded half up on its shortest decimal text (1.005 -> 101);
// the flight's end and the history show it so. Points from 1e15 on count as 1e15.
qint64 crashHundredths(double crashPoint);

} // namespace games::crash
