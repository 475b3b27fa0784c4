#include "games/twelve/zv_game.h"

namespace {

// No draw number on this screen.
const twelve::TwelveTable kZiruv{
    {ScreenId::Ziruv, QStringLiteral("207"), QStringLiteral("Ziruv")},
    QColor(0x1f, 0x7a, 0xb8),
    {QStringLiteral("ziruv_player_txt"), QString(), QStringLiteral("ziruv_DrawTime"), QStringLiteral("ziruv_Timer_txt"),
     QStringLiteral("ziruv_balance_txt"), QStringLiteral("ziruv_close")},
    QStringLiteral("welcome, "),
    false,
    QString(),
    QStringLiteral("Draw Time: "),
    false,
    twelve::kZiruvStart,
};

} // namespace

Ziruv::Ziruv(GameContext &client) : TwelveGame(client, kZiruv)
{ }
