/*
 * Reads, checks and stores the start reply of the twelve-position games, steered by one StartSpec
 * per game. completeStart first has the reply's status judged, then readStart collects the values
 * in a StartRecord, and a callback given to finishStart copies them into the game through
 * StartFields. resetStart clears the same fields through the same struct.
 */
#include "games/twelve/twelve_start.h"

#include "net/reply_values.h"

#include <limits>

namespace games::twelve {

// These specs hold only constants, so they are ready before any run-time initialiser and a table
// in another source file can copy one.
const StartSpec kTwelveCardStart{19, true, true, games::OtherStatus::Nothing};
const StartSpec kZodiacStart{12, false, true, games::OtherStatus::Login};
const StartSpec kZiruvStart{12, false, false, games::OtherStatus::Login};

constexpr int kPeriod = 60;
constexpr int kAnyInt = std::numeric_limits<int>::min();

StartRecord readStart(net::ApiReply &reply, const StartSpec &spec)
{
    StartRecord s;
    s.period = games::readPeriod(reply,
                                 {QStringLiteral("time"), spec.drawNumber ? QStringLiteral("game_play") : QString(), 5,
                                  QStringLiteral("total_bet")},
                                 kPeriod);
    if (spec.cardCodes) {
        // The range only limits the code to two digits; cardPosition then rejects the gaps in it,
        // such as 14 or 50, which name no card.
        s.win_position = net::wholeIn(reply, QStringLiteral("win_position"), 0, 99);
        if (cardPosition(s.win_position) < 0)
            reply.reject();
    } else {
        s.win_position = net::wholeIn(reply, QStringLiteral("win_position"), 0, 11);
    }
    // The 12-card game's strip needs its three lists.
    TwelveHistories h = readHistories(reply, spec.cardCodes);
    s.history = std::move(h.history);
    s.history_bonus = std::move(h.bonuses);
    s.history_time = std::move(h.times);
    s.bet_details = net::stakes(reply, QStringLiteral("bet_details"), spec.betCount);
    return s;
}

TwelveHistories readHistories(net::ApiReply &reply, bool listsRequired)
{
    // An optional list is read only if its key is present, so a missing one stays empty; a
    // required one is read regardless.
    const auto read = [&](const QString &key) { return listsRequired || reply.has(key); };
    TwelveHistories h;
    if (read(QStringLiteral("history")))
        h.history = net::wholes(reply, QStringLiteral("history"), kAnyInt, net::kAnyWhole, true);
    if (read(QStringLiteral("history_time")))
        h.times = net::texts(reply, QStringLiteral("history_time"), true);
    if (read(QStringLiteral("history_bonus")))
        h.bonuses = net::wholes(reply, QStringLiteral("history_bonus"), kAnyInt, net::kAnyWhole, true);
    return h;
}

// The tens digit is the suit, 1 to 4, and the units digit the rank, 1 to 3. Code 32 gives (3 - 1)
// * 3 + 2 - 1 = 7; zero and negative codes fail the suit check and give -1.
int cardPosition(int code)
{
    const int suit = code / 10;
    const int rank = code % 10;
    if (suit < 1 || suit > 4 || rank < 1 || rank > 3)
        return -1;
    return (suit - 1) * 3 + rank - 1;
}

void completeStart(context::GameContext &client, const Game &game, const QString &text, const StartSpec &spec,
                   const StartFields &f)
{
    auto reply = games::startSucceeded(client, text, spec.other);
    if (!reply)
        return;
    const StartRecord s = readStart(*reply, spec);
    // The game's fields change only inside this callback, so reading the record leaves them as
    // they were.
    games::finishStart(client, game, *reply, [&] {
        f.win_position = s.win_position;
        f.history = s.history;
        f.history_bonus = s.history_bonus;
        f.history_time = s.history_time;
        f.all_bets = s.bet_details;
        games::storePeriod(s.period, f.period);
    });
}

void resetStart(const StartFields &f)
{
    f.period.clock.idle();
    if (f.period.game_count)
        *f.period.game_count = 0;
    f.period.next_draw_time.clear();
    f.period.totalLast_bet = 0;
    f.period.take = 0;
    f.win_position = 0;
    f.history.clear();
    f.history_bonus.clear();
    f.history_time.clear();
    f.all_bets.clear();
}

} // namespace games::twelve
