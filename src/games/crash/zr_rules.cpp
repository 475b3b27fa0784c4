/*
 * Works out the crash game's money, messages, countdown and multiplier without touching the screen
 * or the socket; the current time comes in as an argument. A socket text becomes one Message, and
 * the contents of an "initial_start" become a join plan whose whole seconds can start the
 * Countdown. That is then stepped with later readings of the same clock. The running multiplier
 * and the crash point both end up as whole hundredths, so they compare exactly.
 */
#include "games/crash/zr_rules.h"

#include "net/wire.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace games::crash {

bool StakeBox::plus(qint64 &balanceCents)
{
    const qint64 c = qint64(coin) * 100;
    // A refused coin leaves both amounts as they were. With a coin of 500, or 50000 cents, a stake
    // of 960000 is refused because 1010000 would pass the cap.
    if (c <= 0 || balanceCents < c || stakeCents + c > kStakeCapCents)
        return false;
    stakeCents += c;
    balanceCents -= c;
    return true;
}

bool StakeBox::minus(qint64 &balanceCents)
{
    const qint64 c = qint64(coin) * 100;
    if (stakeCents < c || c <= 0)
        return false;
    stakeCents -= c;
    balanceCents += c;
    return true;
}

void StakeBox::clear(qint64 &balanceCents)
{
    balanceCents += stakeCents;
    stakeCents = 0;
}

qint64 toCents(double amount)
{
    // Rounding matters here: 0.29 * 100 comes out just below 29 as a double and would lose a cent
    // if cut off.
    return std::llround(amount * 100.0);
}

double fromCents(qint64 cents)
{
    return double(cents) / 100.0;
}

namespace {

bool finite(const QJsonValue &v)
{
    return v.isDouble() && std::isfinite(v.toDouble());
}

} // namespace

Message readMessage(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return Ignored{};
    const QJsonObject o = doc.object();
    const QString kind = o.value(QStringLiteral("messsage")).toString();
    if (kind == QLatin1String("initial_start")) {
        const QJsonValue left = o.value(QStringLiteral("time_left"));
        const QJsonValue progress = o.value(QStringLiteral("game_progress"));
        if (!finite(left) || !progress.isBool())
            return Ignored{};
        return InitialStart{left.toDouble(), progress.toBool()};
    }
    if (kind == QLatin1String("start_timer"))
        return StartTimer{};
    if (kind == QLatin1String("win_no")) {
        const QJsonValue win = o.value(QStringLiteral("winNumber"));
        const QJsonValue history = o.value(QStringLiteral("history"));
        if (!finite(win) || win.toDouble() < 0 || !history.isArray())
            return Ignored{};
        WinNo out{win.toDouble(), {}};
        // One bad history entry drops the whole message, its crash point included.
        for (const QJsonValue &v : history.toArray()) {
            if (!finite(v) || v.toDouble() < 0)
                return Ignored{};
            out.history.append(v.toDouble());
        }
        return out;
    }
    return Ignored{};
}

JoinPlan planJoin(double time_left, bool game_progress)
{
    JoinPlan plan;
    if (game_progress)
        return JoinPlan{std::nullopt, true, false, false};
    if (time_left >= 1 && time_left <= 30)
        plan.countdown = int(std::floor(time_left));
    else
        plan.wait = true;
    // 20 seconds left count down with the controls open, 7 count down as late, 3 count down with
    // neither, and 40 only wait.
    plan.late = time_left >= 5 && time_left <= 10;
    plan.open = time_left >= 11 && time_left <= 30;
    return plan;
}

QString padZero(int n)
{
    return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

void Countdown::start(int seconds, qint64 nowMs)
{
    running_ = true;
    startSeconds_ = seconds;
    endMs_ = nowMs + qint64(seconds) * 1000;
    lastChance_ = false;
    locked_ = false;
    // Marks the clicks as played, which keeps them silent until the lock clears the marks. A
    // countdown started from 8 never locks, so it never clicks.
    played_.fill(true);
}

Countdown::Step Countdown::step(qint64 nowMs)
{
    Step out;
    if (!running_)
        return out;
    if (nowMs >= endMs_) {
        running_ = false;
        out.zero = true;
        if (!locked_ && startSeconds_ > kLock) {
            locked_ = true;
            out.lock = true;
        }
        return out;
    }
    // Part seconds are cut off: 15999 ms left count as 15, and the last second shows "00".
    const int left = int((endMs_ - nowMs) / 1000);
    out.text = padZero(left);
    if (!lastChance_ && left <= kLastChance && startSeconds_ > kLastChance) {
        lastChance_ = true;
        out.lastChance = true;
    }
    if (!locked_ && left <= kLock && startSeconds_ > kLock) {
        locked_ = true;
        played_.fill(false);
        out.lock = true;
    }
    if (left >= 1 && left <= kClicks && !played_[left - 1]) {
        played_[left - 1] = true;
        out.click = left;
    }
    return out;
}

qint64 multiplierHundredths(qint64 elapsedMs)
{
    return elapsedMs < 0 ? 0 : elapsedMs / 10;
}

QString multiplierText(qint64 hundredths)
{
    return QString::number(hundredths / 100) + QLatin1Char('.')
           + QStringLiteral("%1").arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

qint64 crashHundredths(double crashPoint)
{
    // Far past any real crash point, and small enough that the hundredths stay in range.
    constexpr double kLargest = 1e15;
    // Written as a negation so that NaN, which fails every comparison, also lands here.
    if (!(crashPoint < kLargest))
        return qint64(kLargest) * 100;
    const QString text = net::formatNumber(crashPoint);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? text : text.left(dot);
    QString fraction = dot < 0 ? QString() : text.mid(dot + 1);
    // Padding to three digits makes the rounding digit exist: "2.5" becomes 2 and "500", so 250.
    // 1.999 gives 199 and a 9, so 200.
    fraction = fraction.leftJustified(3, QLatin1Char('0'));
    qint64 out = whole.toLongLong() * 100 + fraction.left(2).toInt();
    if (fraction.at(2) >= QLatin1Char('5'))
        ++out;
    return out;
}

} // namespace games::crash
