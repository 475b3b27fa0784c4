/*
 * Posts a game's start request with the session's uid and the game's id, and hands the reply text
 * to that game's own startReplied.
 */
#include "games/game.h"

#include "context/game_context.h"

namespace games {

void Game::start()
{
    net::Fields fields{{QStringLiteral("uid"), QString::number(client_.session.uid)},
                       {QStringLiteral("game_id"), game_id()}};
    net::Handlers handlers;
    // The lambda holds this, so the game must still exist when the reply comes.
    handlers.onReply = [this](const QString &text) { startReplied(text); };
    // Input-output and security failures: nothing shown, nothing changed.
    handlers.onIoError = [] {};
    handlers.onSecurityError = [] {};
    client_.call(QStringLiteral("start"), std::move(fields), std::move(handlers));
}

} // namespace games
