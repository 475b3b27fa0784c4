#pragma once

#include "draws.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

namespace devserver {

class Server;
class Request;
struct Account;

// The stakes an account sent for one draw of a game, by the start reply's key of each stake list
// ("single_bets", "bet_details", ...), and their total.
struct SentStakes {
    qint64 draw = 0;
    QMap<QString, QList<double>> lists;
    double total = 0;
};

// One game of the server: its number, its draw period and the keys of its start reply. The
// state part adds what the game's start reports of its draws (last result, histories).
struct GameSpec {
    QString id;
    int period = 60;
    int outcomes = 1;   // results of a draw: 0 to outcomes - 1
    QString elapsedKey; // empty: not sent
    QString totalKey;   // empty: no stakes and no take are sent
    QStringList stakeKeys;
    std::function<void(QJsonObject &reply, const DrawSchedule &draws)> state;
};

// The eight games: their draws on the wall clock, the accounts' tickets and untaken wins, the
// blocks, and the `start` call. Later calls of a game (bet, win, take, time) are routed on the
// same server and work on the same state.
class Games {
public:
    static constexpr int kHistoryLength = 10;

    explicit Games(Server &server);
    Games(const Games &) = delete;
    Games &operator=(const Games &) = delete;

    // The game with this game_id, or null.
    const GameSpec *spec(const QString &gameId) const;
    DrawSchedule &draws(const QString &gameId);

    // The stakes an account sent last in a game; they come back with a start during their draw.
    void placeStakes(qint64 uid, const QString &gameId, SentStakes stakes);
    const SentStakes *sentStakes(qint64 uid, const QString &gameId) const;
    // A win of the account not yet taken, sent as `take` with every start.
    void setUntakenWin(qint64 uid, const QString &gameId, double amount);
    double untakenWin(qint64 uid, const QString &gameId) const;

    // A blocked game refuses its start with "Game blocked", a blocked user every start with
    // "User blocked".
    void setGameBlocked(const QString &gameId, bool blocked);
    void setUserBlocked(qint64 uid, bool blocked);
    // A game whose draws another part of the server runs adds its own state to the start reply, after the
    // keys its GameSpec gives.
    void setStartState(const QString &gameId, std::function<void(QJsonObject &reply)> state);

    // A successful start reply of the game for the account, as it stands now: status, credit,
    // game_play and the game's draw state.
    QJsonObject startState(const Account &account, const GameSpec &game) const;

private:
    QJsonObject start(Request &request);

    Server &server_;
    std::vector<GameSpec> specs_;
    std::map<QString, std::unique_ptr<DrawSchedule>> draws_;
    QHash<QString, SentStakes> stakes_; // by uid and game
    QHash<QString, double> untaken_;    // by uid and game
    QSet<QString> blockedGames_;
    QSet<qint64> blockedUsers_;
    QHash<QString, std::function<void(QJsonObject &)>> startStates_;
};

// The specs of the eight games, in the server's order.
std::vector<GameSpec> gameSpecs();

} // namespace devserver
