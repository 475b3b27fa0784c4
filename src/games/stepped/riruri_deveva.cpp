/*
 * Runs the 60-second countdown of the game and fills a plain read-out screen. The constructor
 * gives the draw clock two handlers, one that counts down and one that starts the next period when
 * the time is up. resetStartValues() puts the state back to its starting point, and setup() shows
 * the draw count and next draw time held at that moment, so they have to be stored between the two
 * calls. The close control ends in closeToLobby().
 */
#include "games/stepped/riruri_deveva.h"

#include "client/game_client.h"
#include "client/time_text.h"
#include "ui/theme.h"

RiruriDeveva::RiruriDeveva(GameClient &client) : TimedGame(client, kPeriod)
{
    double_chance_timer.setHandlers([this] { double_chance_timer_fn(); },
                                    [this] { double_chance_timercomplete_fn(); });
}

void RiruriDeveva::build(scene::Element &root)
{
    screen_.build(root, title(), theme::kEmerald,
                  {QStringLiteral("player_txt"), QStringLiteral("double_unique_id_txt"),
                   QStringLiteral("double_nextDraw_time1"), QStringLiteral("min_txt"),
                   QStringLiteral("double_balance_txt"), QStringLiteral("close_double")});
}

void RiruriDeveva::resetStartValues()
{
    // The clock is made idle before the values are cleared.
    double_chance_timer.idle();
    double_game_rotation_wait = false;
    // The digits go back to -1 and not 0, as 0 is a real result on either wheel.
    double_pos_1 = double_pos_2 = -1;
    double_center_position = 0;
    double_game_count = 0;
    double_gamePlay = 0;
    next_draw_time1.clear();
    double_history_andar.clear();
    double_history_bahar.clear();
    double_history_doubles.clear();
    double_history_bonus.clear();
    double_history_time.clear();
    dbleChance_totalLast_bet = 0;
    dbleChance_bet_andar.clear();
    dbleChance_bet_bahar.clear();
    dbleChance_bet_double.clear();
    dbleChance_take = 0;
    double_total_bet = 0;
    double_fun_coin_value = 1;
    double_previous_total = 0;
}

void RiruriDeveva::setup()
{
    // An empty draw time is shown as blank and is not passed on for conversion.
    showFrame(QStringLiteral("Welcome, ") + client_.session.user_name, QString::number(double_game_count),
              next_draw_time1.isEmpty() ? QString() : am_pm_fun(next_draw_time1), [this] { close_double_fn(); });
}

void RiruriDeveva::showCountdown()
{
    screen_.setCountdown(twoDigits(double_time_remaining));
}

void RiruriDeveva::double_chance_timer_fn()
{
    countDown();
}

void RiruriDeveva::double_chance_timercomplete_fn()
{
    double_chance_timer.nextPeriod();
}

void RiruriDeveva::close_double_fn()
{
    close_doubleGamefN();
}

void RiruriDeveva::close_doubleGamefN()
{
    closeToLobby();
}
