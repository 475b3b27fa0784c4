#pragma once

#include "games/timed_game.h"

#include <QList>
#include <QStringList>


// Riruri Deveva: a two-digit number from 00 to 99 drawn every 60 seconds onto two digit wheels.
class RiruriDeveva final : public TimedGame {
public:
    static constexpr int kPeriod = 60;

    explicit RiruriDeveva(GameClient &client);

    ScreenId screen() const override { return ScreenId::RiruriDeveva; }
    QString game_id() const override { return QStringLiteral("30"); }
    QString title() const override { return QStringLiteral("Riruri Deveva"); }

    void build(scene::Element &root) override;
    void resetStartValues() override;
    void setup() override;

    void complete_doublefun_login(const QString &text);
    void double_chance_timer_fn();
    void double_chance_timercomplete_fn();
    void close_double_fn();
    void close_doubleGamefN();

    draw::DrawClock &double_chance_timer = drawClock_;
    int &double_time_left = double_chance_timer.time_left;
    int &double_time_remaining = double_chance_timer.time_remaining;
    bool double_game_rotation_wait = false;

    // The last result's tens and units digit; -1 while none is known.
    int double_pos_1 = -1;
    int double_pos_2 = -1;
    double double_center_position = 0;
    int double_game_count = 0;
    double double_gamePlay = 0;
    QString next_draw_time1;

    QList<int> double_history_andar;
    QList<int> double_history_bahar;
    QList<int> double_history_doubles;
    QList<int> double_history_bonus;
    QStringList double_history_time;

    // Stakes already sent for the current draw and the untaken win, from the start reply.
    double dbleChance_totalLast_bet = 0;
    QList<double> dbleChance_bet_andar;
    QList<double> dbleChance_bet_bahar;
    QList<double> dbleChance_bet_double;
    double dbleChance_take = 0;

    double double_total_bet = 0;
    int double_fun_coin_value = 1;
    double double_previous_total = 0;

protected:
    void startReplied(const QString &text) override { complete_doublefun_login(text); }

private:
    void showCountdown() override;
};
