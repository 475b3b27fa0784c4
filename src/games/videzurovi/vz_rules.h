#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>

// Vide Zurovi's rules that need no scene: the wheels' angles and slow-down, the bonus and history texts, the countdown
// and next-draw texts.
namespace games::videzurovi {

constexpr int kDigits = 10;
constexpr int kWheels = 4;
// The wheels in their order: single, double, triple, quadruple.
enum Wheel : int { Single = 0, Double = 1, Triple = 2, Quadruple = 3 };

// The angle at which a wheel shows `digit` under its pointer: 360 - 36 x digit.
double restAngle(int digit);
// The angle a wheel's slow-down starts from to land 4 degrees past the rest angle of `digit`: (rest - 252) mod 360.
double startAngle(int digit);
// a and b name the same direction (they differ by whole turns).
bool sameAngle(double a, double b);

// A wheel's slow-down onto its digit: a step of 25 degrees lowered by 0.1 each step, counted in whole tenths so that no
// rounding drift changes the number of steps; it ends once the step is 0.5 or less. From 25 it turns 245 steps and 3136
// degrees (eight turns and 256 degrees).
class SlowDown {
public:
    static constexpr int kStartTenths = 250;
    static constexpr int kEndTenths = 5;

    // The turn of this step; the step then lowers.
    double next();
    bool landed() const { return tenths_ <= kEndTenths; }
    // The step that the next call turns (decValue).
    double step() const { return tenths_ / 10.0; }

private:
    int tenths_ = kStartTenths;
};

// The bonus texts a wheel cycles through while it spins.
QStringList bonusCycle();
// A drawn bonus as the wheel shows it: 1 gives "1N", 3 gives "3X".
QString bonusText(int bonus);
// A wheel's history texts from its results and bonuses: "7 N" for bonus 1, "7 3X" otherwise, a bonus missing at an
// index read as 0; empty when either list is missing.
QStringList buildHistoryArray(const QJsonValue &results, const QJsonValue &bonuses);
// The countdown as MM:SS; a count below 0 shows as 00:00.
QString timerText(int count);
// HH:MM of a date-time text "YYYY-MM-DD HH:MM:SS"; "" when it has no blank or no colon after it.
QString convertToHHMM(const QString &dateTime);

} // namespace games::videzurovi
