/*
 * Declares a timed game whose start reply arrives through startReplied, passes to
 * complete_zd_login and from there to the shared start code together with startFields(). The clock
 * handlers and the close handler then drive the screen.
 */
#pragma once

#include "games/timed_game.h"
#include "games/twelve/twelve_start.h"

#include <QList>
#include <QStringList>

// The zodiac game: one of the twelve signs drawn every 60 seconds on a wheel.
class Zodiac final : public TimedGame {
public:
    static constexpr int kPeriod = 60;

    explicit Zodiac(GameContext &client);

    void build(scene::Element &root) override;
    void resetStartValues() override;
    void setup() override;

    void complete_zd_login(const QString &text);
    void zd_timer_fn();
    void zd_timercomplete_fn();
    void closeFromzd();
    void closeFrom_zd();

    int zd_win_position = 0; // the last drawn sign, 0 to 11
    // Handed to the shared start code by address, since that slot may also be null for a game
    // without a draw number.
    int zd_game_count = 0;
    QString next_draw_time;  // HH:MM
    QList<int> zd_history;
    QList<int> zd_history_bonus;
    QStringList zd_history_time;

    double zd_totalLast_bet = 0;
    QList<double> zd_all_bets;
    double zd_take = 0;
    double zd_previous_total = 0;
    double zd_bonus = 0;

protected:
    void startReplied(const QString &text) override { complete_zd_login(text); }

private:
    void showCountdown() override;
    twelve::StartFields startFields();
};
