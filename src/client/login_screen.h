#pragma once

#include <QObject>

class GameClient;
namespace scene {
class Element;
}

// Screen 1: user name, password, the remember toggle, submit, the status line, the update
// control and the exit control, with the remembered-login and device-id stores.
class LoginScreen {
public:
    explicit LoginScreen(GameClient &client);
    void build(scene::Element &root);

    // Start-up steps of this screen.
    void read_logindetails_fn();
    void hideUpdate();
    void armControls();
    void read_lastlogin_remember_fn();
    void armUpdate();
    void armClose();

private:
    GameClient &client_;
    scene::Element *root_ = nullptr;
};
