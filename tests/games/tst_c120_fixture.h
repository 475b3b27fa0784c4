#pragma once

// Card 120 in the whole client against the development server: logged in and on screen 6.
#include "context/soundbank.h"
#include "games/stepped/c120_game.h"
#include "scene/element.h"
#include "support/client_fixture.h"
#include "support/game_player.h"

#include <QtTest>

struct C120Fixture {
    ClientFixture f;
    GamePlayer player{f, ScreenId::Card120};
    Card120 &game = *static_cast<Card120 *>(f.client->game(ScreenId::Card120));
    c120::Board &board = game.card120_board;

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
    SoundBank &sounds() { return f.client->sounds(); }
    int played(const Sound &s) const { return f.sound.count(s.soundClass()); }
    scene::Element *el(const QString &name) const { return f.element(name); }
    QString text(const QString &name) const { return f.text(name); }
    c120::PairCell &pair(const QString &name) { return board.pair(c120::cardNames120().indexOf(name)); }
    c120::Group &group(const QString &name) { return *board.group(name); }

    // The stake of every pair and single cell.
    double sumOfCells() const
    {
        double sum = 0;
        for (int i = 0; i < c120::kPairs; ++i)
            sum += board.pair(i).value;
        for (int j = 0; j < c120::kBaharCards; ++j)
            sum += board.single(j).value;
        return sum;
    }
};

// The money check: balance + total as before, the total the sum of the cells, both texts shown.
#define C120_CHECK_MONEY(fx, sum)                                                                                      \
    do {                                                                                                               \
        QCOMPARE(ui::cents((fx).balance() + (fx).game.card120_board.totalBet), (sum));                                      \
        QCOMPARE((fx).game.card120_board.totalBet, (fx).sumOfCells());                                                      \
        QCOMPARE((fx).text(QStringLiteral("card120_total_bet_txt")), ui::plainNumber((fx).game.card120_board.totalBet));    \
        QCOMPARE((fx).text(QStringLiteral("card120_balance_txt")), ui::balanceText((fx).balance()));                   \
    } while (0)
