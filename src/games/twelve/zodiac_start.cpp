// The start reply of the zodiac game.
#include "games/twelve/zodiac.h"

twelve::StartFields Zodiac::startFields()
{
    // The draw counter goes by address because its slot is optional; a new start field must be
    // added here to be handed over.
    return {{drawClock_, &zd_game_count, next_draw_time, zd_totalLast_bet, zd_take},
            zd_win_position, zd_history, zd_history_bonus, zd_history_time, zd_all_bets};
}

void Zodiac::complete_zd_login(const QString &text)
{
    twelve::completeStart(client_, *this, text, twelve::kZodiacStart, startFields());
}
