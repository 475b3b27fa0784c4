#pragma once

// What the players of the timed games' end-to-end tests share: the wall clock set to a second of
// the server's draw period, the clock run second by second with the calls settled, and the fields
// of the last request of an endpoint.

#include "support/client_fixture.h"

#include <QDateTime>
#include <QHash>
#include <QTimeZone>

#include <functional>

namespace period {

// Moves the wall clock forward to the next whole second at which a draw period of `length`
// seconds has `left` seconds left (it stays when that is now).
inline void alignWall(ClientFixture &fx, int length, int left)
{
    const QDateTime now = fx.wall.now();
    const qint64 secs = now.toSecsSinceEpoch();
    qint64 at = secs - secs % length + length - left;
    if (at < secs || (at == secs && now.time().msec() != 0))
        at += length;
    fx.wall.set(QDateTime::fromSecsSinceEpoch(at, now.timeZone()));
}

// The clock moves one second at a time, the calls settled after each.
[[nodiscard]] inline bool run(ClientFixture &fx, int seconds)
{
    for (int i = 0; i < seconds; ++i) {
        fx.clock.advance(1000);
        if (!fx.settle())
            return false;
    }
    return true;
}

// Runs until `target` seconds are left (within the next period if need be).
[[nodiscard]] inline bool runTo(ClientFixture &fx, int length, const std::function<int()> &left, int target)
{
    for (int i = 0; i <= length; ++i) {
        if (left() == target && i > 0)
            return true;
        if (!run(fx, 1))
            return false;
    }
    return false;
}

inline QHash<QString, QString> lastFields(ClientFixture &fx, const QString &endpoint)
{
    QHash<QString, QString> out;
    const auto list = fx.requests(endpoint);
    if (!list.isEmpty()) {
        for (const auto &[name, value] : list.last().fields)
            out.insert(name, value);
    }
    return out;
}

} // namespace period
