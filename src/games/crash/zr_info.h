#pragma once

#include "ui/info_profiles.h"

namespace games::crash {

// The crash game's information window: rules page 14, no ticket id, the part of a draw's result
// before its first "-", the standard close, never shut by the game.
const ui::InfoProfile &zurerudInfo();

} // namespace games::crash
