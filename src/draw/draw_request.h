#pragma once

#include "context/game_identity.h"
#include "draw/draw_clock.h"
#include "net/api_reply.h"

#include <functional>
#include <optional>

namespace draw {

// A game's draw request (api/win with uid, game_id and dev) with its "wait" polling and its
// retries. One chain of requests exists at a time: a request sent while a "wait" delay runs
// stops that delay, and with the in-flight mark no second request goes while one is out.
//
// The reply clears the in-flight mark on any screen; the rest acts only while the game's screen
// shows: "wait" asks again after the delay with the attempts renewed, a status true by value is
// the result, anything else and an unreadable reply close the game. A transport failure (either
// kind) uses one attempt while the screen shows: with attempts left the same request goes again
// at once, at zero the game closes.
//
// A result that lands while the game's spin runs is held, not handed over: the spin shows its own
// result to the end, and the game passes the held one on with spinEnded() after its result step.
class DrawRequest {
public:
    struct Hooks {
        // The request goes only when this holds (no pending take, say); unset: always.
        std::function<bool()> allowed;
        // Reads and stores the DrawResult; false: the reply is unreadable.
        std::function<bool(net::ApiReply &reply)> result;
        // A status neither "wait" nor true; unset: the game closes.
        std::function<void(net::ApiReply &reply)> otherStatus;
        std::function<void()> close;
        // A spin runs: a result is held until spinEnded(); unset: never.
        std::function<bool()> spinning;
    };

    DrawRequest(context::GameContext &client, const context::GameIdentity &game);
    ~DrawRequest();
    DrawRequest(const DrawRequest &) = delete;
    DrawRequest &operator=(const DrawRequest &) = delete;

    void configure(const DrawParams &params, Hooks hooks);

    bool inFlight = false; // a draw request is out
    int attempts = 5;      // attempts left in the chain

    // The request, under its guards; attempts as they stand.
    void send();
    // A new chain: attempts := the parameter's count, then send().
    void renew();
    // The screen set-up: nothing in flight, a full count of attempts, no delay running.
    void reset();
    // Stops and unhooks a running "wait" delay and drops a held result.
    void stopWait();
    // After the spin's result step: a result held during the spin is handed over now.
    void spinEnded();
    bool waiting() const { return wait_ && wait_->running(); }
    // A chain is under way: a request out, a "wait" delay running or a result held for a spin.
    bool chainRunning() const { return inFlight || waiting() || held_.has_value(); }

    // The reply and the failures, as the call delivers them.
    void replied(const QString &text);
    void failed();

private:
    bool showing() const;
    void deliver(net::ApiReply &reply);

    context::GameContext &client_;
    context::GameIdentity game_;
    DrawParams params_;
    Hooks hooks_;
    platform::TimerPtr wait_;
    std::optional<net::ApiReply> held_;
};

} // namespace draw
