/*
 * Gives the twelve-position games a common frame, start values, countdown and close, taking their
 * differences from a TwelveTable. startFields lends out the game's own members, which resetStart
 * clears and completeStart fills from the reply. After that the draw clock's two handlers keep the
 * countdown and the periods going.
 */
#include "games/twelve/twelve_game.h"

#include "context/game_context.h"
#include "context/time_text.h"

namespace games::twelve {

// The table is held by reference, so it must outlive the game.
TwelveGame::TwelveGame(context::GameContext &client, const TwelveTable &table)
    : TimedGame(client, table.identity, kPeriod), table_(table)
{
    drawClock_.setHandlers([this] { timerTick(); }, [this] { timerComplete(); });
}

void TwelveGame::build(scene::Element &root)
{
    screen_.build(root, title(), table_.accent, table_.names);
}

StartFields TwelveGame::startFields()
{
    // A null count pointer marks a game without draw numbers; resetStart then skips the count.
    return {{drawClock_, table_.showsDrawNumber ? &gameCount : nullptr, nextDrawTime, totalLastBet, take},
            winPosition,
            history,
            historyBonus,
            historyTime,
            allBets};
}

void TwelveGame::completeStart(const QString &text)
{
    games::twelve::completeStart(client_, *this, text, table_.start, startFields());
}

void TwelveGame::resetStartValues()
{
    resetStart(startFields());
    // Cleared here as well, because startFields passes no pointer to it when the table shows no
    // draw number.
    gameCount = 0;
    previousTotal = 0;
    bonus = 0;
}

void TwelveGame::setup()
{
    const QString drawNumber =
        table_.showsDrawNumber ? table_.drawNumberPrefix + QString::number(gameCount) : QString();
    showFrame(table_.greeting + client_.session.user_name, drawNumber, table_.drawTimePrefix + nextDrawTime,
              [this] { closeGame(); });
}

void TwelveGame::showCountdown()
{
    const int left = drawClock_.time_remaining;
    screen_.setCountdown(table_.twoDigitCountdown ? context::twoDigits(left) : QString::number(left));
}

void TwelveGame::timerTick()
{
    countDown();
}

void TwelveGame::timerComplete()
{
    drawClock_.nextPeriod();
}

void TwelveGame::closeGame()
{
    closeToLobby();
}

} // namespace games::twelve
