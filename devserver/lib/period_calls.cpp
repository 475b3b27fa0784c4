/*
 * Serves the bet, win, take and time calls of one game whose results come from its draw schedule.
 * placeBet takes the stake from the balance, books a ticket and keeps the stakes in bets_. Once a
 * draw's result is ready, catchUp works out the wins, settles the draw in the ledger and passes
 * the untaken sum on to Games. The win and take paths run catchUp before they read any wins, so no
 * timer is needed for them. Money is counted in whole cents and turned into decimals only for
 * replies.
 */
#include "period_calls.h"

#include "games.h"
#include "server.h"

#include "platform/services.h"

#include <QRegularExpression>

#include <numeric>

namespace devserver {

PeriodCalls::PeriodCalls(Server &server, QString gameId) : server_(server), gameId_(std::move(gameId))
{ }

PeriodCalls::~PeriodCalls() = default;

// The caller supplies bet and take, while win and time are answered here. The handlers for win and
// time hold `this`, so the object must live as long as its routes.
void PeriodCalls::routeCalls(std::function<QJsonObject(Request &)> bet, std::function<QJsonObject(Request &)> take)
{
    server_.route(QStringLiteral("bet"), gameId_, std::move(bet));
    server_.route(QStringLiteral("win"), gameId_, [this](Request &r) { return drawReply(r); });
    server_.route(QStringLiteral("take"), gameId_, std::move(take));
    server_.route(QStringLiteral("time"), gameId_, [this](Request &r) { return time(r); });
}

QJsonObject PeriodCalls::refusal(const QString &msg)
{
    return {{QStringLiteral("status"), false}, {QStringLiteral("msg"), msg}};
}

QList<double> PeriodCalls::amountsOf(const std::vector<qint64> &cents, int from, int count)
{
    QList<double> out;
    // The range from `from` to from + count - 1 must lie within cents, as it is not checked here.
    for (int k = from; k < from + count; ++k)
        out.append(cents[k] / 100.0);
    return out;
}

qint64 PeriodCalls::centsOf(const QString &text)
{
    // At most twelve digits before the point, so the cents fit easily in 64 bits. A sign, an empty
    // text, ".5" or a third decimal gives -1.
    static const QRegularExpression re(QStringLiteral("^([0-9]{1,12})(?:\\.([0-9]{1,2}))?$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return -1;
    // Padding on the right makes one decimal mean tenths: "12.5" has the fraction "50" and gives
    // 1250, and "12" gives 1200.
    const QString fraction = m.captured(2).leftJustified(2, QLatin1Char('0'));
    return m.captured(1).toLongLong() * 100 + fraction.toLongLong();
}

bool PeriodCalls::readList(const QString &text, int n, std::vector<qint64> &out, int offset)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // The offset lets several lists fill one stakes vector. With n = 3 and offset 10, "1,2.5,0"
    // writes 100, 250 and 0 to places 10 to 12.
    if (parts.size() != n || offset < 0 || std::size_t(offset + n) > out.size())
        return false;
    for (int k = 0; k < n; ++k) {
        const qint64 c = centsOf(parts[k]);
        // Amounts before the bad one are already written, so the caller must drop the whole vector
        // on false.
        if (c < 0)
            return false;
        out[offset + k] = c;
    }
    return true;
}

bool PeriodCalls::ready(qint64 draw) const
{
    const DrawSchedule &d = server_.games().draws(gameId_);
    // The result is held back for resultDelayMs_ after the draw time, and drawReply answers "wait"
    // until then.
    return server_.wall().epochMs() >= d.drawTime(draw).toMSecsSinceEpoch() + resultDelayMs_;
}

qint64 PeriodCalls::askedDraw() const
{
    const DrawSchedule &d = server_.games().draws(gameId_);
    // In the first half of a period the question is about the draw just past, from the middle on
    // about the one to come. With a period of 60, 29 elapsed gives the previous draw and 30 the
    // current one.
    return d.elapsed() * 2 >= d.period() ? d.currentDraw() : d.currentDraw() - 1;
}

qint64 PeriodCalls::latestReady() const
{
    qint64 draw = server_.games().draws(gameId_).currentDraw();
    // Steps back as far as needed, since the delay can hold back more than the running draw.
    while (!ready(draw))
        --draw;
    return draw;
}

bool PeriodCalls::identify(Request &r)
{
    const QString uid = r.field(QStringLiteral("uid"));
    const QString dev = r.field(QStringLiteral("dev"));
    if (r.malformed() || uid != QString::number(r.account->uid) || dev != QLatin1String("2")) {
        r.markMalformed();
        return false;
    }
    return true;
}

QJsonObject PeriodCalls::placeBet(Request &r, std::vector<qint64> stakes, qint64 totalCents, SentStakes sent)
{
    // The checks come before any change, so a refused bet leaves the balance, the ledger and bets_
    // as they were.
    if (totalCents != std::accumulate(stakes.begin(), stakes.end(), qint64(0)))
        return refusal(QStringLiteral("Bet total does not match the stakes"));
    // In cents: the least total is 1.00.
    if (totalCents < 100)
        return refusal(QStringLiteral("Bet below the least stake"));
    Account &account = *r.account;
    if (totalCents > account.cents)
        return refusal(QStringLiteral("Insufficient balance"));
    const DrawSchedule &d = server_.games().draws(gameId_);
    const qint64 draw = d.currentDraw();
    // One bet per account and draw. catchUp removes settled bets, so this list holds only those
    // still waiting for a result.
    for (const Bet &b : bets_) {
        if (b.uid == account.uid && b.draw == draw)
            return refusal(QStringLiteral("Bet already placed for this draw"));
    }

    // Read before the stake is taken off, because the ticket stores the balance from before the
    // bet.
    const qint64 before = account.cents;
    account.cents -= totalCents;
    Bet b;
    b.ticket =
        server_.ledger().place(account.uid, gameId_, draw, d.drawTime(draw), server_.wall().now(), totalCents, before);
    b.uid = account.uid;
    b.draw = draw;
    b.stakes = std::move(stakes);
    bets_.append(b);

    // The caller fills the lists of stakes. The draw and total are set here so that a later start
    // reply agrees with the ticket.
    sent.draw = draw;
    sent.total = totalCents / 100.0;
    server_.games().placeStakes(account.uid, gameId_, std::move(sent));
    return {{QStringLiteral("status"), true},
            {QStringLiteral("unique_id"), QString::number(b.ticket)},
            {QStringLiteral("msg"), QStringLiteral("Bet Accepted")}};
}

double PeriodCalls::untaken(qint64 uid) const
{
    qint64 cents = 0;
    for (const Ticket *t : server_.ledger().tickets(uid, gameId_)) {
        // Tickets already taken have left the Won state, so they no longer count.
        if (t->state == Ticket::State::Won)
            cents += t->winCents;
    }
    return cents / 100.0;
}

void PeriodCalls::catchUp()
{
    const DrawSchedule &d = server_.games().draws(gameId_);
    const qint64 latest = latestReady();
    qint64 first = recorded_ + 1;
    if (recorded_ < 0) {
        // The results of the whole day so far.
        first = latest - d.drawTime(latest).time().msecsSinceStartOfDay() / 1000 / d.period();
    }
    for (qint64 draw = first; draw <= latest; ++draw) {
        const int n = d.result(draw);
        const int bonus = d.bonus(draw);
        QHash<qint64, qint64> wins;
        QList<qint64> winners;
        // erase returns the next bet, so the iterator is advanced by hand only for bets of other
        // draws.
        for (auto it = bets_.begin(); it != bets_.end();) {
            if (it->draw != draw) {
                ++it;
                continue;
            }
            const qint64 won = winCents(it->stakes, n, bonus);
            wins.insert(it->ticket, won);
            // wins goes to the ledger for this draw, while wins_ keeps the amount for later win
            // replies.
            wins_.insert(it->ticket, won);
            // Takes in those who won nothing as well; their untaken sum is simply worked out
            // again.
            winners << it->uid;
            it = bets_.erase(it);
        }
        DrawRecord record{gameId_, draw, d.drawTime(draw), resultText(n), double(bonus), {}, {}};
        wheelsOf(n, bonus, record.wheelResults, record.wheelBonuses);
        server_.ledger().settle(record, wins);
        // Must follow settle, because untaken reads the ticket states that settle has just set.
        for (qint64 uid : winners)
            server_.games().setUntakenWin(uid, gameId_, untaken(uid));
    }
    // Keeps the mark from falling if the clock is set back, so draws already recorded are not gone
    // through again.
    recorded_ = std::max(recorded_, latest);
}

qint64 PeriodCalls::wonIn(qint64 uid, qint64 draw) const
{
    qint64 won = 0;
    for (const Ticket *t : server_.ledger().tickets(uid, gameId_)) {
        if (t->draw == draw)
            won += wins_.value(t->id, 0);
    }
    return won;
}

qint64 PeriodCalls::takeWins(Request &r)
{
    // Settles first, so a win from a draw that has just become ready can be taken in this call.
    catchUp();
    Account &account = *r.account;
    // The ledger marks the tickets as taken before the balance grows, so a repeated call finds
    // nothing and adds no money.
    const qint64 taken = server_.ledger().take(account.uid, gameId_);
    if (taken <= 0)
        return 0;
    account.cents += taken;
    server_.games().setUntakenWin(account.uid, gameId_, 0);
    return taken;
}

QJsonObject PeriodCalls::time(Request &r)
{
    // The value is not used, as the route has already picked the game; the read only puts the
    // field under the check below.
    r.field(QStringLiteral("game_id"));
    if (r.malformed())
        return {};
    return {{QStringLiteral("status"), true},
            {QStringLiteral("seconds"), server_.games().draws(gameId_).elapsed() + timeShift_}};
}

void PeriodCalls::addHistories(QJsonObject &, qint64) const
{ }

// Leaves both lists empty, and the drawtime call then fills the gaps with blank results and a
// bonus of 1.0 if the game has wheels.
void PeriodCalls::wheelsOf(int, int, QStringList &, QList<double> &) const
{ }

QJsonObject PeriodCalls::drawReply(Request &r)
{
    if (!identify(r))
        return {};
    const qint64 draw = askedDraw();
    // Here status is the text "wait" and not a boolean. Nothing is settled on this path.
    if (!ready(draw))
        return {{QStringLiteral("status"), QStringLiteral("wait")}};
    // Must come before the reply is built, because wonIn finds only wins that catchUp has stored.
    catchUp();
    return drawnReply(r, draw);
}

QJsonObject PeriodCalls::drawnReply(Request &r, qint64 draw)
{
    const DrawSchedule &d = server_.games().draws(gameId_);
    // The amount under winKey() is what this one draw won, not the sum still to be taken.
    // next_draw is counted from the draw asked for, not from the clock.
    QJsonObject reply{{QStringLiteral("status"), true},
                      {QStringLiteral("winNumber"), resultValue(d.result(draw))},
                      {QStringLiteral("credit"), r.account->balance()},
                      {QStringLiteral("game_play"), draw},
                      {QStringLiteral("next_draw"), d.drawTimeText(draw + 1)},
                      {winKey(), wonIn(r.account->uid, draw) / 100.0},
                      {bonusKey(), d.bonus(draw)}};
    addHistories(reply, draw);
    return reply;
}

QJsonObject PeriodCalls::takeReply(Request &r)
{
    if (!identify(r))
        return {};
    if (takeWins(r) <= 0)
        return refusal(QStringLiteral("No win to take"));
    return takenReply(r);
}

QJsonObject PeriodCalls::takenReply(Request &r)
{
    const DrawSchedule &d = server_.games().draws(gameId_);
    // The last ready draw, so the reply does not give away a result that is still held back.
    // game_play still names the running draw, and the credit already includes the win just taken.
    const qint64 last = latestReady();
    QJsonObject reply{{QStringLiteral("status"), true},
                      {QStringLiteral("credit"), r.account->balance()},
                      {QStringLiteral("game_play"), d.currentDraw()},
                      {QStringLiteral("win_position"), resultValue(d.result(last))},
                      {QStringLiteral("next_draw"), d.drawTimeText(last + 1)},
                      {QStringLiteral("msg"), QStringLiteral("Win Added Successfully")}};
    addHistories(reply, last);
    return reply;
}

} // namespace devserver
