#pragma once

#include "games/twelve/twelve_game.h"

// Ziruv: one of twelve pictures drawn every 60 seconds on a wheel.
class Ziruv final : public twelve::TwelveGame {
public:
    explicit Ziruv(GameContext &client);
};
