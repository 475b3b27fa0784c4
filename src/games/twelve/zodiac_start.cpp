// The start reply of the zodiac game.
#include "games/twelve/zodiac.h"

twelve::StartFields Zodiac::startFields()
{
    return {zd_timer, zd_win_position, zd_history, zd_history_bonus, zd_history_time, &zd_game_count,
            zd_totalLast_bet, zd_all_bets, zd_take, next_draw_time};
}

void Zodiac::complete_zd_login(const QString &text)
{
    twelve::completeStart(client_, *this, text, twelve::kZodiacStart, startFields());
}
