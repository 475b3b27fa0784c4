#pragma once

#include "games/timed_game.h"

#include <QList>
#include <QStringList>

// Card 120: one of 120 names, an andar code and a bahar card, drawn every 60 seconds onto two
// wheels.
class Card120 final : public TimedGame {
public:
    static constexpr int kPeriod = 60;

    explicit Card120(GameClient &client);

    ScreenId screen() const override { return ScreenId::Card120; }
    QString game_id() const override { return QStringLiteral("93"); }
    QString title() const override { return QStringLiteral("Card 120"); }

    void build(scene::Element &root) override;
    void resetStartValues() override;
    void setup() override;

    void complete_120cards_login(const QString &text);
    void card120_timer_fn();
    void card120_timercomplete_fn();
    void close_card120_fn();
    void closeFrom_card120();

    draw::DrawClock &card120_timer = drawClock_;
    int &card120_time_left = drawClock_.time_left;
    int &card120_time_remaining = drawClock_.time_remaining;
    bool card120_game_rotation_wait = false;

    // The last drawn name ("A1JC"), its andar code and its bahar card.
    QString card120_win_position;
    QString card120_pos_1;
    QString card120_pos_2;
    double card120_center_position = 0;
    int card120_game_count = 0;
    QString next_draw_time;

    QStringList card120_history_andar;
    QStringList card120_history_bahar;
    QStringList card120_history_time;

    // Stakes already sent for the current draw and the untaken win, from the start reply.
    double card120_totalLast_bet = 0;
    QList<double> card120_single_bets;
    QList<double> card120_double_bets;
    double card120_take = 0;

    double card120_total_bet = 0;
    double card120_previous_total = 0;
    int card120_coin_value = 1;

protected:
    void startReplied(const QString &text) override { complete_120cards_login(text); }

private:
    void showCountdown() override;
};
