// The start reply of the 12-card game.
#include "games/twelve/twelve_card.h"

// Lends references to this object's own members, so the result must not outlive the card; changes
// made through it land directly in the game.
twelve::StartFields TwelveCard::startFields()
{
    return {{drawClock_, &dz_joker_game_count, dz_next_draw_time2, dz_joker_totalLast_bet, dz_joker_take},
            dz_joker_win_position, dz_joker_history, dz_joker_bonus_history, dz_joker_history_time,
            dz_joker_all_bets};
}

void TwelveCard::complete_dz_12card_login(const QString &text)
{
    twelve::completeStart(client_, *this, text, twelve::kTwelveCardStart, startFields());
}
