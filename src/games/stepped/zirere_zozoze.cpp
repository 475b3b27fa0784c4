/*
 * Runs a three-digit draw game on the shared timed-game frame. The constructor hooks the draw
 * clock, build() lays out the screen, resetStartValues() returns the state to its defaults and
 * setup() shows the frame from the current values. Clock ticks count down, a completed period
 * starts the next one, and closing leads back to the lobby.
 */
#include "games/stepped/zirere_zozoze.h"

#include "client/game_client.h"
#include "client/time_text.h"
#include "ui/theme.h"

ZirereZozoze::ZirereZozoze(GameClient &client) : TimedGame(client, kPeriod)
{
    // tripple_chance_timer is a reference to the inherited drawClock_, bound before this body
    // runs, so the handlers land on the base's clock.
    tripple_chance_timer.setHandlers([this] { tripple_chance_timer_fn(); },
                                     [this] { tripple_chance_timercomplete_fn(); });
}

void ZirereZozoze::build(scene::Element &root)
{
    screen_.build(root, title(), theme::kCrimson,
                  {QStringLiteral("player_txt"), QStringLiteral("unique_id_txt"),
                   QStringLiteral("nextDraw_time1"), QStringLiteral("tripple_time_txt"),
                   QStringLiteral("tripple_balance_txt"), QStringLiteral("close_triple")});
}

void ZirereZozoze::resetStartValues()
{
    tripple_chance_timer.idle();
    // Zero is a valid digit, so an unknown result needs -1.
    tripple_pos_1 = tripple_pos_2 = tripple_pos_3 = -1;
    game_count = 0;
    next_draw_time1.clear();
    tripple_history_bonus.clear();
    tripple_history_singles.clear();
    tripple_history_doubles.clear();
    tripple_history_tripples.clear();
    tripple_history_time.clear();
    tripple_totalLast_bet = 0;
    tripple_single_bets.clear();
    tripple_double_bets.clear();
    // The array keeps its ten lists, one per hundreds digit; just their contents go.
    for (QList<double> &list : tripple_bets)
        list.clear();
    tripple_take = 0;
    tripple_total_bet = 0;
    tripple_fun_coin_value = 1;
    tripple_previous_total = 0;
}

void ZirereZozoze::setup()
{
    // Run straight after resetStartValues(), this would show game ID 0 and an empty draw time.
    showFrame(QStringLiteral("Welcome, ") + client_.session.user_name,
              QStringLiteral("Game ID: ") + QString::number(game_count), next_draw_time1,
              [this] { close_triple_fn(); });
}

void ZirereZozoze::showCountdown()
{
    screen_.setCountdown(twoDigits(tripple_time_remaining));
}

void ZirereZozoze::tripple_chance_timer_fn()
{
    countDown();
}

void ZirereZozoze::tripple_chance_timercomplete_fn()
{
    tripple_chance_timer.nextPeriod();
}

void ZirereZozoze::close_triple_fn()
{
    close_trippleGamefN();
}

void ZirereZozoze::close_trippleGamefN()
{
    closeToLobby();
}
