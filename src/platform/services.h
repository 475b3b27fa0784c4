#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <vector>

namespace platform {

class Clock;
class SoundOutput;
class PasswordVault;

// The date and time of day. Tests use ManualWallClock, which moves with a manual Clock.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual QDateTime now() const = 0;
    qint64 epochMs() const { return now().toMSecsSinceEpoch(); }
};

class SystemWallClock final : public WallClock {
public:
    QDateTime now() const override;
};

// base + the clock's elapsed milliseconds; set() moves the base.
class ManualWallClock final : public WallClock {
public:
    ManualWallClock(const Clock &clock, QDateTime base);
    QDateTime now() const override;
    void set(const QDateTime &when);

private:
    const Clock &clock_;
    QDateTime base_;
    qint64 baseTicks_;
};

// Uniform random numbers in [0, 1).
class Random {
public:
    virtual ~Random() = default;
    virtual double next() = 0;
    // A whole number in [0, n).
    int below(int n);
};

class SystemRandom final : public Random {
public:
    double next() override;
};

class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) { }
    double next() override;

private:
    std::mt19937_64 engine_;
};

// Hands out the given values in turn, then falls back to a seeded source.
class ScriptedRandom final : public Random {
public:
    explicit ScriptedRandom(std::vector<double> values = {}) : values_(values.begin(), values.end()) { }
    void push(double v) { values_.push_back(v); }
    double next() override;

private:
    std::deque<double> values_;
    SeededRandom fallback_{7};
};

// Opening an address in the system browser and quitting the application.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool openUrl(const QUrl &url) = 0;
    virtual void quit() = 0;
};

class SystemShell final : public Shell {
public:
    bool openUrl(const QUrl &url) override;
    void quit() override;
};

// Records what the client asked for; openUrl answers `opens`.
class RecordingShell final : public Shell {
public:
    bool openUrl(const QUrl &url) override
    {
        opened.push_back(url);
        return opens;
    }
    void quit() override { ++quits; }
    std::vector<QUrl> opened;
    int quits = 0;
    bool opens = true;
};

// Everything of the platform that the client reaches, so tests can put fakes in its place.
struct Services {
    Clock &clock;
    WallClock &wall;
    Random &random;
    SoundOutput &sound;
    Shell &shell;
    PasswordVault &vault;
};

} // namespace platform
