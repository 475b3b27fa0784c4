#pragma once

#include "games/twelve/twelve_game.h"
#include "platform/clock.h"

#include <QDateTime>

#include <array>

// The 12-card game: one of the jack, queen and king of four suits drawn every 60 seconds on two
// wheels; its screen shows the wall clock.
class TwelveCard final : public twelve::TwelveGame {
public:
    explicit TwelveCard(GameContext &client);

    void resetStartValues() override;
    void leave() override;

    // The resting angle of both wheels for each position 0 to 11.
    static constexpr std::array<int, 12> dz_joker_lastPosArray{90, -150, -32, 180, -60, 60, -90, 31, 150, 0, 120, -120};

    int dz_joker_pos_1 = 0;

    // The wall clock of the screen, read once by start-up; its timer is made here, not started.
    platform::TimerPtr myTimer;
    QDateTime myDate;
    int myHour = 0, myMinute = 0, mySeconds = 0, myMonth = 0, myDay = 0, myYear = 0;
    QString ap_pm;
};
