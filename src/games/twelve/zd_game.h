#pragma once

#include "games/twelve/twelve_game.h"

// The zodiac game: one of the twelve signs drawn every 60 seconds on a wheel.
class Zodiac final : public twelve::TwelveGame {
public:
    explicit Zodiac(GameContext &client);
};
