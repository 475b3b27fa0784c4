/*
 * Runs a crash game as a loop of timed phases and reports it to clients over a socket, while bets
 * and cash-outs arrive as routed requests. The first accepted hello starts the loop; from then on
 * startBetting, takeOff and crash each schedule the next through at(). The requests are judged
 * against the same phase, draw number and crash point that the timers change. A bet takes the
 * stake and stores a ticket, a take pays at once and notes it in cashedOut_, and crash() settles
 * the draw in the ledger.
 */
#include "zr_calls.h"

#include "games.h"
#include "period_calls.h"
#include "server.h"

#include "net/crash_socket.h"
#include "platform/clock.h"
#include "platform/services.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

#include <cmath>

namespace devserver {

struct CrashCalls::Connection {
    // Turns null once the socket object is destroyed, so users test it first.
    QPointer<QTcpSocket> socket;
    net::FrameSplitter splitter;
    // Stays valid after other connections go, because frames_ only grows.
    int index = 0; // into frames_
    bool greeted = false;
    QByteArray waiting; // messages held back while the server holds
};

namespace {

QJsonObject message(const QString &kind)
{
    return {{QStringLiteral("messsage"), kind}};
}

double fromHundredths(qint64 h)
{
    return double(h) / 100.0;
}

} // namespace

// The routed handlers and the start hook capture this object. context_ is the receiver of the
// socket signals, so those connections end with it.
CrashCalls::CrashCalls(Server &server) : server_(server), context_(std::make_unique<QObject>())
{
    server.route(QStringLiteral("bet"), kGameId, [this](Request &r) { return bet(r); });
    server.route(QStringLiteral("take"), kGameId, [this](Request &r) { return take(r); });
    server.games().setStartState(kGameId, [this](QJsonObject &reply) { startState(reply); });
}

// Pending clock calls capture this object, so they are cancelled first. The socket's signals are
// cut before abort(), which would otherwise report the disconnect to forget().
CrashCalls::~CrashCalls()
{
    for (quint64 call : calls_)
        server_.clock().cancel(call);
    for (auto &c : connections_) {
        if (c->socket) {
            c->socket->disconnect();
            c->socket->abort();
        }
    }
}

quint16 CrashCalls::listen(quint16 port)
{
    listener_ = std::make_unique<QTcpServer>();
    QObject::connect(listener_.get(), &QTcpServer::newConnection, context_.get(), [this] { accept(); });
    if (!listener_->listen(QHostAddress::LocalHost, port)) {
        listener_.reset();
        return 0;
    }
    // Asked from the listener because port 0 lets the system choose. The server learns the port
    // only after listening has succeeded.
    port_ = listener_->serverPort();
    server_.setCrashPort(port_);
    return port_;
}

int CrashCalls::clients() const
{
    // The state is tested too, since a closed connection stays in the list until the queued
    // forget() runs.
    int n = 0;
    for (const auto &c : connections_)
        n += c->greeted && c->socket && c->socket->state() == QAbstractSocket::ConnectedState ? 1 : 0;
    return n;
}

qint64 CrashCalls::flightHundredths() const
{
    if (phase_ != Phase::Flight)
        return 0;
    // The multiplier grows by 1.00 per unscaled second, so ten milliseconds make one hundredth:
    // 2345 ms give 234 at scale 1. At scale 0.5, 1000 elapsed ms count as 2000 and give 200.
    return qint64((server_.clock().now() - phaseStart_) / scale_) / 10;
}

// The socket.

void CrashCalls::accept()
{
    // One signal can stand for several pending sockets, so the queue is emptied.
    while (QTcpSocket *socket = listener_->nextPendingConnection()) {
        // A pending socket starts as a child of the listener; the new parent makes its lifetime
        // follow context_.
        socket->setParent(context_.get());
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto c = std::make_unique<Connection>();
        c->socket = socket;
        c->index = int(frames_.size());
        frames_.append(QList<QByteArray>());
        // The raw pointer stays good while the deque changes, because the connection itself lives
        // on the heap.
        Connection *conn = c.get();
        connections_.push_back(std::move(c));
        QObject::connect(socket, &QTcpSocket::readyRead, context_.get(), [this, conn] { read(*conn); });
        QObject::connect(socket, &QTcpSocket::disconnected, context_.get(), [this, socket] { forget(socket); });
    }
}

// Forgotten from the event loop: a connection may close inside its own read.
void CrashCalls::forget(QTcpSocket *socket)
{
    // Until the queued call runs, the Connection stays in place, so a reference held by read() or
    // by a loop over connections_ remains valid.
    QMetaObject::invokeMethod(
        context_.get(),
        [this, socket] {
            for (auto it = connections_.begin(); it != connections_.end(); ++it) {
                if ((*it)->socket == socket) {
                    connections_.erase(it);
                    break;
                }
            }
            socket->deleteLater();
        },
        Qt::QueuedConnection);
}

void CrashCalls::read(Connection &c)
{
    const QList<QByteArray> texts = c.splitter.feed(c.socket->readAll());
    QPointer<QTcpSocket> socket = c.socket;
    for (const QByteArray &text : texts) {
        // Recorded before the greeting is judged, so a rejected hello is kept as well.
        frames_[c.index].append(text);
        if (!c.greeted)
            greet(c, text);
        // Anything after the hello is recorded and otherwise ignored.
        if (!socket || socket->state() != QAbstractSocket::ConnectedState)
            return;
    }
    // Checked last, so the messages that were complete are still handled.
    if (c.splitter.overflowed() && socket)
        socket->abort();
}

void CrashCalls::greet(Connection &c, const QByteArray &text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text);
    const QJsonObject hello = doc.object();
    // Exactly two members are accepted, so an extra key fails the hello. The token is looked up
    // only when the rest fits.
    const bool fits = doc.isObject() && hello.size() == 2
                      && hello.value(QStringLiteral("hello")).toString() == QLatin1String("initial_start")
                      && hello.value(QStringLiteral("api")).isString()
                      && server_.accountByToken(hello.value(QStringLiteral("api")).toString());
    if (!fits) {
        c.socket->abort();
        return;
    }
    c.greeted = true;
    // The draws must start before the answer is built, so that the first client sees a running
    // countdown and not the idle state's zero.
    if (phase_ == Phase::Idle)
        startBetting();
    // An answer set through setInitialStart also turns off the late win_no below.
    send(c, initialStart_.value_or(initialStart()));
    // A player who joins after the crash point went out gets it too.
    if (phase_ == Phase::Betting && winNoSent_ && !initialStart_)
        send(c, winNo());
}

QJsonObject CrashCalls::initialStart() const
{
    QJsonObject m = message(QStringLiteral("initial_start"));
    double left = 0;
    // The time left is given in unscaled seconds. At scale 0.1 betting lasts 3000 ms; after 1000
    // ms, 2000 remain, and 2.0 / 0.1 reports 20. Outside betting it stays 0.
    if (phase_ == Phase::Betting)
        left = std::max<qint64>(0, scaled(kBettingMs) - (server_.clock().now() - phaseStart_)) / 1000.0 / scale_;
    m[QStringLiteral("time_left")] = left;
    m[QStringLiteral("game_progress")] = phase_ == Phase::Flight;
    return m;
}

QJsonObject CrashCalls::winNo() const
{
    QJsonObject m = message(QStringLiteral("win_no"));
    m[QStringLiteral("winNumber")] = fromHundredths(crash_);
    // The running draw's point is put in front here because history_ receives it only in crash().
    // It counts towards the length limit.
    QJsonArray history{fromHundredths(crash_)};
    for (int i = 0; i < history_.size() && history.size() < kHistoryLength; ++i)
        history.append(history_[i]);
    m[QStringLiteral("history")] = history;
    return m;
}

void CrashCalls::send(Connection &c, const QJsonObject &m)
{
    write(c, net::frame(QJsonDocument(m).toJson(QJsonDocument::Compact)));
}

void CrashCalls::broadcast(const QJsonObject &m)
{
    for (auto &c : connections_)
        if (c->greeted)
            send(*c, m);
}

// The one way out to a client, so holding and the delivery mode apply to framed and raw bytes
// alike. Bytes for a closed socket are dropped.
void CrashCalls::write(Connection &c, const QByteArray &bytes)
{
    if (!c.socket || c.socket->state() != QAbstractSocket::ConnectedState)
        return;
    if (held_) {
        c.waiting += bytes;
        return;
    }
    if (delivery_ == Delivery::Whole) {
        c.socket->write(bytes);
        return;
    }
    // The flush after each byte stops the socket's buffer from gathering them into one write.
    for (char b : bytes) {
        c.socket->write(&b, 1);
        c.socket->flush();
    }
}

void CrashCalls::release()
{
    // Cleared first, or write() would put the bytes straight back into waiting.
    held_ = false;
    for (auto &c : connections_) {
        const QByteArray bytes = std::exchange(c->waiting, {});
        if (!bytes.isEmpty())
            write(*c, bytes);
    }
}

void CrashCalls::sendRaw(const QByteArray &bytes)
{
    // Skips net::frame, so the caller supplies any framing.
    for (auto &c : connections_)
        if (c->greeted)
            write(*c, bytes);
}

void CrashCalls::closeClients()
{
    // Includes clients that have not been greeted. A socket that closes at once does not disturb
    // this loop, since forget() removes it later.
    for (auto &c : connections_) {
        if (c->socket) {
            c->socket->flush();
            c->socket->disconnectFromHost();
        }
    }
}

// The draws.

qint64 CrashCalls::scaled(qint64 ms) const
{
    return qint64(std::llround(ms * scale_));
}

void CrashCalls::at(qint64 ms, std::function<void()> fn)
{
    // The callback needs its own id to leave calls_, but the id is known only once callLater
    // returns; the shared value bridges that. The call must therefore not run inside callLater.
    auto id = std::make_shared<quint64>(0);
    *id = server_.clock().callLater(std::max<qint64>(0, ms), [this, id, fn = std::move(fn)] {
        // Removed before fn runs, so calls_ lists only calls still to come, and fn may schedule
        // the next phase.
        calls_.removeOne(*id);
        fn();
    });
    calls_.append(*id);
}

void CrashCalls::startBetting()
{
    // Idle occurs only before the first draw. Later draws count up from there and no longer
    // consult the schedule.
    if (phase_ == Phase::Idle) {
        // The first draw follows on from the game's schedule, whose last ten crash points the
        // start call reported so far.
        const DrawSchedule &d = server_.games().draws(kGameId);
        draw_ = d.currentDraw();
        // A schedule result is hundredths above 1.00, so 234 enters the history as 3.34.
        for (qint64 n : d.lastDraws(Games::kHistoryLength))
            history_.append(1.0 + d.result(n) / 100.0);
    } else {
        ++draw_;
    }
    // The random point is 100 to 999 hundredths. A scripted one is rounded, as its product can
    // land just below the whole number.
    crash_ = scripted_.empty() ? 100 + server_.random().below(900) : std::llround(scripted_.front() * 100);
    if (!scripted_.empty())
        scripted_.pop_front();
    // Tickets are kept through the pause and cleared only here, where the new draw opens for bets.
    tickets_.clear();
    cashedOut_.clear();
    winNoSent_ = false;
    // Read before the phase changes. The first draw sends no start_timer, since the hello that
    // began it is answered with the countdown.
    const bool first = phase_ == Phase::Idle;
    phase_ = Phase::Betting;
    phaseStart_ = server_.clock().now();
    if (!first)
        broadcast(message(QStringLiteral("start_timer")));
    if (winNoAt_) {
        // The default of -5000 makes this 25000 ms after the start at scale 1.
        at(scaled(kBettingMs + *winNoAt_), [this, draw = draw_] {
            // A late setting can fall into the next draw, where crash_ already holds another
            // point; nothing is sent then.
            if (draw != draw_)
                return;
            winNoSent_ = true;
            broadcast(winNo());
        });
    }
    at(scaled(kBettingMs), [this] { takeOff(); });
}

void CrashCalls::takeOff()
{
    phase_ = Phase::Flight;
    phaseStart_ = server_.clock().now();
    // Hundredths times ten are milliseconds: a crash point of 235 flies for 2350 ms before
    // scaling.
    at(scaled(crash_ * 10), [this] { crash(); });
}

void CrashCalls::crash()
{
    phase_ = Phase::Pause;
    // Newest first, trimmed to the same length that winNo() sends.
    history_.prepend(fromHundredths(crash_));
    while (history_.size() > kHistoryLength)
        history_.removeLast();

    DrawRecord record;
    record.game_id = kGameId;
    record.number = draw_;
    record.time = server_.wall().now();
    record.result = QString::number(fromHundredths(crash_), 'f', 2);
    QHash<qint64, qint64> wins;
    // Maps each ticket to the cents paid. A stake reported as not cashed out is in here with 0.
    for (auto it = cashedOut_.cbegin(); it != cashedOut_.cend(); ++it)
        wins.insert(it.key(), it.value());
    server_.ledger().settle(record, wins);
    // Cash-outs were paid when they were made.
    for (auto it = tickets_.cbegin(); it != tickets_.cend(); ++it)
        if (cashedOut_.contains(it.value()))
            server_.ledger().take(it.key(), kGameId);
    cashedOut_.clear();

    at(scaled(kPauseMs), [this] { startBetting(); });
}

// The calls.

namespace {

bool identify(Request &r)
{
    const QString uid = r.field(QStringLiteral("uid"));
    const QString dev = r.field(QStringLiteral("dev"));
    // The uid is compared as text with the account's own number, so a form such as a leading zero
    // does not match.
    return !r.malformed() && uid == QString::number(r.account->uid) && dev == QLatin1String("2");
}

// A plain number with at most two decimals, in hundredths; -1 when it is not one.
qint64 hundredthsOf(const QString &text)
{
    return PeriodCalls::centsOf(text);
}

} // namespace

// Fields uid, game_id, game_play, dev, current_balance, total_bet. One bet per draw, during the
// betting period of that draw.
QJsonObject CrashCalls::bet(Request &r)
{
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,12}$"));
    const bool known = identify(r);
    const QString play = r.field(QStringLiteral("game_play"));
    const qint64 balance = hundredthsOf(r.field(QStringLiteral("current_balance")));
    const qint64 total = hundredthsOf(r.field(QStringLiteral("total_bet")));
    // Tested after all fields have been read, so one check covers every read. Input of the wrong
    // form is malformed, while the game's own rules below answer with a refusal.
    if (r.malformed() || !known || !whole.match(play).hasMatch() || balance < 0 || total < 0) {
        r.markMalformed();
        return {};
    }
    // The draw number must match as well, so a bet meant for an earlier draw cannot slip into this
    // one.
    if (phase_ != Phase::Betting || play.toLongLong() != draw_)
        return PeriodCalls::refusal(QStringLiteral("Betting is closed for this draw"));
    // A zero passes the form check and is turned away here. The cap itself, 10000.00, is still
    // allowed.
    if (total <= 0 || total > kStakeCapCents)
        return PeriodCalls::refusal(QStringLiteral("Bet out of range"));
    Account &account = *r.account;
    if (tickets_.contains(account.uid))
        return PeriodCalls::refusal(QStringLiteral("Bet already placed for this draw"));
    if (total > account.cents)
        return PeriodCalls::refusal(QStringLiteral("Insufficient balance"));
    // Kept because the ledger entry takes the balance from before the stake was deducted.
    const qint64 before = account.cents;
    account.cents -= total;
    // The wall time at which the countdown ends. The phase is measured on the server's clock, so
    // the rest is added to the wall time: 12000 ms into betting at scale 1 gives 18000 ms from
    // now.
    const QDateTime zero =
        server_.wall().now().addMSecs(std::max<qint64>(0, scaled(kBettingMs) - (server_.clock().now() - phaseStart_)));
    tickets_.insert(account.uid,
                    server_.ledger().place(account.uid, kGameId, draw_, zero, server_.wall().now(), total, before));
    return {{QStringLiteral("status"), true}, {QStringLiteral("msg"), QStringLiteral("Your Bet has been Accepted")}};
}

// Fields uid, game_id, winPos, dev, game_play, current_balance, winAmount, takePos. The payout is
// the stake times takePos, below the crash point and not ahead of the flight; winAmount, winPos
// and current_balance are read but never trusted. takePos 0 reports a stake not cashed out.
QJsonObject CrashCalls::take(Request &r)
{
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,12}$"));
    const bool known = identify(r);
    const QString play = r.field(QStringLiteral("game_play"));
    const qint64 at = hundredthsOf(r.field(QStringLiteral("takePos")));
    const bool amounts = hundredthsOf(r.field(QStringLiteral("winAmount"))) >= 0
                         && hundredthsOf(r.field(QStringLiteral("winPos"))) >= 0
                         && hundredthsOf(r.field(QStringLiteral("current_balance"))) >= 0;
    if (r.malformed() || !known || !whole.match(play).hasMatch() || at < 0 || !amounts) {
        r.markMalformed();
        return {};
    }
    Account &account = *r.account;
    const auto ticket = tickets_.constFind(account.uid);
    // The end test must precede the last one, which reads the ticket. A finished cash-out, or a
    // stake already reported as lost, cannot be taken again.
    if (play.toLongLong() != draw_ || ticket == tickets_.constEnd() || cashedOut_.contains(*ticket))
        return PeriodCalls::refusal(QStringLiteral("No stake to take"));
    qint64 won = 0;
    if (at > 0) {
        // With a crash point of 235, a takePos of 2.34 is accepted once the flight has reached
        // 234, but 2.35 is refused. A takePos of 0 skips this block and so is not tied to the
        // flight.
        if (phase_ != Phase::Flight || at >= crash_ || at > flightHundredths())
            return PeriodCalls::refusal(QStringLiteral("Cash-out refused"));
        const Ticket *t = server_.ledger().ticket(*ticket);
        // A stake of 1050 cents at 234 pays 1050 * 234 / 100 = 2457. The division drops fractions
        // of a cent, so 333 at 150 pays 499.
        won = t->playCents * at / 100;
        account.cents += won;
    }
    // A win of 0 is stored too, which blocks a later cash-out of the same ticket in this flight.
    cashedOut_.insert(*ticket, won);
    return {{QStringLiteral("status"), true},
            {QStringLiteral("credit"), account.balance()},
            {QStringLiteral("winAmount"), won / 100.0},
            {QStringLiteral("msg"), won > 0 ? QStringLiteral("Win Added Successfully") : QStringLiteral("No Win")}};
}

// The crash game's part of a start reply, once its draws run: the number of the draw that takes
// bets now or next, and the history.
void CrashCalls::startState(QJsonObject &reply) const
{
    // Before the first hello the reply keeps what it already holds.
    if (phase_ == Phase::Idle)
        return;
    // Once betting has closed, the next bets belong to the following number: draw 57 in flight or
    // in its pause reports 58.
    reply[QStringLiteral("game_play")] = phase_ == Phase::Betting ? draw_ : draw_ + 1;
    reply[QStringLiteral("history")] = QJsonArray::fromVariantList([this] {
        QVariantList out;
        for (double v : history_)
            out.append(v);
        return out;
    }());
}

} // namespace devserver
