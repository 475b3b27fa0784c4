/*
 * Keeps tickets and draws in memory and moves each ticket through its states. place adds a pending
 * ticket, settle makes it won or lost, take turns won into taken, and cancel ends a pending one;
 * lost, taken and cancelled tickets change no more. Account balances are not touched here, so the
 * caller must move the money that goes with a place, take or cancel. Entries are only added at the
 * end of the deques and not erased, so the pointers handed out stay valid as long as the ledger.
 */
#include "ledger.h"

#include <algorithm>

namespace devserver {

qint64 Ledger::place(qint64 uid, const QString &game_id, qint64 draw, const QDateTime &drawTime,
                     const QDateTime &placed, qint64 stakeCents, qint64 balanceBeforeCents)
{
    Ticket &t = tickets_.emplace_back();
    // Numbers rise by one with each ticket, so the order in the deque is also the order of age.
    t.id = nextTicket_++;
    t.uid = uid;
    t.game_id = game_id;
    t.draw = draw;
    t.drawTime = drawTime;
    t.placed = placed;
    t.startCents = balanceBeforeCents;
    t.playCents = stakeCents;
    return t.id;
}

void Ledger::settle(const DrawRecord &record, const QHash<qint64, qint64> &wins)
{
    // Without this check a repeated record would list the draw twice and settle tickets that were
    // added after the first one.
    if (draw(record.game_id, record.number))
        return;
    draws_.push_back(record);
    for (Ticket &t : tickets_) {
        // Cancelled tickets are passed over too, so they keep an empty result and a win of 0.
        if (t.game_id != record.game_id || t.draw != record.number || t.state != Ticket::State::Pending)
            continue;
        t.result = record.result;
        t.bonus = record.bonus;
        // A ticket missing from wins counts as 0 and is lost. A negative amount also loses and is
        // stored as 0.
        const qint64 win = wins.value(t.id, 0);
        t.winCents = std::max<qint64>(0, win);
        t.state = win > 0 ? Ticket::State::Won : Ticket::State::Lost;
    }
}

qint64 Ledger::take(qint64 uid, const QString &game_id)
{
    qint64 total = 0;
    for (Ticket &t : tickets_) {
        if (t.uid == uid && t.game_id == game_id && t.state == Ticket::State::Won) {
            // Changing the state makes a win payable once: wins of 250 and 1000 cents return 1250,
            // and a second call returns 0.
            t.state = Ticket::State::Taken;
            total += t.winCents;
        }
    }
    return total;
}

bool Ledger::cancel(qint64 ticketId)
{
    for (Ticket &t : tickets_) {
        // A ticket that is already settled, taken or cancelled gives false, just like an unknown
        // number.
        if (t.id == ticketId && t.state == Ticket::State::Pending) {
            t.state = Ticket::State::Cancelled;
            return true;
        }
    }
    return false;
}

const Ticket *Ledger::ticket(qint64 id) const
{
    for (const Ticket &t : tickets_)
        if (t.id == id)
            return &t;
    return nullptr;
}

std::vector<const Ticket *> Ledger::tickets(qint64 uid, const QString &game_id) const
{
    std::vector<const Ticket *> out;
    // Tickets are appended as they are placed, so walking backwards gives the newest first without
    // a sort.
    for (auto it = tickets_.rbegin(); it != tickets_.rend(); ++it)
        if (it->uid == uid && it->game_id == game_id)
            out.push_back(&*it);
    return out;
}

std::vector<const Ticket *> Ledger::tickets(qint64 uid, const QString &game_id, const QDate &from,
                                            const QDate &to) const
{
    std::vector<const Ticket *> out = tickets(uid, game_id);
    std::erase_if(out, [&](const Ticket *t) {
        // The day the ticket was placed counts, not the day of its draw, and both ends are
        // included. A bet made just before midnight for a draw after it belongs to the earlier
        // day.
        const QDate day = t->placed.date();
        return day < from || day > to;
    });
    return out;
}

Ledger::Counts Ledger::counts(qint64 uid, const QString &game_id) const
{
    Counts c;
    for (const Ticket *t : tickets(uid, game_id)) {
        // Counts tickets in every state, cancelled ones too, so the other five counts add up to
        // this one.
        ++c.placed;
        switch (t->state) {
        case Ticket::State::Pending:
            ++c.pending;
            break;
        case Ticket::State::Won:
            ++c.won;
            break;
        case Ticket::State::Lost:
            ++c.lost;
            break;
        case Ticket::State::Taken:
            ++c.taken;
            break;
        case Ticket::State::Cancelled:
            ++c.cancelled;
            break;
        }
    }
    return c;
}

const DrawRecord *Ledger::draw(const QString &game_id, qint64 number) const
{
    for (const DrawRecord &d : draws_)
        if (d.game_id == game_id && d.number == number)
            return &d;
    return nullptr;
}

std::vector<const DrawRecord *> Ledger::draws(const QString &game_id, const QDate &day) const
{
    std::vector<const DrawRecord *> out;
    for (const DrawRecord &d : draws_)
        if (d.game_id == game_id && d.time.date() == day)
            out.push_back(&d);
    // Sorted by time because draws are stored in the order they were settled. The higher number
    // goes first when two times are equal.
    std::stable_sort(out.begin(), out.end(), [](const DrawRecord *a, const DrawRecord *b) {
        return a->time != b->time ? a->time > b->time : a->number > b->number;
    });
    return out;
}

} // namespace devserver
