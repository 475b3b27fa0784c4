#pragma once

#include "games/game_screen.h"
#include "games/timed_game.h"
#include "games/twelve/twelve_start.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace games::twelve {

// What sets one twelve-position game apart from the others: its name and numbers, its frame and
// the texts of it, and its start reply.
struct TwelveTable {
    context::GameIdentity identity;
    QColor accent;
    games::ScreenNames names;
    QString greeting;         // before the user name in the player line
    bool showsDrawNumber;     // false: no draw number is read or shown
    QString drawNumberPrefix; // before the draw number
    QString drawTimePrefix;   // before the next draw time
    bool twoDigitCountdown;   // the seconds left as two digits ("05")
    StartSpec start;
};

// The base of the zodiac game, Ziruv and the 12-card game: twelve positions drawn every 60
// seconds, their frame, their start reply, the draw clock's tick and period end, and the close.
class TwelveGame : public TimedGame {
public:
    static constexpr int kPeriod = 60;

    void build(scene::Element &root) override;
    void resetStartValues() override;
    void setup() override;

    // The start reply: complete_zd_login, complete_ziruv_login, complete_dz_12card_login.
    void completeStart(const QString &text);
    // The draw clock's tick and period end: zd_timer_fn / zd_timercomplete_fn, ziruv_timer_fn /
    // ziruv_timercomplete_fn, dz_joker_timer_fn / dz_joker_timercomplete_fn.
    void timerTick();
    void timerComplete();
    // The close control's press, to the lobby: closeFromzd, closeFromZiruv, closeFromJoker; each
    // runs the game's close (closeFrom_zd, closeFrom_ziruv, dz_closeFrom_Joker).
    void closeGame() override;

    int winPosition = 0;     // zd_win_position, ziruv_win_position; dz_joker_win_position, a card code
    qint64 gameCount = 0;    // zd_game_count, ziruv_game_count (kept at 0), dz_joker_game_count
    QString nextDrawTime;    // next_draw_time, dz_next_draw_time2: HH:MM
    QList<int> history;      // zd_history, ziruv_history, dz_joker_history
    QList<int> historyBonus; // zd_history_bonus, ziruv_history_bonus, dz_joker_bonus_history
    QStringList historyTime; // zd_history_time, ziruv_history_time, dz_joker_history_time

    double totalLastBet = 0;  // zd_totalLast_bet, ziruv_totalLast_bet, dz_joker_totalLast_bet
    QList<double> allBets;    // zd_all_bets, ziruv_all_bets, dz_joker_all_bets
    double take = 0;          // zd_take, ziruv_take, dz_joker_take
    double previousTotal = 0; // zd_previous_total, ziruv_previous_total, dz_joker_previous_total
    double bonus = 0;         // zd_bonus, ziruv_bonus, dz_joker_bonus

    const TwelveTable &table() const { return table_; }

protected:
    TwelveGame(context::GameContext &client, const TwelveTable &table);

    void startReplied(const QString &text) override { completeStart(text); }
    void showCountdown() override;

private:
    StartFields startFields();

    const TwelveTable &table_;
};

} // namespace games::twelve
