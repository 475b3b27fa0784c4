#include "client/game_client.h"

#include "games/game.h"

namespace client {

// The game buttons of the lobby.
void GameClient::startGame(context::ScreenId id)
{
    if (games::Game *g = game(id))
        g->start();
}

} // namespace client
