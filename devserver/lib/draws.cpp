/*
 * Turns the wall clock into numbered draws and computes each draw's outcome by hashing its number
 * with the game's salt. Nothing is stored, so draws can be asked for in any order and repeat
 * exactly. Numbers and times share one epoch offset and must change together.
 */
#include "draws.h"

#include "platform/services.h"

#include <QTimeZone>

namespace devserver {

namespace {

// The first draw period of 2024 is draw 1.
constexpr qint64 kEpoch2024 = 1704067200;

quint64 splitmix(quint64 x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    // C++ division truncates towards zero, so -1 / 60 is 0; the correction makes it -1.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

DrawSchedule::DrawSchedule(const platform::WallClock &wall, int salt, int period, int outcomes)
    : wall_(wall), salt_(salt), period_(period), outcomes_(outcomes)
{ }

qint64 DrawSchedule::nowSeconds() const
{
    return floorDiv(wall_.epochMs(), 1000);
}

qint64 DrawSchedule::currentDraw() const
{
    // With a period of 120, 250 seconds into 2024 lie two whole periods after the start, which
    // makes draw 3.
    return floorDiv(nowSeconds(), period_) - floorDiv(kEpoch2024, period_) + 1;
}

int DrawSchedule::elapsed() const
{
    return static_cast<int>(nowSeconds() - floorDiv(nowSeconds(), period_) * period_);
}

QDateTime DrawSchedule::drawTime(qint64 draw) const
{
    const qint64 end = (draw + floorDiv(kEpoch2024, period_)) * period_;
    return QDateTime::fromSecsSinceEpoch(end, wall_.now().timeZone());
}

QString DrawSchedule::drawTimeText(qint64 draw) const
{
    return drawTime(draw).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

quint64 DrawSchedule::mix(qint64 draw, int stream) const
{
    // The stream number keeps result (1) and bonus (2) from sharing one hash.
    return splitmix(splitmix(static_cast<quint64>(draw)) ^ (static_cast<quint64>(salt_) << 32)
                    ^ static_cast<quint64>(stream));
}

int DrawSchedule::result(qint64 draw) const
{
    return static_cast<int>(mix(draw, 1) % static_cast<quint64>(outcomes_));
}

int DrawSchedule::bonus(qint64 draw) const
{
    // One draw in five carries a bonus of 2 to 5.
    const quint64 r = mix(draw, 2) % 20;
    // Values 16 to 19 become 2 to 5.
    return r < 16 ? 1 : static_cast<int>(r - 14);
}

QList<qint64> DrawSchedule::lastDraws(int count) const
{
    QList<qint64> draws;
    for (qint64 d = currentDraw() - 1; d > currentDraw() - 1 - count; --d)
        draws.append(d);
    return draws;
}

} // namespace devserver
