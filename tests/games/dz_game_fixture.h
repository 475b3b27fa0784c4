#pragma once

// The 12-card game against the development server in the test process: entry at a chosen second
// of its draw period, the clock run second by second with the calls settled, stakes by presses.

#include "context/soundbank.h"
#include "games/twelve/dz_game.h"
#include "scene/element.h"
#include "support/client_fixture.h"
#include "support/game_player.h"
#include "devserver/games.h"
#include "devserver/dz_calls.h"

#include <QtTest>

// The fixture and the player of every game in one, with the 12-card game's own parts.
struct DzFixture : ClientFixture, GamePlayer {
    static constexpr int kPeriod = games::twelve::TwelveCard::kPeriod;
    static inline const QStringList kCards{"hearts_jack",   "hearts_queen", "hearts_king",   "spades_jack",
                                           "spades_queen",  "spades_king",  "diamonds_jack", "diamonds_queen",
                                           "diamonds_king", "clubs_jack",   "clubs_queen",   "clubs_king"};

    DzFixture() : GamePlayer(static_cast<ClientFixture &>(*this), context::ScreenId::TwelveCard) { }

    games::twelve::TwelveCard &game() { return static_cast<games::twelve::TwelveCard &>(gameBase()); }
    games::twelve::dz::Board &board() { return game().dz_board; }
    devserver::TwelveCardCalls &dzServer() { return server.twelveCard(); }
    QString info() { return board().infoText().text(); }
    int played(const context::Sound &s) const { return sound.count(s.soundClass()); }

    // The clock moves one second at a time, the calls settled after each.
    [[nodiscard]] bool run(int seconds) { return runSeconds(seconds); }
    // Runs second by second until `left` seconds are left (within the next period if need be).
    [[nodiscard]] bool runTo(int left) { return GamePlayer::runTo(left, 1000); }
    // Stakes already sent for the running draw (bet_details, 19 entries, cards from 7) and, when
    // win > 0, that much not yet taken; before the game starts.
    void sentBefore(const QList<double> &details, double total, double win)
    {
        devserver::Games &games = server.games();
        const qint64 uid = server.account(kUser)->uid;
        const QString id = QStringLiteral("31");
        games.placeStakes(uid, id, {games.draws(id).currentDraw(), {{QStringLiteral("bet_details"), details}}, total});
        games.setUntakenWin(uid, id, win);
    }
    // `coin` on the card at position by presses on the coin and the card.
    [[nodiscard]] bool stake(int position, int coin)
    {
        return press(QStringLiteral("dz_jokerCoin_%1").arg(coin)) && press(kCards[position]);
    }
};
