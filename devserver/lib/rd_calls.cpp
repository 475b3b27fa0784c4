/*
 * Reads, pays and reports the bets of a game drawn as a two-digit number, leaving the charge, the
 * tickets and the draw cycle to PeriodCalls. A bet's three lists become one flat vector of 120
 * stakes, which the base class hands back through winCents when the draw is settled. Reading and
 * paying must therefore agree on the offsets of that vector.
 */
#include "rd_calls.h"

#include "games.h"
#include "server.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace devserver {

RiruriDevevaCalls::RiruriDevevaCalls(Server &server) : PeriodCalls(server, kGameId)
{
    // The base adds win and time itself. Both lambdas hold this, so the object must live as long
    // as its routes can be called.
    routeCalls([this](Request &r) { return bet(r); }, [this](Request &r) { return takeReply(r); });
}

qint64 RiruriDevevaCalls::payout(const std::vector<qint64> &stakes, int n, int bonus)
{
    // For n = 47 this picks stakes[7], stakes[14] and stakes[67]. With 100 cents on each and bonus
    // 2 the win is (900 + 900 + 9000) * 2 = 21600 cents.
    const qint64 base = stakes[kAndar + n % 10] * kDigitPays + stakes[kBahar + n / 10] * kDigitPays
                        + stakes[kNumbers + n] * kNumberPays;
    return base * bonus;
}

QString RiruriDevevaCalls::resultText(int result) const
{
    return QStringLiteral("%1").arg(result, 2, 10, QLatin1Char('0'));
}

void RiruriDevevaCalls::addHistories(QJsonObject &reply, qint64 last) const
{
    const DrawSchedule &d = server().games().draws(kGameId);
    QJsonArray andar, bahar, doubles, times, bonuses;
    // One pass fills all five arrays, so the same index means the same draw in each.
    for (qint64 draw = last; draw > last - Games::kHistoryLength; --draw) {
        const int n = d.result(draw);
        andar.append(n % 10);
        bahar.append(n / 10);
        doubles.append(n);
        times.append(d.drawTime(draw).toString(QStringLiteral("HH:mm:ss")));
        bonuses.append(d.bonus(draw));
    }
    reply[QStringLiteral("double_history_andar")] = andar;
    reply[QStringLiteral("double_history_bahar")] = bahar;
    reply[QStringLiteral("double_history")] = doubles;
    reply[QStringLiteral("double_history_time")] = times;
    reply[QStringLiteral("double_history_bonus")] = bonuses;
}

// Fields uid, game_id, dev, print_stat 1, game_play, bet_andar (10 amounts), bet_bahar (10),
// bet_double (100), current_balance and total_bet.
QJsonObject RiruriDevevaCalls::bet(Request &r)
{
    if (!identify(r))
        return {};
    std::vector<qint64> stakes(kStakes, 0);
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,12}$"));
    const qint64 total = centsOf(r.field(QStringLiteral("total_bet")));
    const bool fits = readList(r.field(QStringLiteral("bet_andar")), 10, stakes, kAndar)
                      && readList(r.field(QStringLiteral("bet_bahar")), 10, stakes, kBahar)
                      && readList(r.field(QStringLiteral("bet_double")), 100, stakes, kNumbers) && total >= 0
                      && centsOf(r.field(QStringLiteral("current_balance"))) >= 0
                      && whole.match(r.field(QStringLiteral("game_play"))).hasMatch()
                      && r.field(QStringLiteral("print_stat")) == QLatin1String("1");
    if (r.malformed() || !fits) {
        r.markMalformed();
        return {};
    }
    SentStakes sent;
    // The lists are copied out here because stakes is moved into placeBet below.
    sent.lists.insert(QStringLiteral("bet_andar"), amountsOf(stakes, kAndar, 10));
    sent.lists.insert(QStringLiteral("bet_bahar"), amountsOf(stakes, kBahar, 10));
    sent.lists.insert(QStringLiteral("bet_double"), amountsOf(stakes, kNumbers, 100));
    return placeBet(r, std::move(stakes), total, std::move(sent));
}

} // namespace devserver
