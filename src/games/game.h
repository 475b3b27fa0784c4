#pragma once

#include "context/game_context.h"
#include "context/game_identity.h"

#include <QString>

namespace scene {
class Element;
}

namespace games {

// One game of the client: its fields, its screen and its handlers. The client owns one of each;
// the game sees the client through its GameContext.
class Game {
public:
    Game(context::GameContext &client, context::GameIdentity identity) : client_(client), identity_(std::move(identity))
    { }
    virtual ~Game() = default;
    Game(const Game &) = delete;
    Game &operator=(const Game &) = delete;

    const context::GameIdentity &identity() const { return identity_; }
    context::ScreenId screen() const { return identity_.screen; }
    const QString &game_id() const { return identity_.game_id; }
    const QString &title() const { return identity_.title; }

    // Builds the screen's elements once, into its root.
    virtual void build(scene::Element &root) = 0;
    // Start-up: every timer of the game stopped and unhooked, the start values set again.
    virtual void resetStartValues() = 0;
    // Showing and leaving the game's screen.
    virtual void setup() = 0;
    virtual void leave() = 0;
    // The lobby's set-up: what of the game's state the lobby clears.
    virtual void lobbyShown() { }

    // The lobby's game button: posts api/start with uid and game_id. Its transport failures
    // change nothing; the reply goes to startReplied.
    void start();

protected:
    // The game's start reply handler, run on whatever screen shows when the reply comes.
    virtual void startReplied(const QString &text) = 0;

    context::GameContext &client_;

private:
    context::GameIdentity identity_;
};

} // namespace games
