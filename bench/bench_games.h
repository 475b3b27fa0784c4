#pragma once

// The three playable stepped games brought to their boards with stakes on the end-to-end
// fixture, whether their spin runs, and a whole draw run through.
#include "games/stepped/c120_game.h"
#include "games/twelve/dz_game.h"
#include "games/twelve/zd_game.h"
#include "games/stepped_players.h"
#include "support/client_fixture.h"

#include <functional>

namespace bench {

// Screen 4 with 20 seconds left and 40 stakes on singles, doubles and triples.
inline bool zzStaked(ClientFixture &f)
{
    ZzPlayer zz(f);
    if (!zz.enter(20))
        return false;
    games::stepped::ZzBoard &b = zz.board();
    for (int i = 0; i < 40; ++i)
        zz.stake(i % 4 == 0 ? b.single(i % 10) : i % 4 == 1 ? b.doubleCell(i * 7 % 100) : b.triple(3, i * 13 % 100), 5);
    return true;
}

inline bool zzSpinning(ClientFixture &f)
{
    return ZzPlayer(f).game().round.spinning();
}

// Screen 5 with 14 seconds left and stakes on both rows and a double.
inline bool rdStaked(ClientFixture &f)
{
    RdPlay rd{f};
    if (!rd.enter(14))
        return false;
    rd.stake(rd.board().doubleCell(27), 10);
    rd.stake(rd.board().bSingle(5), 5);
    rd.stake(rd.board().aSingle(3), 5);
    return true;
}

inline bool rdSpinning(ClientFixture &f)
{
    return RdPlay{f}.game().round.spinning();
}

// Screen 6 with stakes on a colour, a card and a code row.
inline bool c120Staked(ClientFixture &f)
{
    return f.login() && f.press(QStringLiteral("cards_120_btn")) && f.settle()
           && f.press(QStringLiteral("card120_coin_5")) && f.press(QStringLiteral("allred"))
           && f.press(QStringLiteral("card120_coin_10")) && f.press(QStringLiteral("alla2"))
           && f.press(QStringLiteral("pts4"));
}

inline bool c120Spinning(ClientFixture &f)
{
    return static_cast<const games::stepped::Card120 *>(f.client->game(context::ScreenId::Card120))->round.spinning();
}

// Screen 8 with stakes on a suit, a rank and two cards.
inline bool dzStaked(ClientFixture &f)
{
    return f.login() && f.press(QStringLiteral("card_12_btn")) && f.settle()
           && f.press(QStringLiteral("dz_jokerCoin_10")) && f.press(QStringLiteral("hearts"))
           && f.press(QStringLiteral("dz_jokerCoin_5")) && f.press(QStringLiteral("kings"))
           && f.press(QStringLiteral("clubs_jack")) && f.press(QStringLiteral("diamonds_queen"));
}

// The double wheel turns (its landing and pop-up not counted).
inline bool dzSpinning(ClientFixture &f)
{
    return static_cast<const games::twelve::TwelveCard *>(f.client->game(context::ScreenId::TwelveCard))
        ->wheelsTurning();
}

// The zodiac game with stakes on two signs.
inline bool zdStaked(ClientFixture &f)
{
    return f.login() && f.press(QStringLiteral("tavro_rashi_btn")) && f.settle()
           && f.press(QStringLiteral("zd_coin_10")) && f.press(QStringLiteral("zd_betpos2"))
           && f.press(QStringLiteral("zd_betpos7"));
}

// The sign wheel turns, lands and shows its result.
inline bool zdSpinning(ClientFixture &f)
{
    return static_cast<const games::twelve::SignWheelGame *>(f.client->game(context::ScreenId::Zodiac))
        ->round.spinning();
}

// Runs the clock in tenths of a second, the calls settled, until a spin has started and ended
// (at most two minutes); false when it did not.
inline bool throughADraw(ClientFixture &f, const std::function<bool(ClientFixture &)> &spinning)
{
    bool seen = false;
    for (int i = 0; i < 1200; ++i) {
        f.clock.advance(100);
        if (!f.settle())
            return false;
        seen = seen || spinning(f);
        if (seen && !spinning(f))
            return true;
    }
    return false;
}

} // namespace bench
