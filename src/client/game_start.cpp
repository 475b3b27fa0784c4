#include "client/game_client.h"

#include "games/game.h"

// The game buttons of the lobby.
void GameClient::startGame(ScreenId id)
{
    if (Game *g = game(id))
        g->start();
}
