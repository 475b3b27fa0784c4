#pragma once

// A game's board built on a root of its own over the end-to-end fixture, for tests that drive
// it by its handlers: the game's hooks recorded, the balance, the sounds and the board's cells.

#include "context/soundbank.h"
#include "scene/element.h"
#include "scene/view.h"
#include "support/client_fixture.h"
#include "ui/bet_cell.h"

#include <QString>

template <class StakeBoardType> struct BoardOnRoot {
    ClientFixture f;
    scene::Element *root = nullptr;
    StakeBoardType board{*f.client};
    int seconds; // the seconds left that the board is told
    int drawRequests = 0;
    int takes = 0;
    int purchases = 0;

    BoardOnRoot(const QString &rootName, int secondsLeft) : seconds(secondsLeft)
    {
        root = new scene::Element(nullptr, rootName, QSizeF(scene::kDesignWidth, scene::kDesignHeight));
        f.client->stage().addItem(root);
        board.build(*root);
        board.hooks.secondsLeft = [this] { return seconds; };
        board.hooks.requestDraw = [this] { ++drawRequests; };
        board.hooks.takeWin = [this] { ++takes; };
        board.hooks.purchaseTicket = [this] { ++purchases; };
        balance() = 1000;
        f.sound.clear();
    }

    double &balance() { return f.client->session.game_balance; }
    context::SoundBank &sounds() { return f.client->sounds(); }
    int played(const context::Sound &s) const { return f.sound.count(s.soundClass()); }
    scene::TextField *text(const QString &name) const { return scene::findAs<scene::TextField>(root, name); }

    double sumOfCells()
    {
        double sum = 0;
        board.forEachCell([&](ui::BetCell &c) { sum += c.value; });
        return sum;
    }
    int stakedCells()
    {
        int n = 0;
        board.forEachCell([&](ui::BetCell &c) { n += c.value > 0; });
        return n;
    }

    // The handlers that a pointer would run.
    void choose(int worth) { board.coin(worth).pressAndClick(); }
    void press(scene::Element &e) { e.trigger(scene::Event::Press); }
    void release(scene::Element &e) { e.trigger(scene::Event::Release); }
    void tap(scene::Element &e)
    {
        e.trigger(scene::Event::Press);
        e.trigger(scene::Event::Release);
    }
};
