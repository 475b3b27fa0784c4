#include "games/timed_game.h"

#include "context/game_context.h"
#include "context/soundbank.h"

namespace games {

TimedGame::TimedGame(context::GameContext &client, context::GameIdentity identity, int period)
    : Game(client, std::move(identity)), drawClock_(client.clock(), period)
{ }

void TimedGame::leave()
{
    drawClock_.stop();
    client_.sounds().stopAll();
}

void TimedGame::countDown()
{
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

} // namespace games
