#pragma once

#include "ledger.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>

class QHttpServerRequest;
class QTcpSocket;

namespace platform {
class Clock;
class Random;
class WallClock;
} // namespace platform

namespace devserver {

using Fields = QList<std::pair<QString, QString>>;

struct Account {
    QString name;
    QString password;
    qint64 uid = 0;
    qint64 cents = 0; // the balance, exact to the cent
    bool awaitingApproval = false;
    QString token; // the token of the current login, empty when none
    double balance() const { return cents / 100.0; }
};

// One call as a handler sees it. A handler that finds a field missing or malformed marks the
// request malformed; it is then answered with HTTP 400 whatever the handler returned.
class Request {
public:
    QString endpoint;
    Fields query; // decoded query items
    QByteArray rawQuery;
    QByteArray body;
    Fields fields;              // decoded form fields
    Account *account = nullptr; // the account of a valid token, or none

    bool hasField(const QString &name) const;
    // The value of a field; a missing one marks the request malformed.
    QString field(const QString &name);
    void markMalformed() { malformed_ = true; }
    bool malformed() const { return malformed_; }

private:
    bool malformed_ = false;
};

using Handler = std::function<QJsonObject(Request &)>;

// What a scripted call gets instead of its normal handling.
struct Action {
    enum class Kind { Json, Raw, Status, Drop, Delay };
    Kind kind = Kind::Json;
    QJsonObject json;
    QByteArray raw;
    int status = 200;
    int delayMs = 0;

    // This JSON object as the reply.
    static Action reply(QJsonObject json) { return {Kind::Json, std::move(json), {}, 200, 0}; }
    // This text as the reply body (an unreadable reply, say).
    static Action rawText(QByteArray text) { return {Kind::Raw, {}, std::move(text), 200, 0}; }
    // An empty reply with this HTTP status.
    static Action httpStatus(int code) { return {Kind::Status, {}, {}, code, 0}; }
    // The connection closes without a reply.
    static Action drop() { return {Kind::Drop, {}, {}, 200, 0}; }
    // The call is handled normally ms later on the clock.
    static Action delay(int ms) { return {Kind::Delay, {}, {}, 200, ms}; }
};

// A request as it reached the server.
struct Received {
    QString endpoint;
    QByteArray rawQuery;
    Fields query; // decoded query items
    QByteArray body;
    Fields fields;
};

class HttpFront;
class Games;
class ZirereZozozeCalls;
class RiruriDevevaCalls;
class Card120Calls;
class CrashCalls;
class SignWheelCalls;
class TwelveCardCalls;
class VideZuroviCalls;

// The development game server: accounts, tokens and the account calls; further endpoints are
// added with route(). Requests are validated before any handler runs: POST to api/<endpoint>,
// the endpoint's query form, a form body. A malformed request gets HTTP 400 (405 for another
// method, 404 for an unknown address); a call with a missing or unknown token is refused with
// status false and "Expired".
class Server {
public:
    Server(platform::Clock &clock, platform::WallClock &wall, platform::Random &random);
    ~Server();
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    // Listens on 127.0.0.1; 0 takes any free port. Returns the port, 0 on failure.
    quint16 listen(quint16 port = 0);
    QUrl baseUrl() const;

    platform::Clock &clock() { return clock_; }
    platform::WallClock &wall() { return wall_; }
    platform::Random &random() { return random_; }
    // The tickets and draws of every game.
    Ledger &ledger() { return ledger_; }
    // The eight games: their draws, the accounts' stakes and wins, the start call.
    Games &games() { return *games_; }
    // Zirere Zozoze's bet, win, take and time, with their test controls.
    ZirereZozozeCalls &zirereZozoze() { return *zirereZozoze_; }
    RiruriDevevaCalls &riruriDeveva() { return *riruriDeveva_; }
    Card120Calls &card120() { return *card120_; }
    // The crash game's socket, draws, bet and take.
    CrashCalls &crash() { return *crash_; }
    SignWheelCalls &zodiac() { return *zodiac_; }
    SignWheelCalls &ziruv() { return *ziruv_; }
    TwelveCardCalls &twelveCard() { return *twelveCard_; }
    VideZuroviCalls &videZurovi() { return *videZurovi_; }

    void route(const QString &endpoint, Handler handler);
    // A game's handler of a shared endpoint (bet, win, take, time): requests whose `game_id`
    // field names the game go to it; the others go to the endpoint's plain route.
    void route(const QString &endpoint, const QString &gameId, Handler handler);

    // Accounts.
    Account &addUser(const QString &name, const QString &password, double balance = 1000);
    Account *account(const QString &name);
    Account *accountByUid(qint64 uid);
    Account *accountByToken(const QString &token);
    double balance(const QString &name) const;
    void setAwaitingApproval(const QString &name, bool awaiting);
    // A fresh token for the account; its earlier token ends.
    QString startSession(Account &account);
    // The next session gets this token instead of a random one.
    void setNextToken(const QString &token) { nextToken_ = token; }

    void setVersion(const QJsonValue &version) { version_ = version; }
    QJsonValue version() const { return version_; }
    void setWelcome(const QString &text) { welcome_ = text; }
    QString welcome() const { return welcome_; }
    // The port the crash game's socket listens on (CrashCalls::listen sets it).
    void setCrashPort(quint16 port) { crashPort_ = port; }
    quint16 crashPort() const { return crashPort_; }

    // The next `times` calls of endpoint (0: every call until clearScripts) get action.
    // Scripts of one endpoint apply in the order they were given.
    void script(const QString &endpoint, const Action &action, int times = 1);
    void clearScripts();

    const QList<Received> &received() const { return received_; }
    void clearReceived() { received_.clear(); }

private:
    struct Script {
        Action action;
        int left; // 0: until cleared
    };
    struct Pending;

    void serve(const QHttpServerRequest &request, QTcpSocket *socket);
    std::optional<Action> nextScript(const QString &endpoint);
    void handle(const std::shared_ptr<Pending> &call);
    void respond(const std::shared_ptr<Pending> &call, const QByteArray &body, int status);
    void drop(const std::shared_ptr<Pending> &call);

    platform::Clock &clock_;
    platform::WallClock &wall_;
    platform::Random &random_;
    std::unique_ptr<HttpFront> http_;
    quint16 port_ = 0;
    QMap<QString, Handler> routes_;
    QMap<QString, QMap<QString, Handler>> gameRoutes_; // endpoint -> game_id -> handler
    std::deque<Account> accounts_;
    QHash<QString, qint64> tokens_; // token -> uid
    QString nextToken_;
    qint64 nextUid_ = 1001;
    QJsonValue version_ = QStringLiteral("6.8");
    QString welcome_ = QStringLiteral("Welcome to the development server");
    quint16 crashPort_ = 0;
    QHash<QString, std::deque<Script>> scripts_;
    QList<Received> received_;
    std::set<quint64> delayed_; // clock calls of delayed requests
    Ledger ledger_;
    std::unique_ptr<Games> games_;
    std::unique_ptr<ZirereZozozeCalls> zirereZozoze_;
    std::unique_ptr<RiruriDevevaCalls> riruriDeveva_;
    std::unique_ptr<SignWheelCalls> zodiac_;
    std::unique_ptr<SignWheelCalls> ziruv_;
    std::unique_ptr<Card120Calls> card120_;
    std::unique_ptr<CrashCalls> crash_;
    std::unique_ptr<TwelveCardCalls> twelveCard_;
    std::unique_ptr<VideZuroviCalls> videZurovi_;
};

// Registers login, credit and changepassword.
void installAccountCalls(Server &server);
// Registers gamesummary and drawtime, read from the ledger.
void installInfoCalls(Server &server);

} // namespace devserver
