/*
 * Turns a bet request for a three-digit draw into one flat list of stakes, and a take request into
 * credited wins plus the latest draws. The constructor registers both handlers on the shared
 * period calls, and the overrides give those calls the win, the printed result and the histories
 * of this game. The stake list is the shared contract: bet fills it by the offsets kSingles,
 * kDoubles and kTriples, and payout reads it by the same ones. A change to the layout has to reach
 * both.
 */
#include "zz_calls.h"

#include "games.h"
#include "server.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace devserver {

ZirereZozozeCalls::ZirereZozozeCalls(Server &server) : PeriodCalls(server, kGameId)
{
    // The handlers hold a bare this, so the object must live for as long as the routes can be
    // called.
    routeCalls([this](Request &r) { return bet(r); }, [this](Request &r) { return take(r); });
}

// One result pays on exactly three stakes. For n 407 they lie at 0 + 7, 10 + 7 and 110 + 407; with
// 100 on each, the base is 900 + 9000 + 90000 = 99900, and bonus 2 makes it 199800. There is no
// bounds check: stakes must hold kStakes entries and n must stay within 0 to 999.
qint64 ZirereZozozeCalls::payout(const std::vector<qint64> &stakes, int n, int bonus)
{
    const qint64 base = stakes[kSingles + n % 10] * kSinglePays + stakes[kDoubles + n % 100] * kDoublePays
                        + stakes[kTriples + n] * kTriplePays;
    return base * bonus;
}

QString ZirereZozozeCalls::resultText(int result) const
{
    // Padded with zeros to three places, so 7 becomes 007.
    return QStringLiteral("%1").arg(result, 3, 10, QLatin1Char('0'));
}

void ZirereZozozeCalls::addHistories(QJsonObject &reply, qint64 last) const
{
    histories(reply, last, QStringLiteral("double_bonus_history"));
}

void ZirereZozozeCalls::histories(QJsonObject &reply, qint64 last, const QString &bonusKey) const
{
    const DrawSchedule &d = server().games().draws(kGameId);
    QJsonArray singles, doubles, triples, times, bonuses;
    // Each draw adds one entry to all five arrays, so an index means the same draw in each of
    // them. The values are plain numbers without padding: 407 gives 7, 7 and 407.
    for (qint64 draw = last; draw > last - Games::kHistoryLength; --draw) {
        const int n = d.result(draw);
        singles.append(n % 10);
        doubles.append(n % 100);
        triples.append(n);
        times.append(d.drawTime(draw).toString(QStringLiteral("HH:mm:ss")));
        bonuses.append(d.bonus(draw));
    }
    reply[QStringLiteral("tripple_history_singles")] = singles;
    reply[QStringLiteral("tripple_history_doubles")] = doubles;
    reply[QStringLiteral("tripple_history_tripples")] = triples;
    reply[QStringLiteral("tripple_history_draw_time")] = times;
    reply[bonusKey] = bonuses;
}

// Fields uid, game_id, dev, game_play, bet_single (10 amounts), bet_double (100), bet_tripple0 ..
// bet_tripple9 (100 each), current_balance, total_bet and print_stat 2.
QJsonObject ZirereZozozeCalls::bet(Request &r)
{
    if (!identify(r))
        return {};
    std::vector<qint64> stakes(kStakes, 0);
    // The last argument is where the list starts in stakes. The chain stops at the first list that
    // does not fit, and the later ones are then left unread.
    bool fits = readList(r.field(QStringLiteral("bet_single")), 10, stakes, kSingles)
                && readList(r.field(QStringLiteral("bet_double")), 100, stakes, kDoubles);
    // List n holds the triples from n * 100 on: list 3 fills entries 410 to 509, the numbers 300
    // to 399.
    for (int n = 0; n < 10 && fits; ++n)
        fits = readList(r.field(QStringLiteral("bet_tripple%1").arg(n)), 100, stakes, kTriples + n * 100);
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,12}$"));
    const qint64 total = centsOf(r.field(QStringLiteral("total_bet")));
    fits = fits && total >= 0 && centsOf(r.field(QStringLiteral("current_balance"))) >= 0
           && whole.match(r.field(QStringLiteral("game_play"))).hasMatch()
           && r.field(QStringLiteral("print_stat")) == QLatin1String("2");
    if (r.malformed() || !fits) {
        r.markMalformed();
        return {};
    }
    // These lists are taken from stakes before it is moved into placeBet; after the move it could
    // no longer be read.
    SentStakes sent;
    sent.lists.insert(QStringLiteral("single_bets"), amountsOf(stakes, kSingles, 10));
    sent.lists.insert(QStringLiteral("double_bets"), amountsOf(stakes, kDoubles, 100));
    for (int n = 0; n < 10; ++n)
        sent.lists.insert(QStringLiteral("tripple_bets%1").arg(n), amountsOf(stakes, kTriples + n * 100, 100));
    return placeBet(r, std::move(stakes), total, std::move(sent));
}

// Fields uid, game_id, dev. Every won ticket credited; the histories' bonuses under double_bonus.
QJsonObject ZirereZozozeCalls::take(Request &r)
{
    if (!identify(r))
        return {};
    // Wins are credited here, before the reply reads the balance, so the reply shows the balance
    // with the win in it.
    if (takeWins(r) <= 0)
        return refusal(QStringLiteral("No win to take"));
    const DrawSchedule &d = server().games().draws(kGameId);
    // Read once, so that the result and the newest history entry belong to the same draw.
    const qint64 last = latestReady();
    QJsonObject reply{{QStringLiteral("status"), true},
                      {QStringLiteral("balance"), r.account->balance()},
                      {QStringLiteral("game_play"), d.currentDraw()},
                      {QStringLiteral("tripple_win_position"), d.result(last)},
                      {QStringLiteral("msg"), QStringLiteral("Win Added Successfully")}};
    histories(reply, last, QStringLiteral("double_bonus"));
    return reply;
}

} // namespace devserver
