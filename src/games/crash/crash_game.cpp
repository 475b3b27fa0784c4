/*
 * Fills the crash screen from the session and the options and leads back to the lobby on close.
 * build() has to come before setup(), which writes to the elements and hooks the close button that
 * build() made.
 */
#include "games/crash/crash_game.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "ui/theme.h"

CrashGame::CrashGame(GameContext &client) : Game(client, {ScreenId::Crash, QStringLiteral("40"), QStringLiteral("Zurerud")}) {}

void CrashGame::build(scene::Element &root)
{
    screen_.build(root, title(), QColor(0x9b, 0x1d, 0x6a),
                  {QStringLiteral("txt_user_id"), QStringLiteral("txt_hand_id"), QString(),
                   QStringLiteral("av_time_txt"), QStringLiteral("txt_balance"),
                   QStringLiteral("av_close_btn")});
}

// zurerud_game_count is not cleared here, because setup() still shows it.
void CrashGame::resetStartValues()
{
    zurerud_port = client_.options().crashPort;
    zurerud_history.clear();
    zurerud_timeLeft = 0;
}

void CrashGame::setup()
{
    screen_.fill(QStringLiteral("welcome, ") + client_.session.user_name, zurerud_game_count, QString(),
                 client_.session.game_balance);
    // The countdown comes with the server's socket messages.
    screen_.setCountdown(QString());
    screen_.close->on(scene::Event::Click, [this] { av_close_btn_clicked(); });
}

void CrashGame::leave()
{
    // Sounds still playing would otherwise carry on after the screen is left.
    client_.sounds().stopAll();
}

void CrashGame::av_close_btn_clicked()
{
    client_.show(ScreenId::Lobby);
}
