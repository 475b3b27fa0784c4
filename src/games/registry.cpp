#include "games/registry.h"

#include "games/crash/crash_game.h"
#include "games/stepped/card120.h"
#include "games/stepped/riruri_deveva.h"
#include "games/stepped/zirere_zozoze.h"
#include "games/twelve/twelve_card.h"
#include "games/twelve/ziruv.h"
#include "games/twelve/zodiac.h"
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
