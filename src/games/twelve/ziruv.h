#pragma once

#include "games/timed_game.h"
#include "games/twelve/twelve_start.h"

#include <QList>
#include <QStringList>

// Ziruv: one of twelve pictures drawn every 60 seconds on a wheel.
class Ziruv final : public TimedGame {
public:
    static constexpr int kPeriod = 60;

    explicit Ziruv(GameContext &client);

    void build(scene::Element &root) override;
    void resetStartValues() override;
    void setup() override;

    void complete_ziruv_login(const QString &text);
    void ziruv_timer_fn();
    void ziruv_timercomplete_fn();
    void closeFromZiruv();
    void closeFrom_ziruv();

    int ziruv_win_position = 0; // the last drawn picture, 0 to 11
    int ziruv_game_count = 0;   // kept at 0: Ziruv shows no draw number
    QString next_draw_time;  // HH:MM
    QList<int> ziruv_history;
    QList<int> ziruv_history_bonus;
    QStringList ziruv_history_time;

    double ziruv_totalLast_bet = 0;
    QList<double> ziruv_all_bets;
    double ziruv_take = 0;
    double ziruv_previous_total = 0;
    double ziruv_bonus = 0;

protected:
    void startReplied(const QString &text) override { complete_ziruv_login(text); }

private:
    void showCountdown() override;
    twelve::StartFields startFields();
};
