// The start reply of Ziruv.
#include "games/twelve/ziruv.h"

twelve::StartFields Ziruv::startFields()
{
    // The null pointer fills the slot where the zodiac game passes its draw counter, because this
    // screen shows no draw number.
    return {{drawClock_, nullptr, next_draw_time, ziruv_totalLast_bet, ziruv_take},
            ziruv_win_position, ziruv_history, ziruv_history_bonus, ziruv_history_time, ziruv_all_bets};
}

void Ziruv::complete_ziruv_login(const QString &text)
{
    twelve::completeStart(client_, *this, text, twelve::kZiruvStart, startFields());
}
