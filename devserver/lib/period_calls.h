#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace devserver {

class Server;
class Request;
struct SentStakes;

// What the draw calls of a game that settles bets at its period end share: one bet per account
// and draw, charged at once and recorded as a ticket; the result of a draw ready at its period
// end (shifted by resultDelayMs for tests), "wait" before; the draws recorded into the ledger as
// they become ready, their tickets settled with the game's payout and credited only by the take;
// the time call. A game gives its stakes, its payout and its replies.
class PeriodCalls {
public:
    PeriodCalls(Server &server, QString gameId);
    virtual ~PeriodCalls();
    PeriodCalls(const PeriodCalls &) = delete;
    PeriodCalls &operator=(const PeriodCalls &) = delete;

    // Test controls. A result is ready this many ms after its draw's period end (a negative delay:
    // before it), so the draw request says "wait" for a while longer or shorter.
    void setResultDelayMs(qint64 ms) { resultDelayMs_ = ms; }
    // time replies report the elapsed seconds plus this shift.
    void setTimeShift(int seconds) { timeShift_ = seconds; }

    // The draw a draw request is answered with now: the running one in the second half of its
    // period, else the one drawn last.
    qint64 askedDraw() const;
    bool ready(qint64 draw) const;
    // The last draw whose result is ready.
    qint64 latestReady() const;

    // A money amount as sent, "12" or "12.5" or "12.50", in cents; -1 when it is not one.
    static qint64 centsOf(const QString &text);
    // A list of exactly n amounts joined by ",", each into out[offset + k]; false when it is not one.
    static bool readList(const QString &text, int n, std::vector<qint64> &out, int offset = 0);
    static QJsonObject refusal(const QString &msg);
    // The `count` stakes in cents from index `from` on, as the money amounts a start reply lists.
    static QList<double> amountsOf(const std::vector<qint64> &cents, int from, int count);

protected:
    // The game's win in cents of these stakes (as its bet stored them) on a result and bonus.
    virtual qint64 winCents(const std::vector<qint64> &stakes, int result, int bonus) const = 0;
    // The result as the ledger shows it ("07", "305").
    virtual QString resultText(int result) const = 0;
    // The result as the draw and take replies send it: the number by default.
    virtual QJsonValue resultValue(int result) const { return result; }
    // The draw reply once the asked draw is ready (its tickets settled): `winNumber`, the balance
    // as `credit`, `game_play`, `next_draw`, the account's `winAmount`, the bonus and the histories.
    virtual QJsonObject drawnReply(Request &r, qint64 draw);
    // The take reply once the wins are credited: the new balance as `credit`, `game_play`, the
    // last result as `win_position`, `next_draw` and the histories.
    virtual QJsonObject takenReply(Request &r);
    // The results and bonuses of each wheel of a draw, for the results of the information window;
    // none by default.
    virtual void wheelsOf(int result, int bonus, QStringList &results, QList<double> &bonuses) const;
    // The key of the draw's bonus in the draw reply.
    virtual QString bonusKey() const { return QStringLiteral("double_bonus"); }
    // The key of the account's win in the draw reply.
    virtual QString winKey() const { return QStringLiteral("winAmount"); }
    // The game's histories up to draw `last`, newest first, into a draw or take reply.
    virtual void addHistories(QJsonObject &reply, qint64 last) const;

    const QString &gameId() const { return gameId_; }
    Server &server() const { return server_; }

    // Routes the game's bet, win, take and time calls: win to drawReply, time to time.
    void routeCalls(std::function<QJsonObject(Request &)> bet, std::function<QJsonObject(Request &)> take);
    // uid and dev of a game call; false (the request marked malformed) when they do not fit.
    bool identify(Request &r);
    // The checks and bookkeeping of a bet whose fields the game has read: the total against the
    // stakes and the balance, one bet per draw; then the charge, the ticket and the stakes that a
    // start during the draw returns (`sent` with its lists; its draw and total are filled here).
    QJsonObject placeBet(Request &r, std::vector<qint64> stakes, qint64 totalCents, SentStakes sent);
    // Records every ready draw not yet recorded and settles its tickets.
    void catchUp();
    // The account's win in a draw, in cents.
    qint64 wonIn(qint64 uid, qint64 draw) const;
    // The take: every won ticket not yet taken credited; the cents taken (0: nothing to take).
    qint64 takeWins(Request &r);
    // The seconds elapsed in the running period (plus the test shift).
    QJsonObject time(Request &r);
    // The draw request (uid, game_id, dev): "wait" until the asked draw is ready, then drawnReply.
    QJsonObject drawReply(Request &r);
    // The take (uid, game_id, dev): every won ticket credited, then takenReply; refused when
    // nothing is won.
    QJsonObject takeReply(Request &r);

private:
    struct Bet {
        qint64 ticket = 0;
        qint64 uid = 0;
        qint64 draw = 0;
        std::vector<qint64> stakes;
    };

    double untaken(qint64 uid) const;

    Server &server_;
    QString gameId_;
    qint64 resultDelayMs_ = 0;
    int timeShift_ = 0;
    qint64 recorded_ = -1;       // the last draw recorded into the ledger; -1: none yet
    QList<Bet> bets_;            // bets of draws not yet settled
    QHash<qint64, qint64> wins_; // ticket -> cents won, for the draw replies
};

} // namespace devserver
