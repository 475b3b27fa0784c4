#include "games/stepped/stepped_game.h"

#include "context/game_context.h"

namespace games::stepped {

SteppedGame::SteppedGame(context::GameContext &client, context::GameIdentity identity, int period)
    : TimedGame(client, std::move(identity), period), drawRequest_(client, this->identity()), spin_(client.clock())
{
    drawClock_.setHandlers([this] { timerTick(); }, [this] { timerComplete(); });
}

void SteppedGame::wireDraw(const draw::DrawParams &params, draw::DrawHooks hooks, draw::DrawRequest::Hooks request,
                           RequestRules rules)
{
    hooks.drawMilestone = [this] { drawRequest_.renew(); };
    wireRound(hooks);
    hooks.pendingTake = [this] { return stakeBoard().takeActive; };
    request.close = hooks.close;
    if (rules.holdDuringSpin)
        request.spinning = [this] { return round.spinning(); };
    if (rules.heldByPendingTake)
        request.allowed = [this] { return !stakeBoard().takeActive; };
    drawClock_.configure(client_, identity(), params, std::move(hooks), rotationWait);
    drawRequest_.configure(params, std::move(request));
}

} // namespace games::stepped
