#pragma once

#include "draw/draw_clock.h"
#include "net/api_reply.h"

#include <QString>

#include <functional>
#include <optional>

namespace context {
class GameContext;
}
namespace games {

class Game;

// The steps that the start replies of the games share. A handler reads the whole reply into a
// local record first and stores it only once every value has passed its checks.

// What a start reply whose status is neither the JSON true nor false does.
enum class OtherStatus { Nothing, Login };

// The lobby's status line.
void showLobbyStatus(context::GameContext &client, const QString &text);

// Parses a start reply and tests its status exactly. Returns the reply on success; otherwise
// handles it here: a text that is not a JSON object shows screen 1; a refusal puts its message
// in the lobby's status line ("Game blocked": "Could Not Connect To Server"), or shows screen 1
// for "User blocked" or a refusal without a message text; another status does `other`.
std::optional<net::ApiReply> startSucceeded(context::GameContext &client, const QString &text, OtherStatus other);

// Ends a successful start once the game has read its record from the reply: an unreadable reply
// shows screen 1 and stores nothing; otherwise the balance takes `credit`, `store` stores the
// game's fields and restarts its clock, and the game's screen shows if the lobby still shows.
void finishStart(context::GameContext &client, const Game &game, net::ApiReply &reply,
                 const std::function<void()> &store);

// A whole start reply: its status, the game's record read in full, then finishStart with the
// game's store of that record.
template <class Record>
void completeStart(context::GameContext &client, const Game &game, const QString &text, OtherStatus other,
                   Record (*read)(net::ApiReply &), const std::function<void(const Record &)> &store)
{
    auto reply = startSucceeded(client, text, other);
    if (!reply)
        return;
    const Record record = read(*reply);
    finishStart(client, game, *reply, [&] { store(record); });
}

// The keys of the part that every timed game's start reply shares: the seconds elapsed in the
// draw period, the draw number (empty: the game has none), the next draw time, the total
// already sent for the current draw and the untaken win ("take").
struct PeriodKeys {
    QString elapsed;
    QString drawNumber;
    int drawTimeLength; // 8: HH:MM:SS, 5: HH:MM
    QString total;
};

struct PeriodRecord {
    int seconds = 0; // P minus the elapsed seconds; 0 or less when the period is already over
    qint64 game_play = 0;
    QString next_draw;
    double total = 0;
    double take = 0;
};

PeriodRecord readPeriod(net::ApiReply &reply, const PeriodKeys &keys, int period);

// Where a game keeps that part.
struct PeriodFields {
    draw::DrawClock &clock;
    qint64 *game_count; // null: the game keeps no draw number
    QString &next_draw_time;
    double &totalLast_bet;
    double &take;
};

// Stores the part, then puts a new clock of the seconds left in place of the running one.
void storePeriod(const PeriodRecord &record, const PeriodFields &fields);

} // namespace games
