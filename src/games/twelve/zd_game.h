#pragma once

#include "games/twelve/sign_wheel.h"

// The zodiac game: one of the twelve signs drawn every 60 seconds on a wheel.
class Zodiac final : public twelve::SignWheelGame {
public:
    explicit Zodiac(GameContext &client);

    // zd_bet_names, by position.
    static const std::array<QString, 12> zd_bet_names;
};
