/*
 * Runs the frame, start values and close of a card game with a 60 second round. The constructor
 * ties the draw clock to two handlers: a tick counts down and a period end moves on to the next
 * period. resetStartValues clears what the start reply fills in and makes myTimer, which leave
 * uses unconditionally, so it has to run before leave.
 */
#include "games/twelve/twelve_card.h"

#include "context/game_context.h"
#include "context/time_text.h"
#include "ui/theme.h"

TwelveCard::TwelveCard(GameContext &client) : TimedGame(client, {ScreenId::TwelveCard, QStringLiteral("31"), QStringLiteral("12 Card")}, kPeriod)
{
    drawClock_.setHandlers([this] { dz_joker_timer_fn(); }, [this] { dz_joker_timercomplete_fn(); });
}

void TwelveCard::build(scene::Element &root)
{
    screen_.build(root, title(), QColor(0x2b, 0x6e, 0x4f),
                  {QStringLiteral("dz_joker_player_txt"), QStringLiteral("dz_joker_unique_id_txt"),
                   QStringLiteral("dz_jokerDrawTime"), QStringLiteral("timer_txt"),
                   QStringLiteral("dz_joker_balance_txt"), QStringLiteral("dz_joker_closeGame")});
}

void TwelveCard::resetStartValues()
{
    myDate = client_.services().wall.now();
    myHour = myDate.time().hour();
    myMinute = myDate.time().minute();
    mySeconds = myDate.time().second();
    myMonth = myDate.date().month();
    myDay = myDate.date().day();
    myYear = myDate.date().year();
    ap_pm.clear();
    // A repeated reset makes a new timer, so the previous one is retired before its handle is
    // overwritten.
    platform::retire(myTimer);
    myTimer = client_.clock().makeTimer(1000, 0);

    twelve::resetStart(startFields());
    // These three are not among the fields lent by startFields, so resetStart does not reach them.
    dz_joker_pos_1 = 0;
    dz_joker_previous_total = 0;
    dz_joker_bonus = 0;
}

void TwelveCard::setup()
{
    showFrame(QStringLiteral("Welcome, ") + client_.session.user_name, QString::number(dz_joker_game_count),
              dz_next_draw_time2, [this] { closeFromJoker(); });
}

void TwelveCard::leave()
{
    TimedGame::leave();
    myTimer->stop();
    myTimer->unhook();
}

void TwelveCard::showCountdown()
{
    screen_.setCountdown(twoDigits(drawClock_.time_remaining));
}

void TwelveCard::dz_joker_timer_fn()
{
    countDown();
}

void TwelveCard::dz_joker_timercomplete_fn()
{
    drawClock_.nextPeriod();
}

void TwelveCard::closeFromJoker()
{
    dz_closeFrom_Joker();
}

void TwelveCard::dz_closeFrom_Joker()
{
    closeToLobby();
}
