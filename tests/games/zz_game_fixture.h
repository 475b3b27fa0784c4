#pragma once

// Zirere Zozoze against the development server in the test process: the player of every game with
// the parts of this one, and staking on its board by real presses.

#include "context/soundbank.h"
#include "games/stepped/zz_game.h"
#include "scene/element.h"
#include "support/client_fixture.h"
#include "support/game_player.h"
#include "devserver/games.h"
#include "devserver/zirere_zozoze.h"

#include <QtTest>

// Plays Zirere Zozoze on a client fixture: the game's own parts beside the player of every game.
struct ZzPlayer : GamePlayer {
    static constexpr int kPeriod = ZirereZozoze::kPeriod;

    explicit ZzPlayer(ClientFixture &fixture) : GamePlayer(fixture, ScreenId::ZirereZozoze) {}

    ZirereZozoze &game() { return static_cast<ZirereZozoze &>(gameBase()); }
    ZzBoard &board() { return game().tripple_board; }
    devserver::ZirereZozozeCalls &zzServer() { return fx.server.zirereZozoze(); }
    QString info() { return board().infoText().text(); }
    int played(const Sound &s) const { return fx.sound.count(s.soundClass()); }
    SoundBank &sounds() { return fx.client->sounds(); }

    // Runs the 237 animation steps of a whole spin started now, and the seconds' ticks within
    // them: a spin started with L seconds left ends with L - 7 left.
    [[nodiscard]] bool runSpin() { return runSteps(237); }

    // One coin of `coin` on the cell by real presses: the coin, the tab of the cell's hundreds
    // window when that window is hidden, and the cell.
    void stake(ui::BetCell &cell, int coin)
    {
        QVERIFY(fx.press(board().coin(coin)));
        for (int w = 0; w < ZzBoard::kWindows && !cell.isVisible(); ++w)
            if (board().window(w).isAncestorOf(&cell))
                QVERIFY(fx.press(board().tab(w)));
        QVERIFY2(fx.press(cell), qPrintable(cell.objectName()));
    }
};

// The fixture and the player in one.
struct ZzFixture : ClientFixture, ZzPlayer {
    ZzFixture() : ZzPlayer(static_cast<ClientFixture &>(*this)) {}
};
