#pragma once

// The zodiac game against the development server in the test process: helpers on the end-to-end
// fixture to enter the game at a chosen second of its draw period, to run the clock second by
// second with the calls settled, and to stake on the board. The screens tool uses them too.

#include "context/soundbank.h"
#include "games/twelve/zd_game.h"
#include "scene/element.h"
#include "period_player.h"
#include "support/client_fixture.h"
#include "devserver/games.h"
#include "devserver/zd_calls.h"

#include <QtTest>

struct ZdPlayer {
    static constexpr int kPeriod = Zodiac::kPeriod;

    explicit ZdPlayer(ClientFixture &fixture) : fx(fixture) { }
    ClientFixture &fx;

    Zodiac &game() { return *static_cast<Zodiac *>(fx.client->game(ScreenId::Zodiac)); }
    twelve::SignBoard &board() { return game().board; }
    devserver::SignWheelCalls &zdServer() { return fx.server.zodiac(); }
    const devserver::DrawSchedule &schedule() { return fx.server.games().draws(QStringLiteral("102")); }
    bool showing() const { return fx.client->showing(ScreenId::Zodiac); }
    int left() { return game().drawClock().time_remaining; }
    double balance() const { return fx.client->session.game_balance; }
    QString info() { return board().infoText().text(); }
    int played(const Sound &s) const { return fx.sound.count(s.soundClass()); }
    SoundBank &sounds() { return fx.client->sounds(); }

    // The wall clock at the next second with `left` seconds left in the server's period.
    void alignWall(int left) { period::alignWall(fx, kPeriod, left); }

    // Logs in (once) and starts the game with `left` seconds left in its period.
    [[nodiscard]] bool enter(int left)
    {
        if (!fx.client->showing(ScreenId::Lobby) && !fx.login())
            return false;
        alignWall(left);
        if (!fx.press(QStringLiteral("tavro_rashi_btn")) || !fx.settle())
            return false;
        fx.sound.clear();
        return showing() && this->left() == left;
    }

    // The clock moves one second at a time, the calls settled after each.
    [[nodiscard]] bool run(int seconds) { return period::run(fx, seconds); }
    // Runs until `left` seconds are left (within the next period if need be).
    [[nodiscard]] bool runTo(int left)
    {
        return period::runTo(
            fx, kPeriod, [this] { return this->left(); }, left);
    }
    // Runs in small steps until the wheel has landed and the result shows.
    [[nodiscard]] bool runSpin()
    {
        for (int i = 0; i < 400; ++i) {
            fx.clock.advance(50);
            if (!fx.settle())
                return false;
            if (!game().round.spinning())
                return true;
        }
        return false;
    }

    void stake(ui::BetCell &cell, int coin)
    {
        board().selectCoin(coin);
        cell.trigger(scene::Event::Press);
        cell.trigger(scene::Event::Release);
    }

    // The fields of the last request of an endpoint.
    QHash<QString, QString> lastFields(const QString &endpoint) { return period::lastFields(fx, endpoint); }
    QStringList fieldNames(const QString &endpoint)
    {
        QStringList out;
        const auto list = fx.requests(endpoint);
        if (!list.isEmpty()) {
            for (const auto &[name, value] : list.last().fields)
                out << name;
        }
        return out;
    }
};

struct ZdFixture : ClientFixture, ZdPlayer {
    ZdFixture() : ZdPlayer(static_cast<ClientFixture &>(*this)) { }
};
