#include "games/twelve/zd_game.h"

namespace {

const twelve::TwelveTable kZodiac{
    {ScreenId::Zodiac, QStringLiteral("102"), QStringLiteral("Tavro Rashi")},
    QColor(0x6a, 0x3f, 0xc8),
    {QStringLiteral("zd_player_txt"), QStringLiteral("zd_unique_id_txt"), QStringLiteral("zd_DrawTime"),
     QStringLiteral("zd_Timer_txt"), QStringLiteral("zd_balance_txt"), QStringLiteral("zd_close")},
    QStringLiteral("welcome, "),
    true,
    QStringLiteral("Game ID: "),
    QStringLiteral("Draw Time: "),
    false,
    twelve::kZodiacStart,
};

} // namespace

Zodiac::Zodiac(GameContext &client) : TwelveGame(client, kZodiac) {}
