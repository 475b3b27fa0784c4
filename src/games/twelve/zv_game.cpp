/*
 * Supplies the data that turns the general sign wheel into Ziruv: the screen table, the picture
 * names and glyphs, and the variant that ties them together. The constructor passes that variant
 * to SignWheelGame and adds no behaviour of its own.
 */
#include "games/twelve/zv_game.h"

#include "ui/info_profiles.h"

namespace games::twelve {

namespace {

// No draw number on this screen.
const games::twelve::TwelveTable kZiruv{
    {context::ScreenId::Ziruv, QStringLiteral("207"), QStringLiteral("Ziruv")},
    QColor(0x1f, 0x7a, 0xb8),
    {QStringLiteral("ziruv_player_txt"), QString(), QStringLiteral("ziruv_DrawTime"), QStringLiteral("ziruv_Timer_txt"),
     QStringLiteral("ziruv_balance_txt"), QStringLiteral("ziruv_close")},
    QStringLiteral("welcome, "),
    false,
    QString(),
    QStringLiteral("Draw Time: "),
    false,
    games::twelve::kZiruvStart,
};

// The pictures as glyphs of the theme's font, by position.
const std::array<QString, 12> kGlyphs{QStringLiteral("\u262E"), QStringLiteral("\u25C9"), QStringLiteral("\u273F"),
                                      QStringLiteral("\u2658"), QStringLiteral("\u269C"), QStringLiteral("\u26B1"),
                                      QStringLiteral("\u25C6"), QStringLiteral("\u25BC"), QStringLiteral("\u2600"),
                                      QStringLiteral("\u2294"), QStringLiteral("\u03A9"), QStringLiteral("\u265B")};

} // namespace

// The order must match kGlyphs, since both are read by position: RABBIT at 3 goes with the glyph
// U+2658 at 3. Reordering one list alone would pair names with the wrong pictures.
const std::array<QString, 12> Ziruv::ziruv_bet_names{
    QStringLiteral("DOVE"),      QStringLiteral("BALL"),   QStringLiteral("ROSE"), QStringLiteral("RABBIT"),
    QStringLiteral("BUTTERFLY"), QStringLiteral("LAMP"),   QStringLiteral("KITE"), QStringLiteral("TOP"),
    QStringLiteral("SUN"),       QStringLiteral("BUCKET"), QStringLiteral("COW"),  QStringLiteral("CROWN")};

namespace {

// Built on the first call, so the tables above, which are set up in file order, are ready when a
// game is constructed at run time.
const games::twelve::SignVariant &ziruvVariant()
{
    static const games::twelve::SignVariant v{
        kZiruv,
        {QStringLiteral("ziruv_"), QStringLiteral("ziruv_win_popup"), Ziruv::ziruv_bet_names, true},
        {0, -31, -61, -90, -120, -150, -181, 120, 90, 60, 150, 30},
        kGlyphs,
        &ui::ziruvInfo,
        QStringLiteral("Your Bet has been Accepted with id: "),
        games::twelve::HistoryForm::Slots,
        false,
        true,
    };
    // The variant is static, so the reference stays valid until the program ends.
    return v;
}

} // namespace

Ziruv::Ziruv(context::GameContext &client) : SignWheelGame(client, ziruvVariant())
{ }

} // namespace games::twelve
