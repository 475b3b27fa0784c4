/*
 * Takes bets on twelve positions and prices their draws on top of the shared period calls. The
 * constructor routes bet and take; a bet is identified, parsed into stakes and passed to placeBet.
 * The shared code comes back through winCents, which leads to payout, and through addHistories for
 * a reply's past draws.
 */
#include "sign_wheel_calls.h"

#include "games.h"
#include "server.h"

#include <QJsonArray>

namespace devserver {

SignWheelCalls::SignWheelCalls(Server &server, QString gameId) : PeriodCalls(server, std::move(gameId))
{
    routeCalls([this](Request &r) { return bet(r); }, [this](Request &r) { return takeReply(r); });
}

qint64 SignWheelCalls::payout(const std::vector<qint64> &stakes, int position, int bonus)
{
    // A stake of 250 at bonus 2 gives 250 * 11 * 2 = 5500. The position indexes from 0.
    return stakes[position] * kPays * bonus;
}

void SignWheelCalls::addHistories(QJsonObject &reply, qint64 last) const
{
    const DrawSchedule &d = server().games().draws(gameId());
    QJsonArray history, times, bonuses;
    // One pass fills all three arrays, so the same index means the same draw in each.
    for (qint64 draw = last; draw > last - Games::kHistoryLength; --draw) {
        history.append(d.result(draw));
        times.append(d.drawTime(draw).toString(QStringLiteral("HH:mm:ss")));
        bonuses.append(d.bonus(draw));
    }
    reply[QStringLiteral("history")] = history;
    reply[QStringLiteral("history_time")] = times;
    reply[QStringLiteral("history_bonus")] = bonuses;
}

// Fields uid, game_id, dev, bet_values (a JSON array of twelve amounts, no blanks),
// current_balance and total_bet.
QJsonObject SignWheelCalls::bet(Request &r)
{
    if (!identify(r))
        return {};
    std::vector<qint64> stakes(kPositions, 0);
    const QString values = r.field(QStringLiteral("bet_values"));
    const qint64 total = centsOf(r.field(QStringLiteral("total_bet")));
    // The bracket tests come first, so an empty value never reaches the slice that drops both
    // brackets.
    const bool fits = values.startsWith(QLatin1Char('[')) && values.endsWith(QLatin1Char(']'))
                      && readList(values.mid(1, values.size() - 2), kPositions, stakes) && total >= 0
                      && centsOf(r.field(QStringLiteral("current_balance"))) >= 0;
    if (r.malformed() || !fits) {
        r.markMalformed();
        return {};
    }
    SentStakes sent;
    sent.lists.insert(QStringLiteral("bet_details"), amountsOf(stakes, 0, kPositions));
    return placeBet(r, std::move(stakes), total, std::move(sent));
}

} // namespace devserver
