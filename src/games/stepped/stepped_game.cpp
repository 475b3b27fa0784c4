/*
 * Ties the spin driver to the client's clock and routes the draw clock's callbacks to timerTick()
 * and timerComplete().
 */
#include "games/stepped/stepped_game.h"

#include "context/game_context.h"

namespace games::stepped {

SteppedGame::SteppedGame(context::GameContext &client, context::GameIdentity identity, int period)
    : TimedGame(client, std::move(identity), period), spin_(client.clock())
{
    drawClock_.setHandlers([this] { timerTick(); }, [this] { timerComplete(); });
}

} // namespace games::stepped
