/*
 * Reads Card 120 bets, prices them and lists past results. Stakes travel as one vector of cents,
 * the 120 names first and the 12 cards after them, and readArray, payout and bet all rely on that
 * layout. A bet is checked completely before it goes to the shared placeBet.
 */
#include "c120_calls.h"

#include "games.h"
#include "server.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace devserver {

namespace {

// The order of both lists defines the result numbers, so moving an entry renames results and
// changes what the stakes stand on.
const QStringList kAndar{"A1", "A2", "A3", "A4", "A5", "B1", "B2", "B3", "B4", "B5"};
const QStringList kBahar{"JC", "JD", "JS", "JH", "QC", "QD", "QS", "QH", "KC", "KD", "KS", "KH"};

} // namespace

Card120Calls::Card120Calls(Server &server) : PeriodCalls(server, kGameId)
{
    routeCalls([this](Request &r) { return bet(r); }, [this](Request &r) { return takeReply(r); });
}

QString Card120Calls::nameOf(int result)
{
    // Result 17 gives 17 / 12 = 1 and 17 % 12 = 5, so "A2QD".
    return kAndar[result / kCards] + kBahar[result % kCards];
}

qint64 Card120Calls::payout(const std::vector<qint64> &stakes, int n, int bonus)
{
    // With 100 cents on name 17, 50 cents on its card and a bonus of 2, the win is (100 x 100 + 50
    // x 10) x 2 = 21000 cents.
    return (stakes[n] * kNamePays + stakes[kCardStakes + n % kCards] * kCardPays) * bonus;
}

bool Card120Calls::readArray(const QString &text, int n, std::vector<qint64> &out, int offset)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    // `out` must already have its full size, since amounts are written in place. The offset is
    // tested for below 0 before the cast to an unsigned type.
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != n || offset < 0
        || std::size_t(offset + n) > out.size())
        return false;
    const QJsonArray array = doc.array();
    for (int k = 0; k < n; ++k) {
        if (!array[k].isDouble())
            return false;
        const double v = array[k].toDouble();
        const double cents = std::round(v * 100);
        // Binary fractions are inexact, so 0.29 may miss 29 cents by a hair and still passes,
        // while 0.295 is half a cent off and fails. The upper limit keeps the cast within qint64.
        if (!std::isfinite(v) || v < 0 || cents > 1e14 || std::abs(v * 100 - cents) > 1e-6)
            return false;
        out[offset + k] = static_cast<qint64>(cents);
    }
    return true;
}

void Card120Calls::addHistories(QJsonObject &reply, qint64 last) const
{
    const DrawSchedule &d = server().games().draws(kGameId);
    QJsonArray andar, bahar, times;
    for (qint64 draw = last; draw > last - Games::kHistoryLength; --draw) {
        const int n = d.result(draw);
        andar.append(kAndar[n / kCards]);
        bahar.append(kBahar[n % kCards]);
        times.append(d.drawTime(draw).toString(QStringLiteral("HH:mm:ss")));
    }
    reply[QStringLiteral("double_history_andar")] = andar;
    reply[QStringLiteral("double_history_bahar")] = bahar;
    reply[QStringLiteral("double_time")] = times;
}

// Fields uid, game_id, dev, print_stat 1, double_bets (a JSON array of 120 amounts, name index
// order), single_bets (12, bahar order), current_balance and total_bet; no game_play.
QJsonObject Card120Calls::bet(Request &r)
{
    if (!identify(r))
        return {};
    std::vector<qint64> stakes(kStakes, 0);
    const qint64 total = centsOf(r.field(QStringLiteral("total_bet")));
    const bool fits = readArray(r.field(QStringLiteral("double_bets")), kNames, stakes, 0)
                      && readArray(r.field(QStringLiteral("single_bets")), kCards, stakes, kCardStakes) && total >= 0
                      && centsOf(r.field(QStringLiteral("current_balance"))) >= 0
                      && r.field(QStringLiteral("print_stat")) == QLatin1String("1")
                      && !r.hasField(QStringLiteral("game_play"));
    if (r.malformed() || !fits) {
        r.markMalformed();
        return {};
    }
    SentStakes sent;
    // Both lists are taken from the stakes before the vector is moved into placeBet.
    sent.lists.insert(QStringLiteral("double_bets"), amountsOf(stakes, 0, kNames));
    sent.lists.insert(QStringLiteral("single_bets"), amountsOf(stakes, kCardStakes, kCards));
    return placeBet(r, std::move(stakes), total, std::move(sent));
}

} // namespace devserver
