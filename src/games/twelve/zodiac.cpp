/*
 * Builds and runs the zodiac screen on top of TimedGame. The constructor binds the draw clock to a
 * handler for its ticks and another for its completion; the first counts down and the second moves
 * the clock on to its next period. setup reads the draw number, draw time and player name, so
 * these must be filled in before it runs.
 */
#include "games/twelve/zodiac.h"

#include "context/game_context.h"
#include "ui/theme.h"

Zodiac::Zodiac(GameContext &client) : TimedGame(client, {ScreenId::Zodiac, QStringLiteral("102"), QStringLiteral("Tavro Rashi")}, kPeriod)
{
    drawClock_.setHandlers([this] { zd_timer_fn(); }, [this] { zd_timercomplete_fn(); });
}

void Zodiac::build(scene::Element &root)
{
    screen_.build(root, title(), QColor(0x6a, 0x3f, 0xc8),
                  {QStringLiteral("zd_player_txt"), QStringLiteral("zd_unique_id_txt"),
                   QStringLiteral("zd_DrawTime"), QStringLiteral("zd_Timer_txt"),
                   QStringLiteral("zd_balance_txt"), QStringLiteral("zd_close")});
}

void Zodiac::resetStartValues()
{
    // The shared reset is given the fields listed in startFields(); the two totals below are not
    // among them and need their own lines.
    twelve::resetStart(startFields());
    zd_previous_total = 0;
    zd_bonus = 0;
}

void Zodiac::setup()
{
    showFrame(QStringLiteral("welcome, ") + client_.session.user_name,
              QStringLiteral("Game ID: ") + QString::number(zd_game_count),
              QStringLiteral("Draw Time: ") + next_draw_time, [this] { closeFromzd(); });
}

void Zodiac::showCountdown()
{
    screen_.setCountdown(QString::number(drawClock_.time_remaining));
}

void Zodiac::zd_timer_fn()
{
    countDown();
}

void Zodiac::zd_timercomplete_fn()
{
    drawClock_.nextPeriod();
}

void Zodiac::closeFromzd()
{
    closeFrom_zd();
}

void Zodiac::closeFrom_zd()
{
    closeToLobby();
}
