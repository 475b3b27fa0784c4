// The start reply of the crash game.
#include "games/crash/zr_game.h"

#include "context/game_context.h"
#include "net/reply_values.h"
#include "games/start_reply.h"

namespace games::crash {

// A refused start leaves the draw number and history as they were, because the handler returns
// before touching either.
void CrashGame::complete_zurerud_login(const QString &text)
{
    auto reply = games::startSucceeded(client_, text, games::OtherStatus::Nothing);
    if (!reply)
        return;
    // Both values are read out before finishStart runs, so the lambda has only to assign them.
    const QString game_play = net::drawNumberText(*reply, QStringLiteral("game_play"));
    const QList<double> history = net::amounts(*reply, QStringLiteral("history"));
    games::finishStart(client_, *this, *reply, [&] {
        zurerud_game_count = game_play;
        zurerud_history = history;
    });
}

} // namespace games::crash
