/*
 * Numbers the screens and tests raw numbers against a table of the real ones. A new screen needs
 * an entry in both the enum and the table.
 */
#pragma once

#include <array>

namespace context {

// The screens of the client by number. 3, 7, 9, 12, 13, 14 and 16 name no screen.
enum class ScreenId : int {
    None = 0,
    Login = 1,
    Lobby = 2,
    ZirereZozoze = 4,
    RiruriDeveva = 5,
    Card120 = 6,
    TwelveCard = 8,
    VideZurovi = 10,
    VideZuroviRestart = 11,
    Crash = 15,
    Zodiac = 17,
    Ziruv = 18,
};

// The size must match the entries: a spare slot would be zero, which equals None, and isScreen(0)
// would turn true.
constexpr std::array<ScreenId, 11> kAllScreens = {
    ScreenId::Login,   ScreenId::Lobby,      ScreenId::ZirereZozoze, ScreenId::RiruriDeveva,
    ScreenId::Card120, ScreenId::TwelveCard, ScreenId::VideZurovi,   ScreenId::VideZuroviRestart,
    ScreenId::Crash,   ScreenId::Zodiac,     ScreenId::Ziruv,
};

// 15 gives true; 0 and the gaps, such as 3, give false.
constexpr bool isScreen(int number)
{
    for (ScreenId id : kAllScreens) {
        if (static_cast<int>(id) == number)
            return true;
    }
    return false;
}

} // namespace context
