#pragma once

#include "games/game.h"

#include <memory>
#include <vector>

// One object per game, in the order start-up resets them.
std::vector<std::unique_ptr<Game>> makeGames(GameContext &client);
