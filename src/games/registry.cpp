/*
 * Creates the client's eight games in one fixed order and returns them as owning base pointers.
 * Each game keeps a reference to the same client context, so that context must outlive the list.
 */
#include "games/registry.h"

#include "games/crash/zr_game.h"
#include "games/stepped/c120_game.h"
#include "games/stepped/rd_game.h"
#include "games/stepped/zz_game.h"
#include "games/twelve/dz_game.h"
#include "games/twelve/zv_game.h"
#include "games/twelve/zd_game.h"
#include "games/videzurovi/vz_game.h"

namespace games {

std::vector<std::unique_ptr<Game>> makeGames(context::GameContext &client)
{
    std::vector<std::unique_ptr<Game>> games;
    // The order matters to start-up, which resets the games in list order; a new game's place here
    // decides when it is reset.
    games.push_back(std::make_unique<games::stepped::ZirereZozoze>(client));
    games.push_back(std::make_unique<games::stepped::Card120>(client));
    games.push_back(std::make_unique<games::stepped::RiruriDeveva>(client));
    games.push_back(std::make_unique<games::twelve::TwelveCard>(client));
    games.push_back(std::make_unique<games::twelve::Zodiac>(client));
    games.push_back(std::make_unique<games::twelve::Ziruv>(client));
    games.push_back(std::make_unique<games::crash::CrashGame>(client));
    games.push_back(std::make_unique<games::videzurovi::VideZurovi>(client));
    return games;
}

} // namespace games
