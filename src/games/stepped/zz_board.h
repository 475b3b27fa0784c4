#pragma once

#include "games/stake_board.h"

#include <QList>
#include <QString>

#include <array>

namespace games::stepped {

// The stakes already sent for the current draw and the untaken win, as the start reply gives
// them. Missing or short lists count as stakes of 0.
struct ZzSentStakes {
    double tripple_totalLast_bet = 0;
    double tripple_take = 0;
    QList<double> tripple_single_bets;          // by digit
    QList<double> tripple_double_bets;          // by two-digit number
    std::array<QList<double>, 10> tripple_bets; // per hundreds digit, by the last two digits
};

// What the game and its draw clock give the board. Unset hooks do nothing. secondsLeft:
// tripple_time_remaining; purchaseTicket: tripple_PurchaseTicket_fn; requestDraw:
// access_tripple_win_value; takeWin: take_trippleWin_fn.
struct ZzBoardHooks : games::StakeHooks {
    std::function<void()> infoPopup;            // display_triple_info_popup_fn
    std::function<void()> stopSpecialAnimation; // special_win_animation hidden, sp1 and sp2 stopped
};

// The Zirere Zozoze board of screen 4: 10 singles, the double window of 100 cells, ten hundreds
// windows of 100 triple cells, each window with ten row and ten column bars, the ten tabs, the
// nine coins, the stake controls, the random picks, the tooltip and the texts. Owned by the game.
class ZzBoard final : public games::StakeBoard {
public:
    static constexpr int kWindows = 10; // hundreds windows
    static constexpr int kDouble = 10;  // index of the double window among the windows
    static constexpr int kCells = 100;  // cells per window
    static constexpr int kCoinValues[9] = {1, 2, 5, 10, 20, 50, 100, 500, 1000};
    static constexpr int kTriplePicks[7] = {5, 10, 15, 20, 25, 50, 100};
    static constexpr int kDoublePicks[7] = {5, 10, 15, 20, 25, 50, 75};
    static constexpr int kCellHoldMs = 120;
    static constexpr int kBarHoldMs = 80;

    explicit ZzBoard(context::GameContext &client);
    ~ZzBoard() override;

    ZzBoardHooks hooks;

    // Builds every element of the board into the screen root, once.
    void build(scene::Element &root);
    // Start-up values.
    void resetStartValues();
    // The board's part of the screen set-up, entry decision and restore included.
    void setup(const ZzSentStakes &sent);
    // Leaving the screen: the board locked, the hold timers stopped.
    void leave();

    std::vector<int> randNumA;  // the open cell numbers of a pick on the shown hundreds window
    std::vector<int> randNumA1; // the same on the double window
    std::vector<scene::Element *> randNumbersArr, randNumbersArr1;

    // The hundreds window whose tab is in look 2 (0 when none is).
    int shownWindow() const;

    ui::BetCell &single(int digit) { return *singles_[digit]; }
    ui::BetCell &doubleCell(int number) { return *windows_[kDouble].cells[number]; }
    ui::BetCell &triple(int window, int number) { return *windows_[window].cells[number]; }
    // Window 0..9 or kDouble.
    ui::BetGroup &rowBar(int window, int row) { return *windows_[window].rows[row]; }
    ui::BetGroup &columnBar(int window, int column) { return *windows_[window].columns[column]; }
    scene::Element &window(int w) { return *windows_[w].root; }
    scene::Element &tab(int w) { return *tabs_[w]; }
    scene::TextField &infoText() { return *infoText_; }
    const ui::HoldTimer &rowHold() const { return rowHold_; }
    const ui::HoldTimer &columnHold() const { return columnHold_; }

    // Board operations.
    void tripple_coins_enable_fn();
    void tripple_select_fn(int window);
    bool trippleBettingfN(ui::BetCell &cell);
    void add_tripple_coin_fn(ui::BetCell &cell);
    void trippleFun_betRemoving(ui::BetCell &cell);
    void mouseover_fn(ui::BetCell &cell);
    void hide_mouse_over(ui::BetCell &cell);
    void tripple_row_bet_fn(ui::BetGroup &bar) { groupStakes_.press(bar, rowHold_); }
    void tripple_column_bet_fn(ui::BetGroup &bar) { groupStakes_.press(bar, columnHold_); }
    void trippleFun_RowbetRemoving(ui::BetGroup &bar) { groupStakes_.removeAll(bar, rowHold_); }
    void trippleFun_ColumnbetRemoving(ui::BetGroup &bar) { groupStakes_.removeAll(bar, columnHold_); }
    void OnstageClick();
    void add_betting_tripple_fn();
    void remove_betting_tripple_fn();
    void tripple_initial_loading_fn();
    void initialStatusCheck(const ZzSentStakes &sent);
    // Stake actions.
    void tripple_double_bet_fn();
    void tripple_bet_ok_fn();
    void selectNumbersRandomly(int count);
    void selectNumbersRandomly1(int count);
    void clearTripleWindow();
    void clearDoubleWindow();
    void selectTheseNumbers(int count);
    void selectTheseNumbers1(int count);
    void tripplecoindisplay_fn1(ui::BetCell &cell);
    // A win awaits the take: the pending take marked, "WIN: " and the amount shown, the take
    // control armed. The take's own press disarms it again.
    void showPendingTake(double amount);
    // Every cell in a fixed order: singles, doubles, then the triples window by window.
    void forEachCell(const std::function<void(ui::BetCell &)> &f) override
    {
        for (ui::BetCell *c : singles_)
            f(*c);
        for (ui::BetCell *c : windows_[kDouble].cells)
            f(*c);
        for (int w = 0; w < kWindows; ++w) {
            for (ui::BetCell *c : windows_[w].cells)
                f(*c);
        }
    }

    // The row and column bars of every window.
    void forEachGroup(const std::function<void(ui::BetGroup &)> &f) override;

private:
    struct Window {
        scene::Element *root = nullptr;
        std::array<ui::BetCell *, kCells> cells{};
        std::array<ui::BetGroup *, 10> rows{};
        std::array<ui::BetGroup *, 10> columns{};
        scene::TextField *stakeMark = nullptr; // on the tab of a hundreds window
    };

    const games::StakeHooks &stakeHooks() const override { return hooks; }
    void stakesChanged(const ui::BetCell *cell) override;
    void buildWindow(int w, scene::Element &parent);
    void buildControls(scene::Element &root, scene::Element &parent);
    void armPress(scene::Element &e, std::function<void()> handler);
    void armCell(ui::BetCell &cell);
    void armBar(ui::BetGroup &bar, bool row);
    void disarmAll();
    void cellLeave(ui::BetCell &cell);
    void clearWindow(int w);
    void pickRandomly(int w, int count, std::vector<int> &pool);
    void restoreList(const QList<double> &list, int index, ui::BetCell &cell);
    void refreshStakeMark(int w);
    void refreshStakeMarks();
    int windowOf(const ui::BetCell &cell) const;

    scene::Element *board_ = nullptr;
    scene::Element *catcher_ = nullptr;
    std::array<ui::BetCell *, 10> singles_{};
    std::array<Window, kWindows + 1> windows_;
    std::array<scene::Element *, kWindows> tabs_{};
    scene::TextField *infoText_ = nullptr;
    scene::Element *infoBtn_ = nullptr;
    ui::HoldTimer rowHold_, columnHold_;
};

} // namespace games::stepped
