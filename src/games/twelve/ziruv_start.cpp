// The start reply of Ziruv.
#include "games/twelve/ziruv.h"

twelve::StartFields Ziruv::startFields()
{
    return {ziruv_timer, ziruv_win_position, ziruv_history, ziruv_history_bonus, ziruv_history_time, nullptr,
            ziruv_totalLast_bet, ziruv_all_bets, ziruv_take, next_draw_time};
}

void Ziruv::complete_ziruv_login(const QString &text)
{
    twelve::completeStart(client_, *this, text, twelve::kZiruvStart, startFields());
}
