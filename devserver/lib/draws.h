#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace platform {
class WallClock;
}

namespace devserver {

// The draws of one game: one every `period` seconds on the wall clock, aligned to whole multiples
// of the period since the epoch, numbered from the first draw of 2024 (UTC). A draw's result and
// bonus are fixed for good the first time anyone asks: they follow from the game and the draw
// number alone.
class DrawSchedule {
public:
    DrawSchedule(const platform::WallClock &wall, int salt, int period, int outcomes);

    int period() const { return period_; }

    // The draw that the running period ends with.
    qint64 currentDraw() const;
    // Whole seconds elapsed in the running period, 0 to period - 1.
    int elapsed() const;
    // The moment a draw is drawn, on the wall clock's time zone.
    QDateTime drawTime(qint64 draw) const;
    // A draw's time as the server writes it: YYYY-MM-DD HH:MM:SS.
    QString drawTimeText(qint64 draw) const;

    // A draw's result, 0 to outcomes - 1, and its bonus multiplier (1 = none).
    int result(qint64 draw) const;
    int bonus(qint64 draw) const;

    // The last `count` drawn draws, newest first.
    QList<qint64> lastDraws(int count) const;

private:
    qint64 nowSeconds() const;
    quint64 mix(qint64 draw, int stream) const;

    const platform::WallClock &wall_;
    int salt_;
    int period_;
    int outcomes_;
};

} // namespace devserver
