#pragma once

#include "games/game.h"
#include "games/game_screen.h"

#include <QJsonObject>
#include <QList>

// Vide Zurovi: four digit wheels with a countdown each; its screen is set up afresh for every
// draw from the draw-state reply that it keeps whole.
class VideZurovi final : public Game {
public:
    static constexpr int kPeriod = 60;

    explicit VideZurovi(GameContext &client);


    void build(scene::Element &root) override;
    void resetStartValues() override;
    void setup() override;
    void leave() override;

    void complete_videzurovi_login(const QString &text);
    void onCloseAceClicked();

    // One placement of a stake: its amount, the digit and the wheel it is on.
    struct StakeRecord {
        double amount = 0;
        int digit = 0;
        QString wheel;
    };

    // The last draw-state reply, whatever its status; start-up keeps it.
    QJsonObject videZurovi_Response;
    // The stakes of the last sent bet, for Repeat.
    QList<StakeRecord> currentBetsBackup;

protected:
    void startReplied(const QString &text) override { complete_videzurovi_login(text); }

private:
    games::GameScreen screen_;
};
