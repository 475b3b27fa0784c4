/*
 * Defines the zodiac game as data for SignWheelGame: a table of texts and identity, the sign names
 * and glyphs, and the wheel's resting angles. The constructor only passes the finished variant on.
 * Names, glyphs and angles share one index, the position 0 to 11, so a change of order in one must
 * be made in all.
 */
#include "games/twelve/zd_game.h"

#include "ui/info_profiles.h"

namespace games::twelve {

namespace {

const games::twelve::TwelveTable kZodiac{
    {context::ScreenId::Zodiac, QStringLiteral("102"), QStringLiteral("Tavro Rashi")},
    QColor(0x6a, 0x3f, 0xc8),
    {QStringLiteral("zd_player_txt"), QStringLiteral("zd_unique_id_txt"), QStringLiteral("zd_DrawTime"),
     QStringLiteral("zd_Timer_txt"), QStringLiteral("zd_balance_txt"), QStringLiteral("zd_close")},
    QStringLiteral("welcome, "),
    true,
    QStringLiteral("Game ID: "),
    QStringLiteral("Draw Time: "),
    false,
    games::twelve::kZodiacStart,
};

// The glyphs of the signs, Aries first.
std::array<QString, 12> signGlyphs()
{
    std::array<QString, 12> g;
    // The twelve signs are consecutive in Unicode, from U+2648 for Aries to U+2653 for Pisces, so
    // the position is simply added.
    for (int i = 0; i < 12; ++i)
        g[i] = QString(QChar(0x2648 + i));
    return g;
}

std::array<QString, 12> cellLabels()
{
    std::array<QString, 12> labels;
    // Joins glyph and name with a space, so position 0 reads "♈ ARIES".
    for (int i = 0; i < 12; ++i)
        labels[i] = QString(QChar(0x2648 + i)) + QLatin1Char(' ') + Zodiac::zd_bet_names[i];
    return labels;
}

} // namespace

const std::array<QString, 12> Zodiac::zd_bet_names{
    QStringLiteral("ARIES"),      QStringLiteral("TAURUS"),   QStringLiteral("GEMINI"),   QStringLiteral("CANCER"),
    QStringLiteral("LEO"),        QStringLiteral("VIRGO"),    QStringLiteral("LIBRA"),    QStringLiteral("SCORPIO"),
    QStringLiteral("SAGITTARUS"), QStringLiteral("CAPRICON"), QStringLiteral("AQUARIUS"), QStringLiteral("PISCES")};

namespace {

const games::twelve::SignVariant &zodiacVariant()
{
    // Built at the first call, and not during start-up, so that kZodiac and the names used by
    // cellLabels are normally initialised by then. Being static, it also stays valid for the games
    // that refer to its table.
    static const games::twelve::SignVariant v{
        kZodiac,
        {QStringLiteral("zd_"), QStringLiteral("zdwin_popup"), cellLabels(), false},
        {0, -31, -61, -90, -120, -150, -181, 150, 120, 90, 60, 30},
        signGlyphs(),
        &ui::zodiacInfo,
        QStringLiteral("Your Bet has been Accepted and id is : "),
        games::twelve::HistoryForm::Row,
        true,
        false,
    };
    return v;
}

} // namespace

Zodiac::Zodiac(context::GameContext &client) : SignWheelGame(client, zodiacVariant())
{ }

} // namespace games::twelve
