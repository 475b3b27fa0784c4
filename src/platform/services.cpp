/*
 * Supplies the time of day, random numbers and desktop actions, from the system or from sources a
 * test controls. below() is built on next(), so every random source yields whole numbers the same
 * way.
 */
#include "platform/services.h"

#include "platform/clock.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QRandomGenerator>

#include <algorithm>

namespace platform {

QDateTime SystemWallClock::now() const
{
    return QDateTime::currentDateTime();
}

ManualWallClock::ManualWallClock(const Clock &clock, QDateTime base)
    : clock_(clock), base_(std::move(base)), baseTicks_(clock.now())
{ }

QDateTime ManualWallClock::now() const
{
    return base_.addMSecs(clock_.now() - baseTicks_);
}

void ManualWallClock::set(const QDateTime &when)
{
    base_ = when;
    // Both halves move together; otherwise time elapsed before set() would be added to the new
    // base.
    baseTicks_ = clock_.now();
}

int Random::below(int n)
{
    if (n <= 0)
        return 0;
    // For n = 6, 0.5 gives 3. A scripted 1.0 would give 6 and is clamped to 5.
    return std::clamp(static_cast<int>(next() * n), 0, n - 1);
}

double SystemRandom::next()
{
    return QRandomGenerator::global()->generateDouble();
}

double SeededRandom::next()
{
    // Some library versions of generate_canonical can return 1.0; the factor keeps the result
    // below it.
    return std::generate_canonical<double, 53>(engine_) * (1.0 - 1e-16);
}

double ScriptedRandom::next()
{
    if (values_.empty())
        return fallback_.next();
    const double v = values_.front();
    values_.pop_front();
    return v;
}

bool SystemShell::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

void SystemShell::quit()
{
    QCoreApplication::quit();
}

} // namespace platform
