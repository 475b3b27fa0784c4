#pragma once

#include "games/twelve/sign_wheel.h"

// Ziruv: one of twelve pictures drawn every 60 seconds on a wheel.
class Ziruv final : public twelve::SignWheelGame {
public:
    explicit Ziruv(GameContext &client);

    // ziruv_bet_names, by position.
    static const std::array<QString, 12> ziruv_bet_names;
};
