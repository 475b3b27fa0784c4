#pragma once

// A sign wheel game (the zodiac game or Ziruv) against the development server in the test
// process: helpers on the end-to-end fixture to enter the game at a chosen second of its draw
// period or from a scripted start reply, to run the clock second by second with the calls
// settled, and to stake on the board. The screens tool uses them too.

#include "context/soundbank.h"
#include "games/twelve/zd_game.h"
#include "games/twelve/zv_game.h"
#include "scene/element.h"
#include "support/client_fixture.h"
#include "support/game_player.h"
#include "devserver/games.h"
#include "devserver/sign_wheel_calls.h"

#include <QtTest>

// What a test needs to know of one sign wheel game beside its row of every game.
struct SignRow {
    QString name;
    context::ScreenId screen;
    QString prefix; // of the screen's instance names
    QString gameId;
    QString accepted; // the accepted-bet text before the id
    bool gameIdShown; // "Game ID: " and the draw number show
};
Q_DECLARE_METATYPE(const SignRow *)

inline const SignRow &zodiacRow()
{
    static const SignRow r{QStringLiteral("zodiac"),
                           context::ScreenId::Zodiac,
                           QStringLiteral("zd_"),
                           QStringLiteral("102"),
                           QStringLiteral("Your Bet has been Accepted and id is : "),
                           true};
    return r;
}

inline const SignRow &ziruvRow()
{
    static const SignRow r{QStringLiteral("ziruv"),
                           context::ScreenId::Ziruv,
                           QStringLiteral("ziruv_"),
                           QStringLiteral("207"),
                           QStringLiteral("Your Bet has been Accepted with id: "),
                           false};
    return r;
}

// A global data table of the two games: rows "zodiac" and "ziruv" with the column "row".
inline void signRowsData()
{
    QTest::addColumn<const SignRow *>("row");
    for (const SignRow *r : {&zodiacRow(), &ziruvRow()})
        QTest::newRow(qPrintable(r->name)) << r;
}

// Plays a sign wheel game on a client fixture: the game's own parts beside the player of every game.
struct ZdPlayer : GamePlayer {
    static constexpr int kPeriod = games::twelve::TwelveGame::kPeriod;

    explicit ZdPlayer(ClientFixture &fixture, const SignRow &game = zodiacRow())
        : GamePlayer(fixture, game.screen), sign(game)
    { }
    const SignRow &sign;

    games::twelve::SignWheelGame &game() { return static_cast<games::twelve::SignWheelGame &>(gameBase()); }
    games::twelve::SignBoard &board() { return game().board; }
    devserver::SignWheelCalls &zdServer()
    {
        return sign.screen == context::ScreenId::Ziruv ? fx.server.ziruv() : fx.server.zodiac();
    }
    // The instance name of the game's element `name` ("take_btn": "zd_take_btn").
    QString named(const QString &name) const { return sign.prefix + name; }
    QString info() { return board().infoText().text(); }
    int played(const context::Sound &s) const { return fx.sound.count(s.soundClass()); }
    context::SoundBank &sounds() { return fx.client->sounds(); }

    // Logs in (once) and starts the game from a scripted start reply, the wall clock aligned to
    // its `time`.
    [[nodiscard]] bool enterWith(const QJsonObject &reply)
    {
        if (!fx.client->showing(context::ScreenId::Lobby) && !fx.login())
            return false;
        alignWall(kPeriod - reply.value(QStringLiteral("time")).toInt());
        fx.server.script(QStringLiteral("start"), devserver::Action::reply(reply));
        if (!fx.press(row.button) || !fx.settle())
            return false;
        fx.sound.clear();
        return showing();
    }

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
        QVERIFY(fx.press(cell));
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
    explicit ZdFixture(const SignRow &game = zodiacRow()) : ZdPlayer(static_cast<ClientFixture &>(*this), game) { }
};
