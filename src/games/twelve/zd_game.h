#pragma once

#include "games/twelve/sign_wheel.h"

namespace games::twelve {

// The zodiac game: one of the twelve signs drawn every 60 seconds on a wheel.
class Zodiac final : public games::twelve::SignWheelGame {
public:
    explicit Zodiac(context::GameContext &client);

    // zd_bet_names, by position.
    static const std::array<QString, 12> zd_bet_names;
};

} // namespace games::twelve
