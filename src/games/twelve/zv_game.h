#pragma once

#include "games/twelve/sign_wheel.h"

namespace games::twelve {

// Ziruv: one of twelve pictures drawn every 60 seconds on a wheel.
class Ziruv final : public games::twelve::SignWheelGame {
public:
    explicit Ziruv(context::GameContext &client);

    // ziruv_bet_names, by position.
    static const std::array<QString, 12> ziruv_bet_names;
};

} // namespace games::twelve
