#include "games/stepped/rd_board.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "scene/element.h"

using scene::Event;
using ui::BetCell;
using ui::BetGroup;
using ui::HoldTimer;

namespace {

// Cells and headers keep the ordinary pointer: arming an element gives it the hand.
void arm(scene::Element &e, Event event, scene::Element::Handler handler)
{
    e.on(event, std::move(handler));
    e.unsetCursor();
}

} // namespace

RdBoard::RdBoard(GameContext &client) : client_(client)
{
    headers_.coin = [this] { return double_fun_coin_value; };
    headers_.balance = [this] { return balance(); };
    headers_.place = [this](BetCell &c) { return doubleBettingfN(c); };
    headers_.remove = [this](BetCell &c) { double_betRemoving_fn(c); };
    headers_.coinSound = [this] { client_.sounds().coin_snd.play(); };
    headers_.clearSound = [this] { client_.sounds().clear_sound.play(); };
}

RdBoard::~RdBoard() = default;

double &RdBoard::balance()
{
    return client_.session.game_balance;
}

int RdBoard::secondsLeft() const
{
    return hooks.secondsLeft ? hooks.secondsLeft() : 0;
}

scene::Element &RdBoard::coin(int worth)
{
    for (std::size_t i = 0; i < double_coins_array.size(); ++i) {
        if (kCoinValues[i] == worth)
            return *double_coins_array[i];
    }
    return *double_coins_array.front();
}

void RdBoard::resetStartValues()
{
    double_total_bet = 0;
    double_fun_coin_value = 1;
    double_previous_total = 0;
    double_alreadyPlacedBet = false;
    double_takeActive = false;
    double_winAmount = 0;
    cellHold_.retire();
    rowHold_.retire();
    columnHold_.retire();
    randNumA_dbl.clear();
}

void RdBoard::setup()
{
    double_alreadyPlacedBet = false;
    double_takeActive = false;
    disarmTake();
    tooltip_->setVisible(false);
    hideWinPopup();
    forEachCell([](BetCell &c) { c.tooltipShown = false; });

    randNumA_dbl.clear();
    platform::Clock &clock = client_.clock();
    cellHold_.make(clock, kCellHoldMs);
    rowHold_.make(clock, kHeaderHoldMs);
    columnHold_.make(clock, kHeaderHoldMs);

    double_fun_coin_value = 1;
    double_coins_enable_fn();
    coin(1).setLook(2);
}

void RdBoard::leave()
{
    remove_betting_double_fn();
    disarmTake();
}

void RdBoard::updateTexts()
{
    totalText_->setText(ui::plainNumber(double_total_bet));
    balanceText_->setText(ui::balanceText(balance()));
}

void RdBoard::runButtonRule()
{
    rule_.run(double_total_bet, balance(), double_previous_total);
}

QList<double> RdBoard::stakesOf(const std::array<BetCell *, 10> &row) const
{
    QList<double> out;
    for (const BetCell *c : row)
        out.append(c->value);
    return out;
}

QList<double> RdBoard::doubleStakes() const
{
    QList<double> out;
    for (const BetCell *c : cells_)
        out.append(c->value);
    return out;
}

// ---- coins

void RdBoard::double_coins_enable_fn()
{
    for (std::size_t i = 0; i < double_coins_array.size(); ++i) {
        const int worth = kCoinValues[i];
        double_coins_array[i]->on(Event::Click, [this, worth] { double_fun_coin_select_fn(worth); });
        double_coins_array[i]->setLook(1);
    }
}

void RdBoard::double_fun_coin_select_fn(int worth)
{
    for (scene::Element *c : double_coins_array)
        c->setLook(1);
    double_fun_coin_value = worth;
    client_.sounds().coin_clickSnd.play();
    coin(worth).setLook(2);
}

// ---- cells

bool RdBoard::doubleBettingfN(BetCell &cell)
{
    if (!ui::placeCoin(cell, double_fun_coin_value, balance(), double_total_bet))
        return false;
    updateTexts();
    winText_->setText(QString());
    hideWinPopup();
    runButtonRule();
    return true;
}

void RdBoard::add_double_coin_fn(BetCell &cell)
{
    headers_.pressCell(cell, cellHold_, *tooltip_);
}

void RdBoard::stopDouble_single_timer_betting(BetCell &cell)
{
    cellHold_.stopFor(&cell);
}

void RdBoard::double_single_timer_fn()
{
    headers_.cellTick(cellHold_, *tooltip_);
}

void RdBoard::doublFun_betRemoving(BetCell &cell)
{
    cellHold_.stop();
    double_betRemoving_fn(cell);
}

void RdBoard::double_betRemoving_fn(BetCell &cell)
{
    if (cell.look() != 2 || cell.value <= 0)
        return;
    client_.sounds().clear_sound.play();
    ui::takeBack(cell, balance(), double_total_bet);
    updateTexts();
    runButtonRule();
}

void RdBoard::mouseover_fn1(BetCell &cell)
{
    if (cell.value > 0) {
        cell.drawStaked();
        tooltip_->showFor(cell, cell.pointerPos());
    }
    // Staked or not, the next leave takes the hover back once.
    cell.tooltipShown = true;
}

void RdBoard::hide_mouse_over1(BetCell &cell)
{
    if (!cell.tooltipShown)
        return;
    cell.tooltipShown = false;
    if (cell.value == 0)
        cell.drawEmpty();
    tooltip_->setVisible(false);
}

void RdBoard::cellLeave(BetCell &cell)
{
    stopDouble_single_timer_betting(cell);
    hide_mouse_over1(cell);
}

// ---- headers

void RdBoard::double_row_bet_fn(BetGroup &header)
{
    headers_.press(header, rowHold_);
}

void RdBoard::double_column_bet_fn(BetGroup &header)
{
    headers_.press(header, columnHold_);
}

void RdBoard::doubleFun_RowbetRemoving(BetGroup &header)
{
    headers_.removeAll(header, rowHold_);
}

void RdBoard::doubleFun_ColumnbetRemoving(BetGroup &header)
{
    headers_.removeAll(header, columnHold_);
}

// ---- open, lock, empty

void RdBoard::armCell(BetCell &cell)
{
    arm(cell, Event::Press, [this, &cell] { add_double_coin_fn(cell); });
    arm(cell, Event::Release, [this, &cell] { stopDouble_single_timer_betting(cell); });
    arm(cell, Event::Leave, [this, &cell] { cellLeave(cell); });
    arm(cell, Event::Enter, [this, &cell] { mouseover_fn1(cell); });
    arm(cell, Event::RightPress, [this, &cell] { doublFun_betRemoving(cell); });
}

void RdBoard::armHeader(BetGroup &header, bool row)
{
    HoldTimer &hold = row ? rowHold_ : columnHold_;
    if (row) {
        arm(header, Event::Press, [this, &header] { double_row_bet_fn(header); });
        arm(header, Event::RightPress, [this, &header] { doubleFun_RowbetRemoving(header); });
    } else {
        arm(header, Event::Press, [this, &header] { double_column_bet_fn(header); });
        arm(header, Event::RightPress, [this, &header] { doubleFun_ColumnbetRemoving(header); });
    }
    arm(header, Event::Release, [&hold, &header] { ui::GroupStakes::release(header, hold); });
    arm(header, Event::Leave, [&hold, &header] {
        ui::GroupStakes::release(header, hold);
        header.unhover();
    });
    arm(header, Event::Enter, [&header] { header.hover(); });
}

void RdBoard::add_betting_double_fn()
{
    forEachCell([this](BetCell &c) { armCell(c); });
    for (BetGroup *h : rows_)
        armHeader(*h, true);
    for (BetGroup *h : columns_)
        armHeader(*h, false);
    double_coins_enable_fn();
    coin(static_cast<int>(double_fun_coin_value)).setLook(2);
    for (std::size_t k = 0; k < doublRandPick_arr.size(); ++k) {
        const int count = kPicks[k];
        doublRandPick_arr[k]->on(Event::Click, [this, count] { doublRandPick_function(count); });
    }
    buyBtn_->on(Event::Press, [this] { double_bet_ok_fn(); });
    clearBtn_->on(Event::Press, [this] { double_clear_all_fn(); });
    doubleBtn_->on(Event::Press, [this] { double_double_bet_fn(); });
    previousBtn_->on(Event::Click, [this] { double_previous_bet_fn(); });
    open_ = true;
    runButtonRule();
    if (hooks.boardArmed)
        hooks.boardArmed(true);
}

void RdBoard::disarmAll()
{
    // A leave still takes back a hover or a hold that began before the lock.
    forEachCell([](BetCell &c) {
        for (Event e : {Event::Press, Event::Release, Event::Enter, Event::RightPress})
            c.off(e);
        c.unsetCursor();
    });
    for (auto *headers : {&rows_, &columns_}) {
        for (BetGroup *h : *headers) {
            for (Event e : {Event::Press, Event::Release, Event::Enter, Event::RightPress})
                h->off(e);
            h->unsetCursor();
        }
    }
    for (scene::Element *c : double_coins_array)
        c->off(Event::Click);
    for (scene::Element *p : doublRandPick_arr)
        p->off(Event::Click);
    for (scene::Element *e : {buyBtn_, clearBtn_, doubleBtn_})
        e->off(Event::Press);
    previousBtn_->off(Event::Click);
}

void RdBoard::remove_betting_double_fn()
{
    open_ = false;
    disarmAll();
    cellHold_.stop();
    rowHold_.stop();
    columnHold_.stop();
    for (scene::Element *c : double_coins_array)
        c->setLook(1);
    tooltip_->setVisible(false);
    rule_.disable();
    if (hooks.boardArmed)
        hooks.boardArmed(false);
}

void RdBoard::double_clear_all_funct()
{
    forEachCell([](BetCell &c) {
        c.value = 0;
        c.drawEmpty();
    });
    for (BetGroup *h : rows_)
        h->setLook(1);
    for (BetGroup *h : columns_)
        h->setLook(1);
    double_total_bet = 0;
    updateTexts();
}

// ---- entry

void RdBoard::restore(BetCell &cell, const QList<double> &list, int index)
{
    if (index < list.size() && list[index] > 0) {
        cell.value = ui::cents(list[index]);
        cell.drawStaked();
    }
}

void RdBoard::double_initial_loading_fn(const RdSentStakes &sent)
{
    for (int d = 0; d < 10; ++d) {
        aSingles_[d]->configure(QString::number(d), kSingleCap, 9);
        restore(*aSingles_[d], sent.dbleChance_bet_andar, d);
        bSingles_[d]->configure(QString::number(d), kSingleCap, 9);
        restore(*bSingles_[d], sent.dbleChance_bet_bahar, d);
        for (BetGroup *h : {rows_[d], columns_[d]}) {
            h->setLook(1);
            h->index = d;
            h->leavePending = false;
        }
    }
    for (int n = 0; n < kCells; ++n) {
        cells_[n]->configure(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), kDoubleCap, 90);
        restore(*cells_[n], sent.dbleChance_bet_double, n);
    }

    // The restored stakes are the total and the Repeat snapshot, so that Repeat charges exactly
    // what it lays.
    double_alreadyPlacedBet = sent.dbleChance_totalLast_bet > 0;
    double restored = 0;
    forEachCell([&restored](BetCell &c) {
        c.rebetvalue = c.value;
        restored = ui::cents(restored + c.value);
    });
    double_total_bet = restored;
    double_previous_total = restored;
    updateTexts();

    double_winAmount = ui::cents(sent.dbleChance_take);
    winText_->setText(ui::plainNumber(double_winAmount));
    if (hooks.notify)
        hooks.notify(QStringLiteral("Place your bets."));
    if (hooks.restWheels)
        hooks.restWheels();

    const int seconds = secondsLeft();
    if (double_winAmount > 0) {
        double_takeActive = true;
        armTake();
        remove_betting_double_fn();
    } else if (double_alreadyPlacedBet || seconds <= kOpenAbove) {
        // Exactly 11 seconds keeps the board locked: the lock comes at 11.
        remove_betting_double_fn();
        if (seconds <= kDrawAtEntry && hooks.requestDraw)
            hooks.requestDraw();
    } else {
        add_betting_double_fn();
        client_.sounds().place_your_bets.play();
    }
}

// ---- take and the result display

void RdBoard::armTake()
{
    takeBtn_->setLook(1);
    takeBtn_->on(Event::Press, [this] { takePressed(); });
}

void RdBoard::disarmTake()
{
    takeBtn_->setLook(2);
    takeBtn_->off(Event::Press);
}

void RdBoard::takePressed()
{
    if (double_takeActive && hooks.takeWin)
        hooks.takeWin();
}

void RdBoard::showWinners(int tens, int units)
{
    aSingles_[units]->drawWinning();
    bSingles_[tens]->drawWinning();
    cells_[10 * tens + units]->drawWinning();
}

void RdBoard::showWinPopup(double amount)
{
    winPopupText_->setText(ui::plainNumber(amount));
    winPopup_->setVisible(true);
}

void RdBoard::hideWinPopup()
{
    winPopup_->setVisible(false);
}

// ---- stake actions

void RdBoard::double_clear_all_fn()
{
    if (clearBtn_->look() != 1)
        return;
    client_.sounds().click_sound.play();
    balance() = ui::cents(balance() + double_total_bet);
    double_total_bet = 0;
    updateTexts();
    double_clear_all_funct();
    runButtonRule();
}

void RdBoard::doublecoindisplay_fn11(BetCell &cell)
{
    cell.drawStaked();
}

void RdBoard::double_previous_bet_fn()
{
    if (previousBtn_->look() != 1)
        return;
    if (!(double_previous_total > 0 && double_previous_total <= balance()))
        return;
    if (secondsLeft() < kOpenAbove || double_total_bet != 0)
        return;
    client_.sounds().click_sound.play();
    double_total_bet = double_previous_total;
    balance() = ui::cents(balance() - double_total_bet);
    updateTexts();
    winText_->setText(QString());
    forEachCell(ui::relayRebet);
    runButtonRule();
}

void RdBoard::double_double_bet_fn()
{
    client_.sounds().click_sound.play();
    auto doubleUp = [this](BetCell &c) { ui::doubleStake(c, balance(), double_total_bet); };
    for (int d = 0; d < 10; ++d) {
        doubleUp(*aSingles_[d]);
        doubleUp(*bSingles_[d]);
    }
    for (BetCell *c : cells_)
        doubleUp(*c);
    updateTexts();
    runButtonRule();
}

void RdBoard::clearAllBets()
{
    for (BetCell *c : cells_) {
        ui::takeBack(*c, balance(), double_total_bet);
        c->drawEmpty();
    }
    updateTexts();
}

void RdBoard::selectRandomNumbers(int count)
{
    ui::pickPositions(client_.services().random, kCells, count, randNumA_dbl,
                      [this](int n) { doubleBettingfN(*cells_[n]); });
}

void RdBoard::doublRandPick_function(int count)
{
    clearAllBets();
    selectRandomNumbers(count);
    client_.sounds().coin_snd.play();
}

void RdBoard::double_bet_ok_fn()
{
    if (hooks.purchaseTicket)
        hooks.purchaseTicket();
}

void RdBoard::double_set_rebet_fn()
{
    double_previous_total = double_total_bet;
    forEachCell([](BetCell &c) { c.rebetvalue = c.value; });
}
