#pragma once

// The zodiac game against the development server in the test process: helpers on the end-to-end
// fixture to enter the game at a chosen second of its draw period, to run the clock second by
// second with the calls settled, and to stake on the board. The screens tool uses them too.

#include "context/soundbank.h"
#include "games/twelve/zd_game.h"
#include "scene/element.h"
#include "support/client_fixture.h"
#include "support/game_player.h"
#include "devserver/games.h"
#include "devserver/zd_calls.h"

#include <QtTest>

// Plays the zodiac game on a client fixture: the game's own parts beside the player of every game.
struct ZdPlayer : GamePlayer {
    static constexpr int kPeriod = Zodiac::kPeriod;

    explicit ZdPlayer(ClientFixture &fixture) : GamePlayer(fixture, ScreenId::Zodiac) { }

    Zodiac &game() { return static_cast<Zodiac &>(gameBase()); }
    twelve::SignBoard &board() { return game().board; }
    devserver::SignWheelCalls &zdServer() { return fx.server.zodiac(); }
    QString info() { return board().infoText().text(); }
    int played(const Sound &s) const { return fx.sound.count(s.soundClass()); }
    SoundBank &sounds() { return fx.client->sounds(); }

    // The clock moves one second at a time, the calls settled after each.
    [[nodiscard]] bool run(int seconds) { return runSeconds(seconds); }
    // Runs second by second until `left` seconds are left (within the next period if need be).
    [[nodiscard]] bool runTo(int left) { return GamePlayer::runTo(left, 1000); }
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
