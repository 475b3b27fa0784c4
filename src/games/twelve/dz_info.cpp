// The 12-card game's information window: made once with the screen, set up at every visit, armed
// by the board's first opening, shut at the bet lock and by the close.
#include "games/twelve/dz_game.h"

#include "ui/info_profiles.h"
#include "ui/info_window.h"

namespace games::twelve {

void TwelveCard::buildInfo(scene::Element &root)
{
    info_ = std::make_unique<ui::InfoWindow>(client_, identity(), ui::twelveCardInfo(), root);
    info_->setInfoButton(&dz_board.infoButton());
    dz_board.hooks.boardOpened = [this] { info_->boardOpened(); };
}

void TwelveCard::setupInfo()
{
    info_->setup();
}

void TwelveCard::dz_joker_hide_all_windows()
{
    info_->shut();
}

void TwelveCard::dz_joker_removeCalendars()
{
    info_->removeCalendars();
}

} // namespace games::twelve
