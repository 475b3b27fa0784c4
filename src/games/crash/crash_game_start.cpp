// The start reply of the crash game.
#include "games/crash/crash_game.h"

#include "client/game_client.h"
#include "games/reply_values.h"
#include "games/start_reply.h"

// Both values are read first and stored together in the callback given to finishStart(); a null
// reply leaves the game unchanged.
void CrashGame::complete_zurerud_login(const QString &text)
{
    auto reply = games::startSucceeded(client_, text, games::OtherStatus::Nothing);
    if (!reply)
        return;
    const int game_play = games::wholeIn(*reply, QStringLiteral("game_play"), 0, games::kAnyWhole);
    const QList<double> history = games::amounts(*reply, QStringLiteral("history"));
    // The callback refers to locals, so it is valid only during this call.
    games::finishStart(client_, *this, *reply, [&] {
        zurerud_game_count = QString::number(game_play);
        zurerud_history = history;
    });
}
