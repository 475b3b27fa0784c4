#pragma once

#include "games/game.h"

#include <memory>
#include <vector>

namespace games {

// One object per game, in the order start-up resets them.
std::vector<std::unique_ptr<Game>> makeGames(context::GameContext &client);

} // namespace games
