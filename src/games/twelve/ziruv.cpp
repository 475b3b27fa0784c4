/*
 * Builds and runs the Ziruv screen on top of TimedGame. The constructor binds the draw clock to a
 * handler for its ticks and another for its completion; the first counts down and the second moves
 * the clock on to its next period. setup reads the draw time and player name, so these must be
 * filled in before it runs. The close button goes through two forwarding methods to closeToLobby.
 */
#include "games/twelve/ziruv.h"

#include "context/game_context.h"
#include "ui/theme.h"

Ziruv::Ziruv(GameContext &client) : TimedGame(client, {ScreenId::Ziruv, QStringLiteral("207"), QStringLiteral("Ziruv")}, kPeriod)
{
    drawClock_.setHandlers([this] { ziruv_timer_fn(); }, [this] { ziruv_timercomplete_fn(); });
}

void Ziruv::build(scene::Element &root)
{
    // No draw number on this screen.
    screen_.build(root, title(), QColor(0x1f, 0x7a, 0xb8),
                  {QStringLiteral("ziruv_player_txt"), QString(), QStringLiteral("ziruv_DrawTime"),
                   QStringLiteral("ziruv_Timer_txt"), QStringLiteral("ziruv_balance_txt"),
                   QStringLiteral("ziruv_close")});
}

void Ziruv::resetStartValues()
{
    twelve::resetStart(startFields());
    // startFields() passes a null pointer in place of this counter, so the shared reset cannot
    // reach it and it is cleared here.
    ziruv_game_count = 0;
    ziruv_previous_total = 0;
    ziruv_bonus = 0;
}

void Ziruv::setup()
{
    showFrame(QStringLiteral("welcome, ") + client_.session.user_name, QString(),
              QStringLiteral("Draw Time: ") + next_draw_time, [this] { closeFromZiruv(); });
}

void Ziruv::showCountdown()
{
    screen_.setCountdown(QString::number(drawClock_.time_remaining));
}

void Ziruv::ziruv_timer_fn()
{
    countDown();
}

void Ziruv::ziruv_timercomplete_fn()
{
    drawClock_.nextPeriod();
}

void Ziruv::closeFromZiruv()
{
    closeFrom_ziruv();
}

void Ziruv::closeFrom_ziruv()
{
    closeToLobby();
}
