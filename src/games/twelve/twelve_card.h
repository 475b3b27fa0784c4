#pragma once

#include "games/timed_game.h"
#include "games/twelve/twelve_start.h"
#include "platform/clock.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <array>

// The 12-card game: one of the jack, queen and king of four suits drawn every 60 seconds on two
// wheels.
class TwelveCard final : public TimedGame {
public:
    static constexpr int kPeriod = 60;

    explicit TwelveCard(GameContext &client);

    void build(scene::Element &root) override;
    void resetStartValues() override;
    void setup() override;
    void leave() override;

    void complete_dz_12card_login(const QString &text);
    // The 12-card round timer's tick and period end.
    void dz_joker_timer_fn();
    void dz_joker_timercomplete_fn();
    void closeFromJoker();
    void dz_closeFrom_Joker();

    // The resting angle of both wheels for each position 0 to 11.
    static constexpr std::array<int, 12> dz_joker_lastPosArray{90, -150, -32, 180, -60, 60, -90, 31, 150, 0, 120, -120};

    // The 12-card round timer.

    int dz_joker_pos_1 = 0;
    int dz_joker_win_position = 0; // card code of the last draw, 10 x suit + rank
    int dz_joker_game_count = 0;
    QString dz_next_draw_time2;    // HH:MM
    QList<int> dz_joker_history;
    QList<int> dz_joker_bonus_history;
    QStringList dz_joker_history_time;

    double dz_joker_totalLast_bet = 0;
    QList<double> dz_joker_all_bets; // 19 entries, 7 to 18 the twelve cards by position
    double dz_joker_take = 0;
    double dz_joker_previous_total = 0;
    double dz_joker_bonus = 0;

    // The wall clock of the screen, read once by start-up; its timer is made here, not started.
    platform::TimerPtr myTimer;
    QDateTime myDate;
    int myHour = 0, myMinute = 0, mySeconds = 0, myMonth = 0, myDay = 0, myYear = 0;
    QString ap_pm;

protected:
    void startReplied(const QString &text) override { complete_dz_12card_login(text); }

private:
    void showCountdown() override;
    twelve::StartFields startFields();
};
