// The start reply of Riruri Deveva.
#include "games/stepped/rd_game.h"

#include "context/game_context.h"
#include "net/reply_values.h"
#include "games/start_reply.h"

namespace games::stepped {

// Gathers the values into a record and touches no member of the game, so a reply that proves
// unreadable halfway leaves the old state whole.
RiruriDeveva::StartRecord RiruriDeveva::readStart(net::ApiReply &reply)
{
    StartRecord s;
    s.period =
        games::readPeriod(reply, {QStringLiteral("time"), QStringLiteral("game_play"), 8, QStringLiteral("totalbet")},
                          RiruriDeveva::kPeriod);
    // The range guarantees that the split into tens and units gives two digits from 0 to 9, as the
    // wheel tables need.
    s.win_position = net::wholeIn(reply, QStringLiteral("win_position"), 0, 99);
    s.histories = RiruriDeveva::Histories::read(reply);
    // One stake for each units digit, one for each tens digit, and one for each number from 00 to
    // 99.
    s.bet_andar = net::stakes(reply, QStringLiteral("bet_andar"), 10);
    s.bet_bahar = net::stakes(reply, QStringLiteral("bet_bahar"), 10);
    s.bet_double = net::stakes(reply, QStringLiteral("bet_double"), 100);
    return s;
}

void RiruriDeveva::complete_doublefun_login(const QString &text)
{
    games::completeStart<StartRecord>(client_, *this, text, games::OtherStatus::Nothing, readStart,
                                      [&](const StartRecord &s) {
                                          // Division gives the tens and the remainder the units:
                                          // 47 becomes 4 and 7, while 5 becomes 0 and 5.
                                          double_pos_1 = s.win_position / 10;
                                          double_pos_2 = s.win_position % 10;
                                          storeHistories(s.histories);
                                          dbleChance_bet_andar = s.bet_andar;
                                          dbleChance_bet_bahar = s.bet_bahar;
                                          dbleChance_bet_double = s.bet_double;
                                          // The clock, draw count, next draw time, stake total and
                                          // untaken win are handed over as targets to be written.
                                          games::storePeriod(s.period, {drawClock_, &double_game_count, next_draw_time1,
                                                                        dbleChance_totalLast_bet, dbleChance_take});
                                      });
}

} // namespace games::stepped
