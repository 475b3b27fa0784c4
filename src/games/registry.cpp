#include "games/registry.h"

#include "games/crash/crash_game.h"
#include "games/stepped/c120_game.h"
#include "games/stepped/rd_game.h"
#include "games/stepped/zz_game.h"
#include "games/twelve/dz_game.h"
#include "games/twelve/zv_game.h"
#include "games/twelve/zd_game.h"
#include "games/videzurovi/vide_zurovi.h"

std::vector<std::unique_ptr<Game>> makeGames(GameContext &client)
{
    std::vector<std::unique_ptr<Game>> games;
    games.push_back(std::make_unique<ZirereZozoze>(client));
    games.push_back(std::make_unique<Card120>(client));
    games.push_back(std::make_unique<RiruriDeveva>(client));
    games.push_back(std::make_unique<TwelveCard>(client));
    games.push_back(std::make_unique<Zodiac>(client));
    games.push_back(std::make_unique<Ziruv>(client));
    games.push_back(std::make_unique<CrashGame>(client));
    games.push_back(std::make_unique<VideZurovi>(client));
    return games;
}
