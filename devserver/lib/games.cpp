/*
 * Builds the game table and one draw schedule per game, then answers start calls from them. A
 * start request is checked for its account and game, then for blocks, and startState puts the
 * reply together from the clock, the stakes sent, the untaken win and the draw histories. Stakes
 * and untaken wins are held in memory by account and game, and the other calls of a game write
 * them through the setters. The game table is filled once in the constructor, so pointers to its
 * specs stay valid as long as the object.
 */
#include "games.h"

#include "server.h"

#include <QJsonArray>

namespace devserver {

namespace {

QString stateKey(qint64 uid, const QString &gameId)
{
    // The slash keeps keys apart that would otherwise run together: without it, account 7 in game
    // 17 and account 71 in game 7 would both be "717".
    return QString::number(uid) + QLatin1Char('/') + gameId;
}

QJsonObject refusal(const QString &message)
{
    // The text goes under `message` here, while the information and period calls send theirs under
    // `msg`.
    return {{QStringLiteral("status"), false}, {QStringLiteral("message"), message}};
}

QJsonArray numbers(const QList<double> &values)
{
    QJsonArray out;
    for (double v : values)
        out.append(v);
    return out;
}

} // namespace

Games::Games(Server &server) : server_(server), specs_(gameSpecs())
{
    // The schedules must exist before a start is served, as startState looks them up without a
    // check.
    for (const GameSpec &spec : specs_)
        draws_[spec.id] = std::make_unique<DrawSchedule>(server.wall(), spec.id.toInt(), spec.period, spec.outcomes);
    server.route(QStringLiteral("start"), [this](Request &r) { return start(r); });
}

const GameSpec *Games::spec(const QString &gameId) const
{
    for (const GameSpec &spec : specs_)
        if (spec.id == gameId)
            return &spec;
    return nullptr;
}

DrawSchedule &Games::draws(const QString &gameId)
{
    // at() throws for an unknown id, so check ids from a request with spec() first.
    return *draws_.at(gameId);
}

void Games::placeStakes(qint64 uid, const QString &gameId, SentStakes stakes)
{
    // A new bet replaces the account's earlier entry for the game, so only the last draw's stakes
    // are kept.
    stakes_.insert(stateKey(uid, gameId), std::move(stakes));
}

const SentStakes *Games::sentStakes(qint64 uid, const QString &gameId) const
{
    const auto it = stakes_.constFind(stateKey(uid, gameId));
    // The pointer leads into the hash and can dangle after the next placeStakes, so use it at
    // once.
    return it == stakes_.constEnd() ? nullptr : &*it;
}

void Games::setUntakenWin(qint64 uid, const QString &gameId, double amount)
{
    untaken_.insert(stateKey(uid, gameId), amount);
}

double Games::untakenWin(qint64 uid, const QString &gameId) const
{
    return untaken_.value(stateKey(uid, gameId), 0.0);
}

void Games::setGameBlocked(const QString &gameId, bool blocked)
{
    if (blocked)
        blockedGames_.insert(gameId);
    else
        blockedGames_.remove(gameId);
}

void Games::setUserBlocked(qint64 uid, bool blocked)
{
    if (blocked)
        blockedUsers_.insert(uid);
    else
        blockedUsers_.remove(uid);
}

void Games::setStartState(const QString &gameId, std::function<void(QJsonObject &reply)> state)
{
    startStates_.insert(gameId, std::move(state));
}

// Fields uid (the token's account) and game_id (one of the eight).
QJsonObject Games::start(Request &r)
{
    const QString uid = r.field(QStringLiteral("uid"));
    const GameSpec *game = spec(r.field(QStringLiteral("game_id")));
    // The uid is compared as text, so "007" does not pass for account 7.
    if (r.malformed() || !game || uid != QString::number(r.account->uid)) {
        r.markMalformed();
        return {};
    }
    // The user block comes first, so a blocked user in a blocked game is told about the user
    // block.
    if (blockedUsers_.contains(r.account->uid))
        return refusal(QStringLiteral("User blocked"));
    if (blockedGames_.contains(game->id))
        return refusal(QStringLiteral("Game blocked"));

    return startState(*r.account, *game);
}

QJsonObject Games::startState(const Account &account, const GameSpec &game) const
{
    const DrawSchedule &d = *draws_.at(game.id);
    // Read once, so that game_play, next_draw and the stakes check below speak of the same draw
    // even if the clock moves on.
    const qint64 draw = d.currentDraw();
    QJsonObject reply{{QStringLiteral("status"), true},
                      {QStringLiteral("credit"), account.balance()},
                      {QStringLiteral("game_play"), draw}};
    if (!game.elapsedKey.isEmpty()) {
        reply[game.elapsedKey] = d.elapsed();
        reply[QStringLiteral("next_draw")] = d.drawTimeText(draw);
    }
    if (!game.totalKey.isEmpty()) {
        // Stakes already sent count only for the running draw.
        const SentStakes *sent = sentStakes(account.uid, game.id);
        const bool current = sent && sent->draw == draw;
        reply[game.totalKey] = current ? sent->total : 0.0;
        // With stakes from an older draw or none, the keys are still sent, with empty lists and a
        // total of 0. A list missing from a current entry also comes out empty.
        for (const QString &key : game.stakeKeys)
            reply[key] = current ? numbers(sent->lists.value(key)) : QJsonArray();
        reply[QStringLiteral("take")] = untakenWin(account.uid, game.id);
    }
    game.state(reply, d);
    // Runs last, so a game's own state can replace keys set above as well as add new ones.
    if (const auto own = startStates_.constFind(game.id); own != startStates_.constEnd())
        (*own)(reply);
    return reply;
}

} // namespace devserver
