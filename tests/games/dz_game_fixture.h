#pragma once

// The 12-card game against the development server in the test process: entry at a chosen second
// of its draw period, the clock run second by second with the calls settled, stakes by presses.

#include "context/soundbank.h"
#include "games/twelve/dz_game.h"
#include "scene/element.h"
#include "support/client_fixture.h"
#include "devserver/games.h"
#include "devserver/twelve_card.h"

#include <QtTest>

struct DzFixture : ClientFixture {
    static constexpr int kPeriod = TwelveCard::kPeriod;
    static inline const QStringList kCards{"hearts_jack",   "hearts_queen", "hearts_king",   "spades_jack",
                                           "spades_queen",  "spades_king",  "diamonds_jack", "diamonds_queen",
                                           "diamonds_king", "clubs_jack",   "clubs_queen",   "clubs_king"};

    TwelveCard &game() { return *static_cast<TwelveCard *>(client->game(ScreenId::TwelveCard)); }
    dz::Board &board() { return game().dz_board; }
    devserver::TwelveCardCalls &dzServer() { return server.twelveCard(); }
    const devserver::DrawSchedule &schedule() { return server.games().draws(QStringLiteral("31")); }
    bool showing() const { return client->showing(ScreenId::TwelveCard); }
    int left() { return game().drawClock().time_remaining; }
    double balance() const { return client->session.game_balance; }
    QString info() { return board().infoText().text(); }
    int played(const Sound &s) const { return sound.count(s.soundClass()); }

    void alignWall(int leftInPeriod)
    {
        const QDateTime now = wall.now();
        const qint64 secs = now.toSecsSinceEpoch();
        qint64 at = secs - secs % kPeriod + kPeriod - leftInPeriod;
        if (at < secs || (at == secs && now.time().msec() != 0))
            at += kPeriod;
        wall.set(QDateTime::fromSecsSinceEpoch(at, now.timeZone()));
    }
    [[nodiscard]] bool enter(int leftInPeriod)
    {
        if (!client->showing(ScreenId::Lobby) && !login())
            return false;
        alignWall(leftInPeriod);
        if (!press(QStringLiteral("card_12_btn")) || !settle())
            return false;
        sound.clear();
        return showing() && left() == leftInPeriod;
    }
    [[nodiscard]] bool run(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            clock.advance(1000);
            if (!settle())
                return false;
        }
        return true;
    }
    [[nodiscard]] bool runTo(int leftInPeriod)
    {
        for (int i = 0; i <= kPeriod + 5; ++i) {
            if (left() == leftInPeriod && i > 0)
                return true;
            if (!run(1))
                return false;
        }
        return false;
    }
    // `coin` on the card at position by presses on the coin and the card.
    [[nodiscard]] bool stake(int position, int coin)
    {
        return press(QStringLiteral("dz_jokerCoin_%1").arg(coin)) && press(kCards[position]);
    }
    QHash<QString, QString> lastFields(const QString &endpoint)
    {
        QHash<QString, QString> out;
        const auto list = requests(endpoint);
        if (!list.isEmpty()) {
            for (const auto &[name, value] : list.last().fields)
                out.insert(name, value);
        }
        return out;
    }
};
