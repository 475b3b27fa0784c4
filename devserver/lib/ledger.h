#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

namespace devserver {

// One ticket: a bet of one account in one game's draw. Money is kept in cents.
struct Ticket {
    enum class State { Pending, Won, Lost, Taken, Cancelled };

    qint64 id = 0; // the ticket's number
    qint64 uid = 0;
    QString game_id;
    qint64 draw = 0; // the draw's number
    QDateTime drawTime;
    QDateTime placed;
    qint64 startCents = 0; // the balance before the bet
    qint64 playCents = 0;  // the stake
    qint64 winCents = 0;
    State state = State::Pending;
    QString result; // the draw's result once it is drawn
    double bonus = 1;

    // The balance after the ticket: the stake gone, the win back once taken.
    qint64 endCents() const { return startCents - playCents + (state == State::Taken ? winCents : 0); }
};

// One draw of a game with its result. Vide Zurovi's draws carry one result and bonus per wheel.
struct DrawRecord {
    QString game_id;
    qint64 number = 0;
    QDateTime time;
    QString result;
    double bonus = 1;
    QStringList wheelResults;
    QList<double> wheelBonuses;
};

// The tickets of every account and the draws of every game: the bet, draw and take calls record
// into it, the summary and results calls read it.
class Ledger {
public:
    struct Counts {
        int placed = 0, won = 0, lost = 0, pending = 0, taken = 0, cancelled = 0;
    };

    // A bet: a new pending ticket. Returns its number.
    qint64 place(qint64 uid, const QString &game_id, qint64 draw, const QDateTime &drawTime, const QDateTime &placed,
                 qint64 stakeCents, qint64 balanceBeforeCents);
    // A draw's result: the draw is recorded (a second record of the same draw is ignored) and
    // each pending ticket of it is won with its amount from wins (ticket number to cents) or lost.
    void settle(const DrawRecord &draw, const QHash<qint64, qint64> &wins = {});
    // The account takes its won tickets of a game; returns the cents taken.
    qint64 take(qint64 uid, const QString &game_id);
    // A pending ticket is cancelled; false when there is no such ticket.
    bool cancel(qint64 ticketId);

    const Ticket *ticket(qint64 id) const;
    // The account's tickets of a game, newest first; with dates, those placed on a day from
    // `from` to `to`.
    std::vector<const Ticket *> tickets(qint64 uid, const QString &game_id) const;
    std::vector<const Ticket *> tickets(qint64 uid, const QString &game_id, const QDate &from, const QDate &to) const;
    Counts counts(qint64 uid, const QString &game_id) const;

    const DrawRecord *draw(const QString &game_id, qint64 number) const;
    // The game's draws of a day, newest first.
    std::vector<const DrawRecord *> draws(const QString &game_id, const QDate &day) const;

private:
    std::deque<Ticket> tickets_;
    std::deque<DrawRecord> draws_;
    qint64 nextTicket_ = 500001;
};

} // namespace devserver
