// The start reply of Card 120.
#include "games/stepped/c120_game.h"

#include "context/game_context.h"
#include "net/reply_values.h"
#include "games/start_reply.h"

namespace games::stepped {

// Static and free of side effects on the game: the reply is read into a separate record, and the
// fields are assigned later from that record.
Card120::StartRecord Card120::readStart(net::ApiReply &reply)
{
    // Built on the first call and kept, as the code lists do not change between replies.
    static const QStringList kAndar = games::stepped::c120::andarCodes();
    static const QStringList kBahar = games::stepped::c120::baharCards();
    StartRecord s;
    s.period = games::readPeriod(
        reply, {QStringLiteral("time"), QStringLiteral("game_play"), 8, QStringLiteral("totalbet")}, Card120::kPeriod);
    s.win_position = reply.text(QStringLiteral("win_position"));
    // The parsed name is used here just as a check; the record keeps the text.
    if (!games::stepped::parseCard120Name(s.win_position))
        reply.reject();
    s.andar = net::codes(reply, QStringLiteral("double_history_andar"), kAndar);
    s.bahar = net::codes(reply, QStringLiteral("double_history_bahar"), kBahar);
    s.times = net::texts(reply, QStringLiteral("double_time"));
    s.single_bets = net::stakes(reply, QStringLiteral("single_bets"), games::stepped::c120::kBaharCards);
    s.double_bets = net::stakes(reply, QStringLiteral("double_bets"), games::stepped::c120::kPairs);
    return s;
}

void Card120::complete_120cards_login(const QString &text)
{
    games::completeStart<StartRecord>(
        client_, *this, text, games::OtherStatus::Nothing, readStart, [&](const StartRecord &s) {
            card120_win_position = s.win_position;
            // A name such as "A1JC" splits into the andar code "A1" and the bahar card "JC".
            card120_pos_1 = s.win_position.left(2);
            card120_pos_2 = s.win_position.mid(2, 2);
            card120_history_andar = s.andar;
            card120_history_bahar = s.bahar;
            card120_history_time = s.times;
            card120_single_bets = s.single_bets;
            card120_double_bets = s.double_bets;
            // The values tied to the period are stored together through storePeriod, with the
            // count passed by address so that it is written in place.
            games::storePeriod(s.period,
                               {drawClock_, &card120_game_count, next_draw_time, card120_totalLast_bet, card120_take});
        });
}

} // namespace games::stepped
