#pragma once

// Riruri Deveva on the end-to-end fixture: the client and the development server on one manual
// clock, the game entered at a chosen second of its draw period by the player of every game.

#include "client/game_client.h"
#include "context/soundbank.h"
#include "games/stepped/rd_game.h"
#include "devserver/games.h"
#include "devserver/riruri_deveva.h"
#include "scene/element.h"
#include "support/client_fixture.h"
#include "support/game_player.h"

#include <QtTest>


// Plays Riruri Deveva on a client fixture: the game's own parts beside the player of every game.
struct RdPlay : GamePlayer {
    static constexpr int kPeriod = RiruriDeveva::kPeriod;

    explicit RdPlay(ClientFixture &fixture) : GamePlayer(fixture, ScreenId::RiruriDeveva) {}

    RiruriDeveva &game() const { return static_cast<RiruriDeveva &>(gameBase()); }
    RdBoard &board() const { return game().board; }
    devserver::RiruriDevevaCalls &calls() const { return fx.server.riruriDeveva(); }
    const devserver::DrawSchedule &draws() const { return schedule(); }
    double &balance() const { return fx.client->session.game_balance; }
    SoundBank &sounds() const { return fx.client->sounds(); }
    int played(const Sound &s) const { return fx.sound.count(s.soundClass()); }

    // Seconds elapsed in the server's running period of the game.
    int elapsed() const { return int(fx.wall.now().toSecsSinceEpoch() % kPeriod); }

    // Chooses a coin and puts it on a cell, by real presses.
    void stake(ui::BetCell &cell, int coin)
    {
        QVERIFY(fx.press(board().coin(coin)));
        QVERIFY2(fx.press(cell), qPrintable(cell.objectName()));
    }

    QString notification() const { return game().elements().double_info_txt->text(); }
    bool notificationShows() const { return game().elements().doubleChanceNotification->isVisible(); }
};
