#include "client/login_screen.h"

#include "client/game_client.h"
#include "scene/element.h"
#include "ui/theme.h"

LoginScreen::LoginScreen(GameClient &client) : client_(client) {}

void LoginScreen::build(scene::Element &root)
{
    root_ = &root;
    root.setPainter(theme::backdropPainter());
}

void LoginScreen::read_logindetails_fn() {}
void LoginScreen::hideUpdate() {}
void LoginScreen::armControls() {}
void LoginScreen::read_lastlogin_remember_fn() {}
void LoginScreen::armUpdate() {}
void LoginScreen::armClose() {}
