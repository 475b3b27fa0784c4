#include "client/lobby.h"

#include "client/game_client.h"
#include "client/soundbank.h"
#include "scene/element.h"
#include "ui/theme.h"

Lobby::Lobby(GameClient &client) : client_(client) {}

void Lobby::build(scene::Element &root)
{
    root_ = &root;
    root.setPainter(theme::backdropPainter());
}

void Lobby::setup()
{
    client_.sounds().stopAll();
}

void Lobby::leave() {}
