// gamesummary and drawtime: the account's tickets of a game and a game's draws of one day, read
// from the ledger, in the layout each game's information window reads.
#include "ledger.h"
#include "server.h"

#include <QJsonArray>

namespace devserver {

namespace {

// Both calls refuse a game that is not in this list. Only membership counts, so the order has no
// effect.
const QStringList kGames = {
    QStringLiteral("17"), QStringLiteral("30"), QStringLiteral("93"),  QStringLiteral("31"),
    QStringLiteral("85"), QStringLiteral("40"), QStringLiteral("102"), QStringLiteral("207"),
};
const QString kZirereZozoze = QStringLiteral("17");
const QString kCard120 = QStringLiteral("93");
const QString kVideZurovi = QStringLiteral("85");
const QString kCrash = QStringLiteral("40");

QJsonObject refusal(const QString &text)
{
    return {{QStringLiteral("status"), false}, {QStringLiteral("msg"), text}};
}

QString serverTime(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

double money(qint64 cents)
{
    // The ledger counts whole cents and the replies carry decimal amounts: 1234 becomes 12.34.
    return static_cast<double>(cents) / 100.0;
}

QString statusText(Ticket::State state)
{
    // There is no default case, so compilers can warn when a new state is left out. Cancelled
    // leaves the switch for the return at the end, which also covers values outside the enum.
    switch (state) {
    case Ticket::State::Pending:
        return QStringLiteral("PENDING");
    case Ticket::State::Won:
        return QStringLiteral("WON");
    case Ticket::State::Lost:
        return QStringLiteral("NO WIN");
    case Ticket::State::Taken:
        return QStringLiteral("DONE");
    case Ticket::State::Cancelled:
        break;
    }
    return QStringLiteral("CANCELLED");
}

// The bonus key of a game's rows: Card 120's tickets and results, the zodiac game's and Ziruv's
// results carry `bonus`; the others `double_bonus`.
QString summaryBonusKey(const QString &game)
{
    return game == kCard120 ? QStringLiteral("bonus") : QStringLiteral("double_bonus");
}

QString resultsBonusKey(const QString &game)
{
    static const QStringList bonus = {kCard120, QStringLiteral("102"), QStringLiteral("207")};
    return bonus.contains(game) ? QStringLiteral("bonus") : QStringLiteral("double_bonus");
}

// "1" or "2"; anything else makes the request malformed.
int look(Request &r, const QString &name)
{
    const QString v = r.field(name);
    if (v != QLatin1String("1") && v != QLatin1String("2"))
        r.markMalformed();
    // Text that is not a number gives 0 here, but the request is marked by then and the caller
    // gives up before using the value.
    return v.toInt();
}

QJsonObject gameSummary(Server &server, Request &r)
{
    const QString game = r.field(QStringLiteral("game_id"));
    const QString dt1 = r.field(QStringLiteral("dt1"));
    const QString dt2 = r.field(QStringLiteral("dt2"));
    const int all = look(r, QStringLiteral("all"));
    // Checked but not used: both ticket types get the same rows.
    look(r, QStringLiteral("ticket_type"));
    // Asked once after all the fields are read, so a single check covers them.
    if (r.malformed())
        return {};
    if (!kGames.contains(game))
        return refusal(QStringLiteral("Invalid game"));

    std::vector<const Ticket *> tickets;
    // 2 lists the account's tickets of the game from every day, and dt1 and dt2 are not parsed
    // then. 1 limits the list to the days from dt1 to dt2.
    if (all == 2) {
        tickets = server.ledger().tickets(r.account->uid, game);
    } else {
        const QDate from = QDate::fromString(dt1, QStringLiteral("yyyy-MM-dd"));
        const QDate to = QDate::fromString(dt2, QStringLiteral("yyyy-MM-dd"));
        // Only unreadable dates are refused here. A range with dt1 after dt2 matches no ticket and
        // ends in "No data found" below.
        if (!from.isValid() || !to.isValid())
            return refusal(QStringLiteral("Invalid date"));
        tickets = server.ledger().tickets(r.account->uid, game, from, to);
    }
    if (tickets.empty())
        return refusal(QStringLiteral("No data found"));

    const QString bonusKey = summaryBonusKey(game);
    // The game_id of a row holds the ticket's number, not the game's. The endpoint counts a win
    // only once it is taken: start 100.00, play 10.00 and win 25.00 give 90.00 while the ticket is
    // won and 115.00 after the take.
    auto rowOf = [&bonusKey](const Ticket &t) {
        return QJsonObject{
            {QStringLiteral("game_id"), t.id},
            {QStringLiteral("game_play"), t.draw},
            {QStringLiteral("startpoint"), money(t.startCents)},
            {QStringLiteral("play"), money(t.playCents)},
            {QStringLiteral("win"), money(t.winCents)},
            {QStringLiteral("endpoint"), money(t.endCents())},
            {QStringLiteral("ticket_status"), statusText(t.state)},
            {QStringLiteral("result"), t.result},
            {bonusKey, t.bonus},
            {QStringLiteral("draw_time"), serverTime(t.drawTime)},
            {QStringLiteral("ticket_time"), serverTime(t.placed)},
        };
    };

    QJsonObject reply{{QStringLiteral("status"), true}};
    if (game == kZirereZozoze) {
        // Parallel lists: ticket k is entry k of each.
        QHash<QString, QJsonArray> lists;
        for (const Ticket *t : tickets) {
            const QJsonObject row = rowOf(*t);
            // Each row has the same keys, so each list grows by one entry per ticket and the lists
            // stay aligned. Leaving a key out for some tickets would shift that list against the
            // others.
            for (auto it = row.begin(); it != row.end(); ++it)
                lists[it.key()].append(it.value());
        }
        // The lists go straight into the reply beside status, not under `data` as for the other
        // games. The hash's order does not matter, as the reply is keyed by name.
        for (auto it = lists.cbegin(); it != lists.cend(); ++it)
            reply.insert(it.key(), it.value());
        return reply;
    }
    QJsonArray data;
    for (const Ticket *t : tickets)
        data.append(rowOf(*t));
    reply.insert(QStringLiteral("data"), data);
    return reply;
}

QJsonObject drawTime(Server &server, Request &r)
{
    const QString game = r.field(QStringLiteral("game_id"));
    const QString dt = r.field(QStringLiteral("dt"));
    if (r.malformed())
        return {};
    if (!kGames.contains(game))
        return refusal(QStringLiteral("Invalid game"));
    // The day is written with slashes here, while gamesummary takes dashes, so the two formats
    // can't be swapped.
    const QDate day = QDate::fromString(dt, QStringLiteral("yyyy/MM/dd"));
    if (!day.isValid())
        return refusal(QStringLiteral("Invalid date"));
    const std::vector<const DrawRecord *> draws = server.ledger().draws(game, day);
    if (draws.empty())
        return refusal(QStringLiteral("No data found"));

    QJsonArray data;
    if (game == kVideZurovi) {
        // One entry: the draw times, and per wheel the results and the bonuses of those draws.
        QJsonArray times;
        QJsonArray results[4];
        QJsonArray bonuses[4];
        for (const DrawRecord *d : draws) {
            times.append(serverTime(d->time));
            for (int w = 0; w < 4; ++w) {
                // A draw recorded with fewer than four wheels gets an empty result and a bonus of
                // 1.0 in the gaps. That keeps every wheel's list as long as the list of times.
                results[w].append(w < d->wheelResults.size() ? d->wheelResults[w] : QString());
                bonuses[w].append(w < d->wheelBonuses.size() ? d->wheelBonuses[w] : 1.0);
            }
        }
        QJsonArray resultLists, bonusLists;
        // The outer index is the wheel and the inner one the draw: result[2][0] is the third wheel
        // in the newest draw, whose time is drawtime[0].
        for (int w = 0; w < 4; ++w) {
            resultLists.append(results[w]);
            bonusLists.append(bonuses[w]);
        }
        data.append(QJsonObject{{QStringLiteral("drawtime"), times},
                                {QStringLiteral("result"), resultLists},
                                {QStringLiteral("double_bonus"), bonusLists}});
    } else {
        const QString bonusKey = resultsBonusKey(game);
        for (const DrawRecord *d : draws) {
            QJsonObject row{{QStringLiteral("drawtime"), serverTime(d->time)}, {QStringLiteral("result"), d->result}};
            // Crash rows carry only the time and the result.
            if (game != kCrash)
                row.insert(bonusKey, d->bonus);
            data.append(row);
        }
    }
    return {{QStringLiteral("status"), true}, {QStringLiteral("data"), data}};
}

} // namespace

void installInfoCalls(Server &server)
{
    // The handlers hold a reference to the server and read its ledger anew on each call, so a
    // reply shows the tickets and draws as they stand at that moment.
    server.route(QStringLiteral("gamesummary"), [&server](Request &r) { return gameSummary(server, r); });
    server.route(QStringLiteral("drawtime"), [&server](Request &r) { return drawTime(server, r); });
}

} // namespace devserver
