#include "games/twelve/dz_game.h"

#include "context/game_context.h"

namespace {

const twelve::TwelveTable kTwelveCard{
    {ScreenId::TwelveCard, QStringLiteral("31"), QStringLiteral("12 Card")},
    QColor(0x2b, 0x6e, 0x4f),
    {QStringLiteral("dz_joker_player_txt"), QStringLiteral("dz_joker_unique_id_txt"), QStringLiteral("dz_jokerDrawTime"),
     QStringLiteral("timer_txt"), QStringLiteral("dz_joker_balance_txt"), QStringLiteral("dz_joker_closeGame")},
    QStringLiteral("Welcome, "),
    true,
    QString(),
    QString(),
    true,
    twelve::kTwelveCardStart,
};

} // namespace

TwelveCard::TwelveCard(GameContext &client) : TwelveGame(client, kTwelveCard) {}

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
    platform::retire(myTimer);
    myTimer = client_.clock().makeTimer(1000, 0);

    TwelveGame::resetStartValues();
    dz_joker_pos_1 = 0;
}

void TwelveCard::leave()
{
    TwelveGame::leave();
    myTimer->stop();
    myTimer->unhook();
}
