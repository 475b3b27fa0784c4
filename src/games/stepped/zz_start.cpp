// The start reply of Zirere Zozoze.
#include "games/stepped/zz_game.h"

#include "context/game_context.h"
#include "net/reply_values.h"
#include "games/start_reply.h"

namespace games::stepped {

// Reads the whole reply into a record and leaves the game untouched, so complete_tripplefun_login
// can store the values together.
ZirereZozoze::StartRecord ZirereZozoze::readStart(net::ApiReply &reply)
{
    StartRecord s;
    s.period = games::readPeriod(
        reply, {QStringLiteral("tripple_time"), QStringLiteral("game_play"), 8, QStringLiteral("tripple_total_bet")},
        ZirereZozoze::kPeriod);
    s.win_position = net::wholeIn(reply, QStringLiteral("tripple_win_position"), 0, 999);
    s.bonus = net::wholes(reply, QStringLiteral("double_bonus"), 1, net::kAnyWhole);
    s.singles = net::wholes(reply, QStringLiteral("tripple_history_singles"), 0, 9);
    s.doubles = net::wholes(reply, QStringLiteral("tripple_history_doubles"), 0, 99);
    s.tripples = net::wholes(reply, QStringLiteral("tripple_history_tripples"), 0, 999);
    s.times = net::texts(reply, QStringLiteral("tripple_history_draw_time"));
    s.single_bets = net::stakes(reply, QStringLiteral("single_bets"), 10);
    s.double_bets = net::stakes(reply, QStringLiteral("double_bets"), 100);
    // Ten lists of 100 stakes, named by hundreds digit, cover the numbers 000 to 999.
    for (int n = 0; n < 10; ++n)
        s.tripple_bets[n] = net::stakes(reply, QStringLiteral("tripple_bets%1").arg(n), 100);
    return s;
}

// Hands completeStart the reader and the function that stores its record.
void ZirereZozoze::complete_tripplefun_login(const QString &text)
{
    games::completeStart<
        StartRecord>(client_, *this, text, games::OtherStatus::Nothing, readStart, [&](const StartRecord &s) {
        // Whole-number division splits the position into its digits: 407 gives 4, 0 and 7, and 7
        // gives 0, 0 and 7.
        tripple_pos_1 = s.win_position / 100;
        tripple_pos_2 = s.win_position % 100 / 10;
        tripple_pos_3 = s.win_position % 10;
        storeHistory({s.bonus, s.singles, s.doubles, s.tripples, s.times});
        tripple_single_bets = s.single_bets;
        tripple_double_bets = s.double_bets;
        tripple_bets = s.tripple_bets;
        // The clock, game count, next draw time, last stakes and untaken win are passed as places
        // for the period's values to be stored in.
        games::storePeriod(s.period, {drawClock_, &game_count, next_draw_time1, tripple_totalLast_bet, tripple_take});
    });
}

} // namespace games::stepped
