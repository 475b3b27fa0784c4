#pragma once

// Riruri Deveva on the end-to-end fixture: the client and the development server on one manual
// clock, the game entered at a chosen second of its draw period.

#include "client/game_client.h"
#include "context/soundbank.h"
#include "games/stepped/rd_game.h"
#include "devserver/games.h"
#include "devserver/riruri_deveva.h"
#include "scene/element.h"
#include "support/client_fixture.h"


// Drives the game on a fixture; the tests and the screenshot tool share it.
struct RdPlay {
    static constexpr int kPeriod = RiruriDeveva::kPeriod;

    ClientFixture &f;

    RiruriDeveva &game() const { return *static_cast<RiruriDeveva *>(f.client->game(ScreenId::RiruriDeveva)); }
    RdBoard &board() const { return game().board; }
    devserver::RiruriDevevaCalls &calls() const { return f.server.riruriDeveva(); }
    const devserver::DrawSchedule &draws() const { return f.server.games().draws(devserver::RiruriDevevaCalls::kGameId); }
    double &balance() const { return f.client->session.game_balance; }
    SoundBank &sounds() const { return f.client->sounds(); }
    int played(const Sound &s) const { return f.sound.count(s.soundClass()); }
    bool showing() const { return f.client->showing(ScreenId::RiruriDeveva); }

    // Seconds elapsed in the server's running period of the game.
    int elapsed() const { return int(f.wall.now().toSecsSinceEpoch() % kPeriod); }

    // Moves the clock on in steps, settling the calls that each step sets off.
    [[nodiscard]] bool run(qint64 ms, qint64 stepMs = 100)
    {
        while (ms > 0) {
            const qint64 step = std::min(ms, stepMs);
            f.clock.advance(step);
            ms -= step;
            if (!f.settle())
                return false;
        }
        return true;
    }
    // Runs until the draw clock's seconds left read `left` (on its tick), at most a period and a
    // half of time.
    [[nodiscard]] bool runTo(int left)
    {
        for (int i = 0; i < 900; ++i) {
            if (!run(100))
                return false;
            if (game().drawClock().time_remaining == left && f.clock.now() % 1000 == 0)
                return true;
        }
        return false;
    }

    // Logs in (once), moves the wall clock to `left` seconds before the period's end and starts
    // the game from the lobby.
    [[nodiscard]] bool enter(int left)
    {
        if (f.client->showing(ScreenId::Login) && !f.login())
            return false;
        if (!f.client->showing(ScreenId::Lobby))
            return false;
        const int target = (kPeriod - left) % kPeriod;
        f.clock.advance(qint64((target - elapsed() + kPeriod) % kPeriod) * 1000);
        return f.settle() && f.press(QStringLiteral("double_chance_btn")) && f.settle() && showing();
    }

    // The result of the draw that the running period ends with.
    int comingResult() const { return draws().result(draws().currentDraw()); }
    // Chooses a coin and puts it on a cell with one press.
    void stake(ui::BetCell &cell, int coin)
    {
        board().coin(coin).pressAndClick();
        cell.trigger(scene::Event::Press);
        cell.trigger(scene::Event::Release);
    }

    QString notification() const { return game().elements().double_info_txt->text(); }
    bool notificationShows() const { return game().elements().doubleChanceNotification->isVisible(); }
};
