#pragma once

#include "context/screen_id.h"

#include <QString>

namespace context {

// What the shared draw and window pieces need to know of a game: its screen, the id it sends
// to the server and its name.
struct GameIdentity {
    ScreenId screen = ScreenId::None;
    QString game_id;
    QString title;
};

} // namespace context
