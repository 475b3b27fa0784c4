#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace devserver {

class Server;
class Request;

// The crash game's server side (game_id "40"): its socket on its own port, its draws on the
// server's clock and its bet and take calls.
//
// A connection's first message must be the hello {"hello":"initial_start","api":<token>} with a
// token of a logged-in account, else the connection is closed. The hello is answered with
// "initial_start" for the phase the game is in. The draws start with the first hello and then run
// for good: a betting period of 30 s that "start_timer" opens, "win_no" with the crash point and
// the history newest first 5 s before its end, the flight of crash point x 1000 ms, and the next
// "start_timer" kPauseMs after the crash.
class CrashCalls {
public:
    static inline const QString kGameId = QStringLiteral("40");
    static constexpr qint64 kBettingMs = 30000;
    static constexpr qint64 kWinNoMs = -5000; // win_no, from zero of the countdown
    static constexpr qint64 kPauseMs = 8000;
    static constexpr int kHistoryLength = 19;
    static constexpr qint64 kStakeCapCents = 1000000;

    enum class Phase { Idle, Betting, Flight, Pause };
    enum class Delivery { Whole, ByteByByte };

    explicit CrashCalls(Server &server);
    ~CrashCalls();
    CrashCalls(const CrashCalls &) = delete;
    CrashCalls &operator=(const CrashCalls &) = delete;

    // Listens on 127.0.0.1; 0 takes any free port. Returns the port, 0 on failure.
    quint16 listen(quint16 port = 0);
    quint16 port() const { return port_; }

    Phase phase() const { return phase_; }
    // The running draw: betting, in flight, or crashed and in the pause after it.
    qint64 draw() const { return draw_; }
    // The crash point of the running draw in hundredths.
    qint64 crashHundredths() const { return crash_; }
    const QList<double> &history() const { return history_; }
    // The multiplier of the running flight in hundredths; 0 outside a flight.
    qint64 flightHundredths() const;
    int clients() const;

    // Test controls.
    // The hello's answer in place of the phase's own (until set back to nullopt).
    void setInitialStart(std::optional<QJsonObject> message) { initialStart_ = std::move(message); }
    // When "win_no" goes out, from zero of the countdown; nullopt: never.
    void setWinNoAtMs(std::optional<qint64> ms) { winNoAt_ = ms; }
    // The crash points of the next draws, in order; then random ones of 1.00 to 9.99.
    void scriptCrashPoint(double point) { scripted_.push_back(point); }
    // Every duration of the draws times this.
    void setTimeScale(double scale) { scale_ = scale; }
    void setDelivery(Delivery delivery) { delivery_ = delivery; }
    // While held, messages wait; release() writes each connection's waiting ones in one write.
    void hold() { held_ = true; }
    void release();
    // These bytes to every greeted connection, as they are (no zero byte added).
    void sendRaw(const QByteArray &bytes);
    // The server closes every connection.
    void closeClients();
    // Every message that each connection sent, by connection in the order they came.
    const QList<QList<QByteArray>> &receivedFrames() const { return frames_; }

private:
    struct Connection;

    void accept();
    void read(Connection &c);
    void greet(Connection &c, const QByteArray &text);
    void send(Connection &c, const QJsonObject &message);
    void broadcast(const QJsonObject &message);
    void write(Connection &c, const QByteArray &bytes);
    QJsonObject initialStart() const;
    QJsonObject winNo() const;
    void forget(QTcpSocket *socket);

    void startBetting();
    void takeOff();
    void crash();
    qint64 scaled(qint64 ms) const;
    void at(qint64 ms, std::function<void()> fn);

    QJsonObject bet(Request &r);
    QJsonObject take(Request &r);
    void startState(QJsonObject &reply) const;

    Server &server_;
    std::unique_ptr<QTcpServer> listener_;
    std::unique_ptr<QObject> context_; // the owner of the socket connections
    quint16 port_ = 0;
    std::deque<std::unique_ptr<Connection>> connections_;
    QList<QList<QByteArray>> frames_;

    Phase phase_ = Phase::Idle;
    qint64 draw_ = 0;
    qint64 crash_ = 100;
    QList<double> history_;
    qint64 phaseStart_ = 0; // clock time the phase began
    bool winNoSent_ = false;
    std::deque<double> scripted_;
    QList<quint64> calls_;            // pending clock calls of the draws
    QHash<qint64, qint64> tickets_;   // uid -> ticket of the running draw
    QHash<qint64, qint64> cashedOut_; // ticket -> cents paid, for the running draw

    std::optional<QJsonObject> initialStart_;
    std::optional<qint64> winNoAt_ = kWinNoMs;
    double scale_ = 1;
    Delivery delivery_ = Delivery::Whole;
    bool held_ = false;
};

} // namespace devserver
