#pragma once

#include "client/screen_id.h"

#include <QString>

class GameClient;
namespace scene {
class Element;
}

// One game of the client: its fields, its screen and its handlers. GameClient owns one of each.
class Game {
public:
    explicit Game(GameClient &client) : client_(client) {}
    virtual ~Game() = default;
    Game(const Game &) = delete;
    Game &operator=(const Game &) = delete;

    virtual ScreenId screen() const = 0;
    virtual QString game_id() const = 0;
    virtual QString title() const = 0;

    // Builds the screen's elements once, into its root.
    virtual void build(scene::Element &root) = 0;
    // Start-up: every timer of the game stopped and unhooked, the start values set again.
    virtual void resetStartValues() = 0;
    // Showing and leaving the game's screen.
    virtual void setup() = 0;
    virtual void leave() = 0;

    // The lobby's game button: posts api/start with uid and game_id. Its transport failures
    // change nothing; the reply goes to startReplied.
    void start();

protected:
    // The game's start reply handler, run on whatever screen shows when the reply comes.
    virtual void startReplied(const QString &text) = 0;

    GameClient &client_;
};
