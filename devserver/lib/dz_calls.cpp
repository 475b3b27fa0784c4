/*
 * Reads bets of the twelve-card game, lists past draws and hands accepted stakes to the shared
 * placeBet. The wire format has 19 entries, but inside only the twelve card stakes are kept, in
 * cents and indexed by result position. The bet handler adds the seven leading zeros again for the
 * stored copy.
 */
#include "dz_calls.h"

#include "games.h"
#include "server.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace devserver {

TwelveCardCalls::TwelveCardCalls(Server &server) : PeriodCalls(server, kGameId)
{
    routeCalls([this](Request &r) { return bet(r); }, [this](Request &r) { return takeReply(r); });
}

bool TwelveCardCalls::readBetValues(const QString &text, std::vector<qint64> &cards)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != kEntries)
        return false;
    const QJsonArray values = doc.array();
    // The vector is resized here, so the caller may pass an empty one. After a later failure it
    // can be partly filled and must not be used.
    cards.assign(kCards, 0);
    for (int i = 0; i < kEntries; ++i) {
        if (!values[i].isDouble())
            return false;
        const double v = values[i].toDouble();
        if (!std::isfinite(v) || v < 0 || v > 1e9)
            return false;
        // The limit of 1e9 above keeps this product far inside qint64. Extra decimals are rounded,
        // not refused: 0.125 becomes 13 cents.
        const qint64 cents = std::llround(v * 100);
        if (i < kFirstCard) {
            if (cents != 0)
                return false;
        } else {
            // Entry 7 lands on position 0 and entry 18 on position 11.
            cards[std::size_t(i - kFirstCard)] = cents;
        }
    }
    return true;
}

void TwelveCardCalls::addHistories(QJsonObject &reply, qint64 last) const
{
    const DrawSchedule &d = server().games().draws(kGameId);
    QJsonArray history, bonuses, times;
    for (qint64 draw = last; draw > last - Games::kHistoryLength; --draw) {
        // Position 4 gives (4 / 3 + 1) x 10 + 4 % 3 + 1 = 22. The three arrays share an index,
        // newest draw first.
        history.append(cardCode(d.result(draw)));
        bonuses.append(d.bonus(draw));
        times.append(d.drawTime(draw).toString(QStringLiteral("HH:mm:ss")));
    }
    reply[QStringLiteral("history")] = history;
    reply[QStringLiteral("history_bonus")] = bonuses;
    reply[QStringLiteral("history_time")] = times;
}

// Fields uid, game_id, dev, bet_values, current_balance and total_bet.
QJsonObject TwelveCardCalls::bet(Request &r)
{
    if (!identify(r))
        return {};
    std::vector<qint64> stakes;
    const qint64 total = centsOf(r.field(QStringLiteral("total_bet")));
    const bool fits = readBetValues(r.field(QStringLiteral("bet_values")), stakes) && total >= 0
                      && centsOf(r.field(QStringLiteral("current_balance"))) >= 0;
    if (r.malformed() || !fits) {
        r.markMalformed();
        return {};
    }
    // The start returns all 19 entries, the group entries 0.
    std::vector<qint64> details(kFirstCard, 0);
    // Seven zeros plus twelve stakes restore the 19 entries, copied while `stakes` still holds its
    // values, before the move below.
    details.insert(details.end(), stakes.begin(), stakes.end());
    SentStakes sent;
    sent.lists.insert(QStringLiteral("bet_details"), amountsOf(details, 0, kEntries));
    return placeBet(r, std::move(stakes), total, std::move(sent));
}

} // namespace devserver
