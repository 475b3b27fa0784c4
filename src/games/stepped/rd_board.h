#pragma once

#include "games/stake_board.h"

#include <QList>
#include <QString>

#include <array>

namespace games::stepped {

// The stakes already sent for the current draw and the untaken win, as the start reply gives
// them. Missing or short lists count as stakes of 0.
struct RdSentStakes {
    double dbleChance_totalLast_bet = 0;
    double dbleChance_take = 0;
    QList<double> dbleChance_bet_andar;  // row A, by units digit
    QList<double> dbleChance_bet_bahar;  // row B, by tens digit
    QList<double> dbleChance_bet_double; // by two-digit number
};

// What the game and its draw clock give the board. Unset hooks do nothing.
// secondsLeft: double_time_remaining; purchaseTicket: double_purchaseTicket_fn; requestDraw:
// access_double_win_value; takeWin: doubleChance_takeFn.
struct RdBoardHooks : games::StakeHooks {
    std::function<void(const QString &)> notify; // the notification clip
    std::function<void(bool open)> boardArmed;   // the information control follows the board
};

// The Riruri Deveva board of screen 5: row A (units) and row B (tens) of ten singles, the double
// window of 100 cells with ten row and ten column headers, the eight coins, the stake controls,
// the seven random picks, the tooltip, the win pop-up and the texts. Owned by the game.
class RdBoard final : public games::StakeBoard {
public:
    static constexpr int kCells = 100;
    static constexpr int kCoinValues[8] = {1, 2, 5, 10, 20, 40, 50, 100};
    static constexpr int kPicks[7] = {5, 10, 15, 20, 25, 50, 75};
    static constexpr int kCellHoldMs = 150;
    static constexpr int kHeaderHoldMs = 80;
    static constexpr double kSingleCap = 10000;
    static constexpr double kDoubleCap = 1000;

    explicit RdBoard(context::GameContext &client);
    ~RdBoard() override;

    RdBoardHooks hooks;

    // Builds every element of the board into the screen root, once.
    void build(scene::Element &root);
    // Start-up values.
    void resetStartValues();
    // The board's part of the screen set-up: marks, tooltip, random picks, hold timers and coins;
    // the entry follows with double_initial_loading_fn.
    void setup();
    // Leaving the screen: the board locked, the take control off, the hold timers stopped.
    void leave();

    std::vector<int> randNumA_dbl; // the open cell numbers of one random pick
    std::vector<scene::Element *> doublRandPick_arr;

    ui::BetCell &aSingle(int digit) { return *aSingles_[digit]; }
    ui::BetCell &bSingle(int digit) { return *bSingles_[digit]; }
    ui::BetCell &doubleCell(int number) { return *cells_[number]; }
    ui::BetGroup &rowHeader(int row) { return *rows_[row]; }
    ui::BetGroup &columnHeader(int column) { return *columns_[column]; }
    scene::Element &infoButton() { return *infoBtn_; }
    scene::Element &winPopup() { return *winPopup_; }
    const ui::HoldTimer &rowHold() const { return rowHold_; }
    const ui::HoldTimer &columnHold() const { return columnHold_; }

    // Board operations.
    bool doubleBettingfN(ui::BetCell &cell);
    void add_double_coin_fn(ui::BetCell &cell);
    void double_row_bet_fn(ui::BetGroup &header);
    void double_column_bet_fn(ui::BetGroup &header);
    void doublFun_betRemoving(ui::BetCell &cell);
    void doubleFun_RowbetRemoving(ui::BetGroup &header);
    void doubleFun_ColumnbetRemoving(ui::BetGroup &header);
    void mouseover_fn1(ui::BetCell &cell);
    void hide_mouse_over1(ui::BetCell &cell);
    void add_betting_double_fn();
    void remove_betting_double_fn();
    void double_initial_loading_fn(const RdSentStakes &sent);
    // Stake actions.
    void double_double_bet_fn();
    void doublecoindisplay_fn11(ui::BetCell &cell);
    void doublRandPick_function(int count);
    void clearAllBets();
    void selectRandomNumbers(int count);
    void double_bet_ok_fn();

    // The result display: the winning cells in look 3.
    void showWinners(int tens, int units);
    void showWinPopup(double amount);
    void hideWinPopup();
    // The stakes as the bet sends them: row A, row B and the double cells, by index.
    QList<double> stakesOf(const std::array<ui::BetCell *, 10> &row) const;
    QList<double> andarStakes() const { return stakesOf(aSingles_); }
    QList<double> baharStakes() const { return stakesOf(bSingles_); }
    QList<double> doubleStakes() const;
    // Every cell: row A, row B, then the double cells.
    void forEachCell(const std::function<void(ui::BetCell &)> &f) override
    {
        for (ui::BetCell *c : aSingles_)
            f(*c);
        for (ui::BetCell *c : bSingles_)
            f(*c);
        for (ui::BetCell *c : cells_)
            f(*c);
    }

    void forEachGroup(const std::function<void(ui::BetGroup &)> &f) override;

private:
    const games::StakeHooks &stakeHooks() const override { return hooks; }
    void buildStrip(scene::Element &parent, const QString &prefix, const QString &caption, qreal top,
                    std::array<ui::BetCell *, 10> &row);
    void buildControls(scene::Element &root, scene::Element &parent);
    void armCell(ui::BetCell &cell);
    void armHeader(ui::BetGroup &header, bool row);
    void disarmAll();
    void cellLeave(ui::BetCell &cell);
    void restore(ui::BetCell &cell, const QList<double> &list, int index);

    scene::Element *board_ = nullptr;
    std::array<ui::BetCell *, 10> aSingles_{};
    std::array<ui::BetCell *, 10> bSingles_{};
    std::array<ui::BetCell *, kCells> cells_{};
    std::array<ui::BetGroup *, 10> rows_{};
    std::array<ui::BetGroup *, 10> columns_{};
    scene::Element *infoBtn_ = nullptr;
    scene::Element *winPopup_ = nullptr;
    scene::TextField *winPopupText_ = nullptr;
    ui::HoldTimer rowHold_, columnHold_;
};

} // namespace games::stepped
