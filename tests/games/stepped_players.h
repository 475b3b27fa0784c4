#pragma once

// The stepped games on the end-to-end fixture: the player of every game with the parts of
// Zirere Zozoze, Riruri Deveva and Card 120 that their tests read, and staking by real presses.

#include "client/game_client.h"
#include "context/soundbank.h"
#include "devserver/games.h"
#include "devserver/rd_calls.h"
#include "devserver/zz_calls.h"
#include "games/stepped/c120_game.h"
#include "games/stepped/rd_game.h"
#include "games/stepped/zz_game.h"
#include "scene/element.h"
#include "support/client_fixture.h"
#include "support/game_player.h"

#include <QtTest>

// Plays Zirere Zozoze on a client fixture: the game's own parts beside the player of every game.
struct ZzPlayer : GamePlayer {
    static constexpr int kPeriod = games::stepped::ZirereZozoze::kPeriod;

    explicit ZzPlayer(ClientFixture &fixture) : GamePlayer(fixture, context::ScreenId::ZirereZozoze) { }

    games::stepped::ZirereZozoze &game() { return static_cast<games::stepped::ZirereZozoze &>(gameBase()); }
    games::stepped::ZzBoard &board() { return game().tripple_board; }
    devserver::ZirereZozozeCalls &zzServer() { return fx.server.zirereZozoze(); }
    QString info() { return board().infoText().text(); }
    int played(const context::Sound &s) const { return fx.sound.count(s.soundClass()); }
    context::SoundBank &sounds() { return fx.client->sounds(); }

    // Runs the 237 animation steps of a whole spin started now, and the seconds' ticks within
    // them: a spin started with L seconds left ends with L - 7 left.
    [[nodiscard]] bool runSpin() { return runSteps(237); }

    // One coin of `coin` on the cell by real presses: the coin, the tab of the cell's hundreds
    // window when that window is hidden, and the cell.
    void stake(ui::BetCell &cell, int coin)
    {
        QVERIFY(fx.press(board().coin(coin)));
        for (int w = 0; w < games::stepped::ZzBoard::kWindows && !cell.isVisible(); ++w)
            if (board().window(w).isAncestorOf(&cell))
                QVERIFY(fx.press(board().tab(w)));
        QVERIFY2(fx.press(cell), qPrintable(cell.objectName()));
    }
};

// The fixture and the player in one.
struct ZzFixture : ClientFixture, ZzPlayer {
    ZzFixture() : ZzPlayer(static_cast<ClientFixture &>(*this)) { }
};

// Plays Riruri Deveva on a client fixture: the game's own parts beside the player of every game.
struct RdPlay : GamePlayer {
    static constexpr int kPeriod = games::stepped::RiruriDeveva::kPeriod;

    explicit RdPlay(ClientFixture &fixture) : GamePlayer(fixture, context::ScreenId::RiruriDeveva) { }

    games::stepped::RiruriDeveva &game() const { return static_cast<games::stepped::RiruriDeveva &>(gameBase()); }
    games::stepped::RdBoard &board() const { return game().board; }
    devserver::RiruriDevevaCalls &calls() const { return fx.server.riruriDeveva(); }
    const devserver::DrawSchedule &draws() const { return schedule(); }
    double &balance() const { return fx.client->session.game_balance; }
    context::SoundBank &sounds() const { return fx.client->sounds(); }
    int played(const context::Sound &s) const { return fx.sound.count(s.soundClass()); }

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

// Card 120, logged in and on screen 6, with its board and cells by name.
struct C120Fixture {
    ClientFixture f;
    GamePlayer player{f, context::ScreenId::Card120};
    games::stepped::Card120 &game = *static_cast<games::stepped::Card120 *>(f.client->game(context::ScreenId::Card120));
    games::stepped::c120::Board &board = game.card120_board;

    // Logs in and enters the game from the lobby; false when screen 6 does not show.
    [[nodiscard]] bool enter() { return player.enterNow(); }

    // Enters, then stands the clock still at `seconds` left with this balance and runs the screen
    // set-up again, as an entry at that second would.
    [[nodiscard]] bool enterAt(int seconds, double money = 1000)
    {
        if (!enter())
            return false;
        game.drawClock().stop();
        game.drawClock().time_remaining = seconds;
        balance() = money;
        game.setup();
        f.sound.clear();
        return true;
    }

    // Moves the manual clock on in small steps, letting the calls of each step finish.
    [[nodiscard]] bool run(int ms, int stepMs = 50) { return player.run(ms, stepMs); }

    double &balance() { return f.client->session.game_balance; }
    context::SoundBank &sounds() { return f.client->sounds(); }
    int played(const context::Sound &s) const { return f.sound.count(s.soundClass()); }
    scene::Element *el(const QString &name) const { return f.element(name); }
    QString text(const QString &name) const { return f.text(name); }
    games::stepped::c120::PairCell &pair(const QString &name)
    {
        return board.pair(games::stepped::c120::cardNames120().indexOf(name));
    }
    games::stepped::c120::Group &group(const QString &name) { return *board.group(name); }

    // The stake of every pair and single cell.
    double sumOfCells() const
    {
        double sum = 0;
        for (int i = 0; i < games::stepped::c120::kPairs; ++i)
            sum += board.pair(i).value;
        for (int j = 0; j < games::stepped::c120::kBaharCards; ++j)
            sum += board.single(j).value;
        return sum;
    }
};

// The money check: balance + total as before, the total the sum of the cells, both texts shown.
#define C120_CHECK_MONEY(fx, sum)                                                                                      \
    do {                                                                                                               \
        QCOMPARE(ui::cents((fx).balance() + (fx).game.card120_board.totalBet), (sum));                                 \
        QCOMPARE((fx).game.card120_board.totalBet, (fx).sumOfCells());                                                 \
        QCOMPARE((fx).text(QStringLiteral("card120_total_bet_txt")),                                                   \
                 ui::plainNumber((fx).game.card120_board.totalBet));                                                   \
        QCOMPARE((fx).text(QStringLiteral("card120_balance_txt")), ui::balanceText((fx).balance()));                   \
    } while (0)
