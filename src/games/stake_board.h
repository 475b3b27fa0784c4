#pragma once

#include "ui/bet_cell.h"

#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

namespace context {
class GameContext;
}
namespace scene {
class Element;
class TextField;
} // namespace scene

namespace games {

// What a game gives every board of stakes. Unset hooks do nothing.
struct StakeHooks {
    std::function<int()> secondsLeft;     // the draw period's seconds left
    std::function<void()> purchaseTicket; // the bet
    std::function<void()> requestDraw;    // the draw request
    std::function<void()> takeWin;        // the take
    std::function<void()> restWheels;     // the wheels at rest on the last result
};

// What every board of stakes shares: the total, the previous total that Repeat lays again and the
// chosen coin, the marks of a sent bet and a pending take, the coins, the stake controls with
// their rule, the cell hold timer, the take control and the texts. A game's board gives its cells
// and groups, builds the elements and keeps the steps that differ (placing, Double, the entry).
class StakeBoard {
public:
    static constexpr int kOpenAbove = 11;  // the board opens only with more seconds left than this
    static constexpr int kDrawAtEntry = 5; // the entry asks for the draw with this many seconds or fewer

    StakeBoard(context::GameContext &client, std::vector<int> coinValues);
    virtual ~StakeBoard();
    StakeBoard(const StakeBoard &) = delete;
    StakeBoard &operator=(const StakeBoard &) = delete;

    // tripple_total_bet, double_total_bet, card120_total_bet
    double totalBet = 0;
    // tripple_previous_total, double_previous_total, card120_previous_total
    double previousTotal = 0;
    // tripple_fun_coin_value, double_fun_coin_value, card120_coin_value
    double coinValue = 1;
    // tripple_alreadyPlacedBet, double_alreadyPlacedBet: this draw's stakes were sent
    bool alreadyPlacedBet = false;
    // tripple_takeActive, double_takeActive: a win awaits the take
    bool takeActive = false;
    // triple_winAmount, double_winAmount
    double winAmount = 0;

    bool isOpen() const { return open_; }
    // The coin of that worth (the first coin for a worth the board does not have).
    scene::Element &coin(int worth);
    const std::vector<scene::Element *> &coins() const { return coins_; }
    const ui::ButtonRule &buttonRule() const { return rule_; }
    const ui::HoldTimer &cellHold() const { return cellHold_; }
    ui::StakeTooltip &tooltip() { return *tooltip_; }
    scene::TextField &winText() { return *winText_; }
    scene::Element &takeButton() { return *takeBtn_; }

    // Every cell in the board's fixed order, and every group.
    virtual void forEachCell(const std::function<void(ui::BetCell &)> &f) = 0;
    virtual void forEachGroup(const std::function<void(ui::BetGroup &)> &) { }

    // The total and balance texts.
    void updateTexts();
    // The stake controls' looks for the stakes as they stand (boards without the rule: nothing).
    void runButtonRule();

    // Each coin selects itself on a click; all in look 1 (tripple_coins_enable_fn,
    // double_coins_enable_fn, card120_coins_enable_fn).
    void armCoins();
    // The chosen coin: all in look 1, then that one in look 2 (tripple_fun_coin_select_fn,
    // double_fun_coin_select_fn, card120_coin_select_fn).
    void selectCoin(int worth);
    // The chosen coin in look 2.
    void showChosenCoin();

    // A press on a cell: one coin at once, then one each tick of the cell hold timer while held;
    // its tooltip follows (add_tripple_coin_fn, add_double_coin_fn).
    void pressCell(ui::BetCell &cell) { groupStakes_.pressCell(cell, cellHold_, *tooltip_); }
    // The cell hold timer's tick (tripple_single_timer_fn, double_single_timer_fn).
    void cellHoldTick() { groupStakes_.cellTick(cellHold_, *tooltip_); }
    // The release of a held cell (stop_single_timer_betting, stopDouble_single_timer_betting).
    void releaseCell(ui::BetCell &cell) { cellHold_.stopFor(&cell); }

    // A cell's whole stake back to the balance, only for a staked cell in look 2
    // (tripple_betRemoving_fn, double_betRemoving_fn, card120_betRemoving_fn).
    void takeBackStake(ui::BetCell &cell);
    // Every cell empty, every group reset, the total 0 (tripple_clear_all_fn,
    // double_clear_all_funct, card120_clear_all_funct).
    virtual void emptyCells();
    // Clear: the total back to the balance and the board empty (triple_clear_all_fn,
    // double_clear_all_fn, card120_clear_all_fn).
    void clearAll();
    // Repeat: the stakes of the snapshot laid again, charged at once, on an empty board with
    // the lock still ahead (tripple_previous_bet_fn, double_previous_bet_fn, card120_Repeat_Bet).
    void repeat();
    // The Repeat snapshot: the previous total and each cell's stake as they stand
    // (triple_set_rebet_fn, double_set_rebet_fn, card120_rebet_fn).
    void setRebet();

    // The take control armed (look 1) and disarmed (look 2); its press takes only while a take is
    // pending.
    void armTake();
    void disarmTake();
    void takePressed();

protected:
    virtual const StakeHooks &stakeHooks() const = 0;
    // A group back to its empty look.
    virtual void resetGroup(ui::BetGroup &group) { group.setLook(1); }
    // After stakes changed on the board: a board's own marks. cell is null for many cells.
    virtual void stakesChanged(const ui::BetCell *) { }

    // The lock's shared part: the board closed, the cell hold stopped, every coin in look 1 and
    // the tooltip hidden.
    void lockStakes();
    // A coin of that worth into parent, in the coin row; the board places it.
    scene::Element *addCoin(scene::Element &parent, const QString &name, int worth, QSizeF size);

    double &balance();
    int secondsLeft() const;
    // The start-up values of the shared state; the cell hold timer retired.
    void resetSharedValues();

    context::GameContext &client_;
    std::vector<int> coinValues_;
    std::vector<scene::Element *> coins_; // in the order of coinValues_
    scene::TextField *totalText_ = nullptr;
    scene::TextField *balanceText_ = nullptr;
    scene::TextField *winText_ = nullptr;
    scene::Element *buyBtn_ = nullptr;
    scene::Element *previousBtn_ = nullptr;
    scene::Element *clearBtn_ = nullptr;
    scene::Element *doubleBtn_ = nullptr;
    scene::Element *takeBtn_ = nullptr;
    ui::StakeTooltip *tooltip_ = nullptr;
    ui::ButtonRule rule_;
    ui::HoldTimer cellHold_;
    // Group presses and holds; the board sets its placing guard as `place`.
    ui::GroupStakes groupStakes_;
    bool open_ = false;
};

} // namespace games
