/*
 * Runs the 60 second game on the draw clock of its base class: a tick goes through
 * card120_timer_fn to countDown, and the end of a period goes on to the next one. The card120_
 * timer and time names are references into that clock, so a change through either name is seen by
 * both.
 */
#include "games/stepped/card120.h"

#include "client/game_client.h"
#include "client/time_text.h"
#include "ui/theme.h"

Card120::Card120(GameClient &client) : TimedGame(client, kPeriod)
{
    card120_timer.setHandlers([this] { card120_timer_fn(); }, [this] { card120_timercomplete_fn(); });
}

void Card120::build(scene::Element &root)
{
    screen_.build(root, title(), theme::kGoldDark,
                  {QStringLiteral("player_txt"), QStringLiteral("card120_unique_id_txt"),
                   QStringLiteral("card120_DrawTime_txt"), QStringLiteral("card120_time_txt"),
                   QStringLiteral("card120_balance_txt"), QStringLiteral("close_ace")});
}

void Card120::resetStartValues()
{
    card120_timer.idle();
    card120_game_rotation_wait = false;
    card120_win_position.clear();
    card120_pos_1.clear();
    card120_pos_2.clear();
    card120_center_position = 0;
    card120_game_count = 0;
    next_draw_time.clear();
    card120_history_andar.clear();
    card120_history_bahar.clear();
    card120_history_time.clear();
    card120_totalLast_bet = 0;
    card120_single_bets.clear();
    card120_double_bets.clear();
    card120_take = 0;
    card120_total_bet = 0;
    card120_previous_total = 0;
    // One rather than zero, so that a coin value is always chosen.
    card120_coin_value = 1;
}

// Shows the count and draw time stored earlier, so those must be filled first; an empty draw time
// stays empty instead of being formatted.
void Card120::setup()
{
    // The player line is the user name alone.
    showFrame(client_.session.user_name, QString::number(card120_game_count),
              next_draw_time.isEmpty() ? QString() : am_pm_fun(next_draw_time), [this] { close_card120_fn(); });
}

void Card120::showCountdown()
{
    const int left = card120_time_remaining;
    // The leading 0 is fixed text, which fits minutes of one digit: 60 seconds give "01 : 00".
    screen_.setCountdown(QStringLiteral("0%1 : %2").arg(left / 60).arg(twoDigits(left % 60)));
}

void Card120::card120_timer_fn()
{
    countDown();
}

void Card120::card120_timercomplete_fn()
{
    card120_timer.nextPeriod();
}

void Card120::close_card120_fn()
{
    closeFrom_card120();
}

void Card120::closeFrom_card120()
{
    closeToLobby();
}
