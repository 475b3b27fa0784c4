/*
 * Handles staking on a board of two-digit numbers, two sets of single digits and the row and
 * column headers. Presses on cells, headers and quick picks change a cell together with the shared
 * balance and total, after which the texts and the button rule are refreshed. Opening the board
 * attaches the handlers and locking it detaches them, so the two lists of events must match. On
 * entry, stakes already sent are restored first, and then the waiting win, those stakes and the
 * seconds left decide whether the board opens. Hooks pass purchases, draw requests and the lock
 * state to the owner.
 */
#include "games/stepped/rd_board.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "scene/element.h"

namespace games::stepped {

using scene::Event;
using ui::BetCell;
using ui::BetGroup;
using ui::HoldTimer;

namespace {

// Cells and headers keep the ordinary pointer: arming an element gives it the hand.
void arm(scene::Element &e, Event event, scene::Element::Handler handler)
{
    e.on(event, std::move(handler));
    // Has to follow on(), which sets the hand; in the other order the hand would stay.
    e.unsetCursor();
}

} // namespace

RdBoard::RdBoard(context::GameContext &client) : StakeBoard(client, {std::begin(kCoinValues), std::end(kCoinValues)})
{
    // Headers lay their coins through the same method as a quick pick, so the same checks and
    // refreshes apply. The false of a refused coin is passed back to the group code.
    groupStakes_.place = [this](BetCell &c) { return doubleBettingfN(c); };
}

RdBoard::~RdBoard() = default;

void RdBoard::forEachGroup(const std::function<void(BetGroup &)> &f)
{
    for (BetGroup *h : rows_)
        f(*h);
    for (BetGroup *h : columns_)
        f(*h);
}

// Retires the header hold timers, which setup makes again from the client's clock.
void RdBoard::resetStartValues()
{
    resetSharedValues();
    rowHold_.retire();
    columnHold_.retire();
    randNumA_dbl.clear();
}

void RdBoard::setup()
{
    alreadyPlacedBet = false;
    takeActive = false;
    disarmTake();
    tooltip_->setVisible(false);
    hideWinPopup();
    // Forgets hovers from an earlier visit, so that a first leave does not act on them.
    forEachCell([](BetCell &c) { c.tooltipShown = false; });

    randNumA_dbl.clear();
    platform::Clock &clock = client_.clock();
    cellHold_.make(clock, kCellHoldMs);
    rowHold_.make(clock, kHeaderHoldMs);
    columnHold_.make(clock, kHeaderHoldMs);

    coinValue = 1;
    armCoins();
    // Set together with coinValue, so that the highlighted coin is the one being laid.
    coin(1).setLook(2);
}

void RdBoard::leave()
{
    remove_betting_double_fn();
    disarmTake();
}

// Empty cells are included as 0, which keeps the list index equal to the digit.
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

// ---- cells

bool RdBoard::doubleBettingfN(BetCell &cell)
{
    // A refused coin returns before any refresh, so the texts, the last win and the buttons stay
    // as they were.
    if (!ui::placeCoin(cell, coinValue, balance(), totalBet))
        return false;
    updateTexts();
    winText_->setText(QString());
    hideWinPopup();
    runButtonRule();
    return true;
}

void RdBoard::add_double_coin_fn(BetCell &cell)
{
    pressCell(cell);
}

void RdBoard::doublFun_betRemoving(BetCell &cell)
{
    // Stopped first, so that a hold begun by a left press cannot go on after the stake is taken
    // back.
    cellHold_.stop();
    takeBackStake(cell);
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
    // The flag pairs one leave with one enter. Leave stays attached on a locked board while Enter
    // does not, so later leaves end here.
    if (!cell.tooltipShown)
        return;
    cell.tooltipShown = false;
    // Looks at the value now, not at the time of entering: a cell whose stake was removed under
    // the pointer is drawn empty, and a staked one keeps its coin.
    if (cell.value == 0)
        cell.drawEmpty();
    tooltip_->setVisible(false);
}

void RdBoard::cellLeave(BetCell &cell)
{
    releaseCell(cell);
    hide_mouse_over1(cell);
}

// ---- headers

void RdBoard::double_row_bet_fn(BetGroup &header)
{
    groupStakes_.press(header, rowHold_);
}

void RdBoard::double_column_bet_fn(BetGroup &header)
{
    groupStakes_.press(header, columnHold_);
}

void RdBoard::doubleFun_RowbetRemoving(BetGroup &header)
{
    groupStakes_.removeAll(header, rowHold_);
}

void RdBoard::doubleFun_ColumnbetRemoving(BetGroup &header)
{
    groupStakes_.removeAll(header, columnHold_);
}

// ---- open, lock, empty

void RdBoard::armCell(BetCell &cell)
{
    arm(cell, Event::Press, [this, &cell] { add_double_coin_fn(cell); });
    arm(cell, Event::Release, [this, &cell] { releaseCell(cell); });
    arm(cell, Event::Leave, [this, &cell] { cellLeave(cell); });
    arm(cell, Event::Enter, [this, &cell] { mouseover_fn1(cell); });
    arm(cell, Event::RightPress, [this, &cell] { doublFun_betRemoving(cell); });
}

void RdBoard::armHeader(BetGroup &header, bool row)
{
    // The handlers below capture the member that this reference names, so they remain valid after
    // the method returns.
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
    armCoins();
    showChosenCoin();
    for (std::size_t k = 0; k < doublRandPick_arr.size(); ++k) {
        // Copied into the handler by value, so each button keeps its own count. kPicks needs an
        // entry for each pick button.
        const int count = kPicks[k];
        doublRandPick_arr[k]->on(Event::Click, [this, count] { doublRandPick_function(count); });
    }
    buyBtn_->on(Event::Press, [this] { double_bet_ok_fn(); });
    clearBtn_->on(Event::Press, [this] { clearAll(); });
    doubleBtn_->on(Event::Press, [this] { double_double_bet_fn(); });
    previousBtn_->on(Event::Click, [this] { repeat(); });
    // The board is marked open once the handlers are in place, and the owner is told last.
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
    for (scene::Element *c : coins_)
        c->off(Event::Click);
    for (scene::Element *p : doublRandPick_arr)
        p->off(Event::Click);
    // These three were attached on Press, while Repeat, the coins and the picks use Click.
    // Detaching the wrong event would leave a control live on a locked board.
    for (scene::Element *e : {buyBtn_, clearBtn_, doubleBtn_})
        e->off(Event::Press);
    previousBtn_->off(Event::Click);
}

void RdBoard::remove_betting_double_fn()
{
    disarmAll();
    lockStakes();
    // A header hold running when the lock comes is stopped too, since detaching the handlers does
    // not end its timer.
    rowHold_.stop();
    columnHold_.stop();
    rule_.disable();
    if (hooks.boardArmed)
        hooks.boardArmed(false);
}

// ---- entry

void RdBoard::restore(BetCell &cell, const QList<double> &list, int index)
{
    // A list that is too short or a stake of 0 leaves the cell as configured: index 5 of a list of
    // three changes nothing.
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
        // Padded to two digits, so number 7 is labelled "07", with tens 0 and units 7.
        cells_[n]->configure(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), kDoubleCap, 90);
        restore(*cells_[n], sent.dbleChance_bet_double, n);
    }

    // The restored stakes are the total and the Repeat snapshot, so that Repeat charges exactly
    // what it lays.
    alreadyPlacedBet = sent.dbleChance_totalLast_bet > 0;
    // Summed from the cells rather than taken from the sent total, so it matches what the board
    // shows. Rounding after each addition keeps floating-point remainders from building up.
    double restored = 0;
    forEachCell([&restored](BetCell &c) {
        c.rebetvalue = c.value;
        restored = ui::cents(restored + c.value);
    });
    totalBet = restored;
    previousTotal = restored;
    updateTexts();

    winAmount = ui::cents(sent.dbleChance_take);
    winText_->setText(ui::plainNumber(winAmount));
    if (hooks.notify)
        hooks.notify(QStringLiteral("Place your bets."));
    if (hooks.restWheels)
        hooks.restWheels();

    // Read once, so that both tests below judge the same moment.
    const int seconds = secondsLeft();
    // A waiting win comes first and locks the board whatever the time. Without one, stakes already
    // sent or 11 seconds or fewer also lock it; with no stakes and 12 seconds left it opens.
    if (winAmount > 0) {
        takeActive = true;
        armTake();
        remove_betting_double_fn();
    } else if (alreadyPlacedBet || seconds <= kOpenAbove) {
        // Exactly 11 seconds keeps the board locked: the lock comes at 11.
        remove_betting_double_fn();
        // Asked for in this branch alone: with a win still to be taken, entry requests no draw.
        if (seconds <= kDrawAtEntry && hooks.requestDraw)
            hooks.requestDraw();
    } else {
        add_betting_double_fn();
        client_.sounds().place_your_bets.play();
    }
}

// ---- take and the result display

void RdBoard::showWinners(int tens, int units)
{
    // The A singles follow the units and the B singles the tens. For 37 these are A 7, B 3 and
    // cell 10 * 3 + 7 = 37.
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

void RdBoard::doublecoindisplay_fn11(BetCell &cell)
{
    cell.drawStaked();
}

void RdBoard::double_double_bet_fn()
{
    client_.sounds().click_sound.play();
    // The calls share one balance and one total, so each stake is doubled against what the earlier
    // ones left. The singles come before the numbers.
    auto doubleUp = [this](BetCell &c) { ui::doubleStake(c, balance(), totalBet); };
    for (int d = 0; d < 10; ++d) {
        doubleUp(*aSingles_[d]);
        doubleUp(*bSingles_[d]);
    }
    for (BetCell *c : cells_)
        doubleUp(*c);
    updateTexts();
    runButtonRule();
}

// Takes back the two-digit numbers and leaves the singles staked, unlike the Clear control, which
// calls clearAll.
void RdBoard::clearAllBets()
{
    for (BetCell *c : cells_) {
        ui::takeBack(*c, balance(), totalBet);
        c->drawEmpty();
    }
    updateTexts();
}

void RdBoard::selectRandomNumbers(int count)
{
    // Picked cells are staked through doubleBettingfN at the current coin value, so a pick can be
    // refused like any other coin.
    ui::pickPositions(client_.services().random, kCells, count, randNumA_dbl,
                      [this](int n) { doubleBettingfN(*cells_[n]); });
}

void RdBoard::doublRandPick_function(int count)
{
    // Clearing first makes a new pick replace the old numbers instead of adding to them, and
    // returns their stakes to the balance before the new ones are laid.
    clearAllBets();
    selectRandomNumbers(count);
    client_.sounds().coin_snd.play();
}

void RdBoard::double_bet_ok_fn()
{
    // The purchase belongs to the owner of the board; without a hook the press does nothing.
    if (hooks.purchaseTicket)
        hooks.purchaseTicket();
}

} // namespace games::stepped
