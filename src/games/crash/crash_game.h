#pragma once

#include "games/game.h"
#include "games/game_screen.h"

#include <QList>
#include <QString>

// The crash game: after a betting countdown a multiplier rises until the crash point that the
// server sent; its draws are timed by the server's socket messages.
class CrashGame final : public Game {
public:
    explicit CrashGame(GameContext &client);


    void build(scene::Element &root) override;
    void resetStartValues() override;
    void setup() override;
    void leave() override;

    void complete_zurerud_login(const QString &text);
    void av_close_btn_clicked();

    // The port of the game's socket on the server host.
    int zurerud_port = 105;
    // The last crash points, newest first.
    QList<double> zurerud_history;
    int zurerud_timeLeft = 0;
    // The draw number as text; start-up keeps it.
    QString zurerud_game_count;

protected:
    void startReplied(const QString &text) override { complete_zurerud_login(text); }

private:
    games::GameScreen screen_;
};
