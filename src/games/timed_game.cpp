/*
 * Joins a timed game's draw clock, draw request and round state, so that a draw milestone on the
 * clock renews the request and both can ask whether a spin or a pending take stands in the way. A
 * game calls wireDraw with its own hooks, to which the shared ones are added before the clock and
 * the request are configured. Takes are posted here too, with their outcomes passed on to the
 * game's own handlers.
 */
#include "games/timed_game.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "draw/draw_calls.h"

namespace games {

// The request gets this->identity() because the parameter has already been moved into the base
// class.
TimedGame::TimedGame(context::GameContext &client, context::GameIdentity identity, int period)
    : Game(client, std::move(identity)), drawClock_(client.clock(), period), drawRequest_(client, this->identity())
{ }

void TimedGame::leave()
{
    drawClock_.stop();
    client_.sounds().stopAll();
}

void TimedGame::countDown()
{
    // The clock counts even while another screen is showing; only the display is skipped.
    drawClock_.count();
    if (client_.showing(screen()))
        showCountdown();
}

void TimedGame::showFrame(const QString &player, const QString &drawNumber, const QString &drawTime,
                          std::function<void()> close)
{
    screen_.fill(player, drawNumber, drawTime, client_.session.game_balance);
    showCountdown();
    screen_.close->on(scene::Event::Press, std::move(close));
}

void TimedGame::closeToLobby()
{
    client_.show(context::ScreenId::Lobby);
}

void TimedGame::wireRound(draw::DrawHooks &hooks)
{
    hooks.resultIn = [this] { return round.resultIn(); };
    hooks.spinning = [this] { return round.spinning(); };
    hooks.forgetResult = [this] { round.forget(); };
}

void TimedGame::wireDraw(const draw::DrawParams &params, draw::DrawHooks hooks, draw::DrawRequest::Hooks request,
                         RequestRules rules)
{
    hooks.drawMilestone = [this] { drawRequest_.renew(); };
    wireRound(hooks);
    hooks.pendingTake = [this] { return stakeBoard().takeActive; };
    // Copied before hooks is moved into the clock below, as both need the close function.
    request.close = hooks.close;
    if (rules.holdDuringSpin)
        request.spinning = [this] { return round.spinning(); };
    if (rules.heldByPendingTake)
        request.allowed = [this] { return !stakeBoard().takeActive; };
    drawClock_.configure(client_, identity(), params, std::move(hooks), rotationWait);
    drawRequest_.configure(params, std::move(request));
}

bool TimedGame::endRotationWait()
{
    if (!rotationWait)
        return false;
    // Cleared even when a pending take makes the answer false, so one wait is ended only once.
    rotationWait = false;
    return !stakeBoard().takeActive;
}

void TimedGame::postTake()
{
    draw::TakeHooks hooks;
    hooks.taken = [this](net::ApiReply &reply) { return takeReplied(reply); };
    hooks.refused = [this](const QString &msg) { takeRefused(msg); };
    hooks.otherStatus = [this] { takeOtherStatus(); };
    hooks.close = [this] { closeGame(); };
    draw::postTake(client_, identity(), std::move(hooks));
}

} // namespace games
