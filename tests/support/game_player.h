#pragma once

// One player for every game on the end-to-end fixture: the game entered from the lobby at a chosen
// second of its draw period, the clock run with the calls settled after each step; and the table
// of what the tests and the screenshot tool know of each game.

#include "support/client_fixture.h"

#include <QHash>

#include <vector>

class Game;
namespace devserver {
class DrawSchedule;
}

struct GameRow {
    QString name; // lower_case: test rows and picture names
    context::ScreenId screen;
    QString button; // the lobby's game button
    QString close;  // the game screen's close control
    int period = 60;
};

// Every game, in the lobby's order.
const std::vector<GameRow> &gameRows();
const GameRow &gameRow(context::ScreenId screen);

class GamePlayer {
public:
    GamePlayer(ClientFixture &fixture, context::ScreenId screen) : fx(fixture), row(gameRow(screen)) { }

    ClientFixture &fx;
    const GameRow &row;

    games::Game &gameBase() const { return *fx.client->game(row.screen); }
    bool showing() const { return fx.client->showing(row.screen); }
    // The game runs its draws on a draw clock of its own.
    bool timed() const;
    // The seconds left in the draw period as the client counts them (0 for a game without a
    // draw clock).
    int left() const;
    double balance() const { return fx.client->session.game_balance; }
    const devserver::DrawSchedule &schedule() const;
    // The result of the draw that the server's running period ends with.
    int comingResult() const;

    // Moves the wall clock on to the next whole second at which the server's draw period has
    // `left` seconds left (it stays when that is now).
    void alignWall(int left);
    // Logs in (once), then starts the game from the lobby with `left` seconds left in its period.
    [[nodiscard]] bool enter(int left);
    // Starts the game from the lobby as the clocks stand.
    [[nodiscard]] bool enterNow();
    // Moves the clock on by ms in steps, settling the calls that each step sets off.
    [[nodiscard]] bool run(qint64 ms, qint64 stepMs = 100);
    // The clock moves one second at a time, the calls settled after each.
    [[nodiscard]] bool runSeconds(int seconds) { return run(qint64(seconds) * 1000, 1000); }
    // Runs until the game's seconds left turn to `left` (within the next period if need be).
    [[nodiscard]] bool runTo(int left, qint64 stepMs = 100);
    // Runs that many animation steps from now, and the seconds' ticks within them.
    [[nodiscard]] bool runSteps(int steps)
    {
        return run(qint64(steps) * 1000 / platform::Clock::kStepsPerSecond + 10, 1 << 30);
    }
    // The fields of the last request of an endpoint.
    QHash<QString, QString> lastFields(const QString &endpoint) const;
};
