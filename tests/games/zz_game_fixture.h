#pragma once

// Zirere Zozoze against the development server in the test process: helpers on the end-to-end
// fixture to enter the game at a chosen second of its draw period, to let the clock run second by
// second with the calls settled, and to stake on the board. The screens tool uses them too.

#include "context/soundbank.h"
#include "games/stepped/zz_game.h"
#include "scene/element.h"
#include "support/client_fixture.h"
#include "devserver/games.h"
#include "devserver/zirere_zozoze.h"

#include <QtTest>

// Plays Zirere Zozoze on a client fixture.
struct ZzPlayer {
    static constexpr int kPeriod = ZirereZozoze::kPeriod;

    explicit ZzPlayer(ClientFixture &fixture) : fx(fixture) {}
    ClientFixture &fx;

    ZirereZozoze &game() { return *static_cast<ZirereZozoze *>(fx.client->game(ScreenId::ZirereZozoze)); }
    ZzBoard &board() { return game().tripple_board; }
    devserver::ZirereZozozeCalls &zzServer() { return fx.server.zirereZozoze(); }
    const devserver::DrawSchedule &schedule() { return fx.server.games().draws(QStringLiteral("17")); }
    bool showing() const { return fx.client->showing(ScreenId::ZirereZozoze); }
    int left() { return game().drawClock().time_remaining; }
    double balance() const { return fx.client->session.game_balance; }
    QString info() { return board().infoText().text(); }
    int played(const Sound &s) const { return fx.sound.count(s.soundClass()); }
    SoundBank &sounds() { return fx.client->sounds(); }

    // Moves the wall clock forward to the next whole second at which the server's draw period
    // has `left` seconds left (it stays when that is now).
    void alignWall(int left)
    {
        const QDateTime now = fx.wall.now();
        const qint64 secs = now.toSecsSinceEpoch();
        qint64 at = secs - secs % kPeriod + kPeriod - left;
        if (at < secs || (at == secs && now.time().msec() != 0))
            at += kPeriod;
        fx.wall.set(QDateTime::fromSecsSinceEpoch(at, now.timeZone()));
    }

    // Logs in (once) and starts the game with `left` seconds left in its period.
    [[nodiscard]] bool enter(int left)
    {
        if (!fx.client->showing(ScreenId::Lobby) && !fx.login())
            return false;
        alignWall(left);
        if (!fx.press(QStringLiteral("triple_chance_btn")) || !fx.settle())
            return false;
        fx.sound.clear();
        return showing() && this->left() == left;
    }

    // The clock moves one second at a time, the calls settled after each.
    [[nodiscard]] bool run(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            fx.clock.advance(1000);
            if (!fx.settle())
                return false;
        }
        return true;
    }
    // Runs until `left` seconds are left (within the next period if need be).
    [[nodiscard]] bool runTo(int left)
    {
        for (int i = 0; i <= kPeriod; ++i) {
            if (this->left() == left && i > 0)
                return true;
            if (!run(1))
                return false;
        }
        return false;
    }
    // Runs the 237 animation steps of a whole spin started now, and the seconds' ticks within
    // them: a spin started with L seconds left ends with L - 7 left.
    [[nodiscard]] bool runSpin()
    {
        fx.clock.advance(237 * 1000 / platform::Clock::kStepsPerSecond + 10);
        return fx.settle();
    }

    // One coin of `coin` on the cell by a press and release.
    void stake(ui::BetCell &cell, int coin)
    {
        board().selectCoin(coin);
        cell.trigger(scene::Event::Press);
        cell.trigger(scene::Event::Release);
    }

    // The fields of the last request of an endpoint.
    QHash<QString, QString> lastFields(const QString &endpoint)
    {
        QHash<QString, QString> out;
        const auto list = fx.requests(endpoint);
        if (!list.isEmpty()) {
            for (const auto &[name, value] : list.last().fields)
                out.insert(name, value);
        }
        return out;
    }
};

// The fixture and the player in one.
struct ZzFixture : ClientFixture, ZzPlayer {
    ZzFixture() : ZzPlayer(static_cast<ClientFixture &>(*this)) {}
};
