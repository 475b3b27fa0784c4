#pragma once

#include "games/timed_game.h"

#include <QList>
#include <QStringList>

#include <array>

// Zirere Zozoze: a number from 000 to 999 drawn every 120 seconds onto three digit wheels.
class ZirereZozoze final : public TimedGame {
public:
    static constexpr int kPeriod = 120;

    explicit ZirereZozoze(GameClient &client);

    ScreenId screen() const override { return ScreenId::ZirereZozoze; }
    QString game_id() const override { return QStringLiteral("17"); }
    QString title() const override { return QStringLiteral("Zirere Zozoze"); }

    void build(scene::Element &root) override;
    void resetStartValues() override;
    void setup() override;

    void complete_tripplefun_login(const QString &text);
    void tripple_chance_timer_fn();
    void tripple_chance_timercomplete_fn();
    void close_triple_fn();
    void close_trippleGamefN();

    // The draw clock and its seconds.
    draw::DrawClock &tripple_chance_timer = drawClock_;
    int &tripple_time_left = tripple_chance_timer.time_left;
    int &tripple_time_remaining = tripple_chance_timer.time_remaining;

    // The last result's hundreds, tens and units digit; -1 while none is known.
    int tripple_pos_1 = -1;
    int tripple_pos_2 = -1;
    int tripple_pos_3 = -1;
    int game_count = 0;
    QString next_draw_time1;

    QList<int> tripple_history_bonus;
    QList<int> tripple_history_singles;
    QList<int> tripple_history_doubles;
    QList<int> tripple_history_tripples;
    QStringList tripple_history_time;

    // Stakes already sent for the current draw and the untaken win, from the start reply.
    double tripple_totalLast_bet = 0;
    QList<double> tripple_single_bets;
    QList<double> tripple_double_bets;
    std::array<QList<double>, 10> tripple_bets; // tripple_bets0 .. tripple_bets9, by hundreds digit
    double tripple_take = 0;

    double tripple_total_bet = 0;
    int tripple_fun_coin_value = 1;
    double tripple_previous_total = 0;

protected:
    void startReplied(const QString &text) override { complete_tripplefun_login(text); }

private:
    void showCountdown() override;
};
