#pragma once

#include "context/game_identity.h"
#include "net/api_reply.h"
#include "net/wire.h"

#include <QString>

#include <functional>

namespace context {
class GameContext;
}

// The bet and the take of a draw, the calls the stepped-wheel games share. Each handles the
// status tests, the screen guard and the failures; the game gives what each outcome does.
namespace draw {

struct BetHooks {
    // Status exactly true; false: the reply is unreadable (the game closes).
    std::function<bool(net::ApiReply &reply)> accepted;
    // Status exactly false with msg "Expired".
    std::function<void()> expired;
    // Status exactly false with any other msg (the game closes after it).
    std::function<void(const QString &msg)> refused;
    std::function<void()> close;
    // A status neither true nor false; unset: the game closes.
    std::function<void()> otherStatus;
};

// Posts api/bet with uid, game_id and dev before the game's own fields, marking `inFlight`.
// Every reply and failure clears the mark on any screen; the rest acts only while the game's
// screen shows: another status, an unreadable reply and a transport failure close the game.
void postBet(context::GameContext &client, const context::GameIdentity &game, const net::Fields &fields, bool &inFlight,
             BetHooks hooks);

struct TakeHooks {
    // Status true by value; false: the reply is unreadable (the game closes).
    std::function<bool(net::ApiReply &reply)> taken;
    // Status false by value: the server's msg ("" when it sent none).
    std::function<void(const QString &msg)> refused;
    std::function<void()> close;
    // A status neither true nor false by value; unset: nothing changes.
    std::function<void()> otherStatus;
};

// Posts api/take with uid, game_id and dev. Only while the game's screen shows: another status
// changes nothing, an unreadable reply and a transport failure close the game.
void postTake(context::GameContext &client, const context::GameIdentity &game, TakeHooks hooks);

// uid, game_id and dev, the fields every game call of a draw starts with.
net::Fields gameFields(context::GameContext &client, const context::GameIdentity &game);

} // namespace draw
