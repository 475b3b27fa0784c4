#pragma once

// The states of the client that the screenshot tool draws and the reachability test presses
// through. Each starts from a fresh fixture and is brought about as a player would: by real
// presses, holds and typing, and by the clocks running.

#include "support/client_fixture.h"

#include <functional>
#include <vector>

struct ScreenState {
    QString name;
    // Brings the state about; false when it could not.
    std::function<bool(ClientFixture &)> prepare;
};

const std::vector<ScreenState> &screenStates();
