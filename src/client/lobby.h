#pragma once

class GameClient;
namespace scene {
class Element;
}

// Screen 2: the balance, the welcome message, the eight game buttons, password change, logout.
class Lobby {
public:
    explicit Lobby(GameClient &client);
    void build(scene::Element &root);
    void setup();
    void leave();

private:
    GameClient &client_;
    scene::Element *root_ = nullptr;
};
