#pragma once

#include "games/start_reply.h"

#include <QList>
#include <QStringList>

namespace context {
class GameContext;
}
namespace games {
class Game;
}

// The start reply of the three twelve-position games: the same keys, one table row per game.
namespace games::twelve {

struct StartSpec {
    int betCount;    // entries of `bet_details`
    bool cardCodes;  // results are card codes (10 x suit + rank), else positions 0 to 11
    bool drawNumber; // `game_play` is read
    games::OtherStatus other;
};

extern const StartSpec kTwelveCardStart;
extern const StartSpec kZodiacStart;
extern const StartSpec kZiruvStart;

// The fields of one game that its start fills and start-up resets.
struct StartFields {
    games::PeriodFields period; // the next draw time as HH:MM
    int &win_position;
    QList<int> &history;       // kNoEntry for a null entry
    QList<int> &history_bonus; // kNoEntry for a null entry
    QStringList &history_time;
    QList<double> &all_bets;
};

// The start reply's values, read and checked before any is kept; reply.ok() is false for an
// unreadable one.
struct StartRecord {
    games::PeriodRecord period;
    int win_position = 0;
    QList<int> history, history_bonus; // kNoEntry for a null entry
    QStringList history_time;
    QList<double> bet_details;
};
StartRecord readStart(net::ApiReply &reply, const StartSpec &spec);

// history, history_time and history_bonus of a twelve-position game's start, draw or take reply.
// Any whole number is read: an entry no slot can show leaves its slot hidden, a bonus below 2
// shows none, and the reply stays readable. A missing list is empty, or with `listsRequired`
// makes the reply unreadable.
struct TwelveHistories {
    QList<int> history; // kNoEntry for a null entry
    QStringList times;
    QList<int> bonuses; // kNoEntry for a null entry
};
TwelveHistories readHistories(net::ApiReply &reply, bool listsRequired = false);

// The position 0 to 11 of a card code (JH QH KH JS QS KS JD QD KD JC QC KC), or -1.
int cardPosition(int code);

void completeStart(context::GameContext &client, const Game &game, const QString &text, const StartSpec &spec,
                   const StartFields &fields);
// The start values: the clock an idle placeholder, numbers 0, texts and lists empty.
void resetStart(const StartFields &fields);

} // namespace games::twelve
