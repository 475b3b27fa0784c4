#pragma once

#include "games/stake_board.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace games::twelve {

// What sets one sign wheel board apart: the instance-name prefix ("zd_"), the win pop-up's name,
// the labels of its twelve positions and how its empty cells look.
struct SignBoardSpec {
    QString prefix;
    QString popupName;
    std::array<QString, 12> labels;
    // An empty cell shows look 1 in every phase, and only stakes above 0 are restored; else every
    // cell of an open board shows look 2 and every restored entry is taken as it stands.
    bool blankEmptyCells;
};

// What the game gives its sign wheel board. Unset hooks do nothing.
struct SignBoardHooks : games::StakeHooks {
    std::function<void()> boardOpened; // the information window's button arms
};

// The board of the sign wheel games (the zodiac game): twelve positions, six coins, Double Up,
// Clear, Repeat, Bet and Take, the info line, the total, the win and the win pop-up. The controls
// have no disabled look: each is shown and hooked, or hidden and unhooked, and only the opening
// and the closing change that.
class SignBoard final : public games::StakeBoard {
public:
    static constexpr int kPositions = 12;
    static constexpr int kCoinValues[6] = {5, 10, 50, 100, 500, 1000};
    static constexpr double kCap = 10000;       // maxValue of each cell
    static constexpr double kDoubleUpTo = 2500; // Double Up doubles only stakes up to this
    static constexpr int kHoldMs = 100;         // zdBet_timer

    SignBoard(context::GameContext &client, SignBoardSpec spec);
    ~SignBoard() override;

    SignBoardHooks hooks;

    void build(scene::Element &root);
    // The set-up's part: a new hold timer, coin 5, totals 0, pop-up hidden, controls hidden.
    void setup();
    void resetStartValues();

    // initialise_zd: cells in look 1 with cap, stake and Repeat stake 0, no snapshot, coin 5.
    void initialise();
    // add_zd_betting / remove_zd_betting.
    void open();
    void close();
    // zd_reset_values_fn: every stake 0, the total and win texts emptied.
    void resetValues();
    // zd_displayValues_inObjects: a staked cell in look 2 with its stake.
    void displayValue(ui::BetCell &cell);
    // The stakes already sent for this draw laid on the closed board (a missing entry counts as 0;
    // with blank empty cells only an entry above 0 is taken).
    void restore(double total, const QList<double> &stakes);

    // The board's inputs.
    void selectCoin(int worth);          // zd_CoinSelectfN
    void pressCell(ui::BetCell &cell);   // zd_Betting
    bool placeCoin(ui::BetCell &cell);   // zd_bettingStarts
    void stopHold();                     // stopzdTimer_betting
    void removeStake(ui::BetCell &cell); // zd_betRemoving_fn
    void clearAll();                     // clearAll_zd_Bets_fn
    void repeat();                       // zd_RebetfN
    void doubleUp();                     // zd_Double_Up

    // The win pop-up and the take control.
    void showWin(double amount);
    void hideWin();
    void showTake();
    void hideTake();
    void showWinning(int position);

    // The twelve stakes as bet_values sends them, without blanks: "[0,5,0,...]".
    QString betValues() const;

    ui::BetCell &cell(int position) { return *cells_[position]; }
    scene::TextField &infoText() { return *infoText_; }
    scene::Element &infoButton() { return *infoBtn_; }
    scene::Element &winPopup() { return *winPopup_; }
    scene::Element &doubleButton() { return *doubleBtn_; }
    scene::Element &clearButton() { return *clearBtn_; }
    scene::Element &repeatButton() { return *previousBtn_; }
    scene::Element &betButton() { return *buyBtn_; }
    double totalWin = 0; // zd_totalwin

    void forEachCell(const std::function<void(ui::BetCell &)> &f) override
    {
        for (ui::BetCell *c : cells_)
            f(*c);
    }

private:
    const games::StakeHooks &stakeHooks() const override { return hooks; }
    void writeTexts();
    void showControls(bool shown);
    // A cell without stake after a change: look 1 with blank empty cells, else look 2.
    void showUnstaked(ui::BetCell &cell);

    SignBoardSpec spec_;
    std::array<ui::BetCell *, kPositions> cells_{};
    scene::Element *infoBtn_ = nullptr;
    scene::Element *winPopup_ = nullptr;
    scene::TextField *winPopupText_ = nullptr;
    scene::TextField *infoText_ = nullptr;
    ui::BetCell *held_ = nullptr; // zd_bettingObject
};

} // namespace games::twelve
