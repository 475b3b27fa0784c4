/*
 * Takes stakes on single, double and triple cells, and opens or locks the board by attaching and
 * removing event handlers. setup() resets the state, configures the cells, opens or locks by the
 * seconds left, and then restores stakes already sent, which locks the board again. Bars and
 * random picks place their coins through trippleBettingfN(), which also refreshes the texts, the
 * buttons and the tab's stake mark. Presses wired through armPress() finish in OnstageClick(),
 * which empties the cells while nothing is staked. Locking leaves the tabs and the info button
 * armed; leave() removes those handlers.
 */
#include "games/stepped/zz_board.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "scene/element.h"

#include <QCursor>

#include <numeric>

namespace games::stepped {

using scene::Event;
using ui::BetCell;
using ui::BetGroup;
using ui::HoldTimer;

ZzBoard::ZzBoard(context::GameContext &client) : StakeBoard(client, {std::begin(kCoinValues), std::end(kCoinValues)})
{
    // Bars place coins through the board's own method, so each coin they add refreshes the same
    // texts and marks, and a refusal is passed back as false.
    groupStakes_.place = [this](BetCell &c) { return trippleBettingfN(c); };
}

ZzBoard::~ZzBoard() = default;

// The selected tab is the one with look 2, which tripple_select_fn() gives to a single tab. With
// none selected the first window counts as shown.
int ZzBoard::shownWindow() const
{
    for (int w = 0; w < kWindows; ++w) {
        if (tabs_[w]->look() == 2)
            return w;
    }
    return 0;
}

// Finds the window by the cell's direct parent, so cells must sit right under a window's root. A
// cell in none of them gives -1, which refreshStakeMark() ignores.
int ZzBoard::windowOf(const BetCell &cell) const
{
    for (int w = 0; w <= kDouble; ++w) {
        if (cell.parentItem() == windows_[w].root)
            return w;
    }
    return -1;
}

void ZzBoard::forEachGroup(const std::function<void(BetGroup &)> &f)
{
    for (Window &win : windows_) {
        for (BetGroup *b : win.rows)
            f(*b);
        for (BetGroup *b : win.columns)
            f(*b);
    }
}

// A null cell means that no single cell can be named, so every tab's mark is recomputed.
void ZzBoard::stakesChanged(const BetCell *cell)
{
    if (cell)
        refreshStakeMark(windowOf(*cell));
    else
        refreshStakeMarks();
}

void ZzBoard::resetStartValues()
{
    resetSharedValues();
    rowHold_.retire();
    columnHold_.retire();
    randNumA.clear();
    randNumA1.clear();
}

void ZzBoard::setup(const ZzSentStakes &sent)
{
    // The draw period's marks; the take control off and unarmed until a take is pending.
    alreadyPlacedBet = false;
    takeActive = false;
    winAmount = 0;
    disarmTake();

    tooltip_->setVisible(false);
    if (hooks.stopSpecialAnimation)
        hooks.stopSpecialAnimation();
    // The tooltip was just hidden, so no cell may still claim it; hide_mouse_over() acts on this
    // flag.
    forEachCell([](BetCell &c) { c.tooltipShown = false; });

    platform::Clock &clock = client_.clock();
    // The hold timers must be made before tripple_initial_loading_fn(), which may arm the cells
    // and bars that use them.
    cellHold_.make(clock, kCellHoldMs);
    rowHold_.make(clock, kBarHoldMs);
    columnHold_.make(clock, kBarHoldMs);
    randNumA.clear();
    randNumA1.clear();

    updateTexts();
    winText_->setText(QString());

    coinValue = 1;
    tripple_coins_enable_fn();
    coin(1).setLook(2);

    // Tabs are armed here and not in add_betting_tripple_fn(), so a player can still look through
    // the windows of a locked board.
    for (int w = 0; w < kWindows; ++w)
        tabs_[w]->on(Event::Press, [this, w] {
            tripple_select_fn(w);
            OnstageClick();
        });
    tripple_select_fn(0);

    // A board that stays locked from here on shows Double, disabled.
    rule_.run(0, balance(), 0);
    rule_.disable();

    // The order matters: this call zeroes the totals and opens or locks the board, emptyCells()
    // follows, and the restore comes last so that neither wipes the restored stakes.
    tripple_initial_loading_fn();
    emptyCells();
    initialStatusCheck(sent);
    // After the restore, so that a restored pending take holds the draw request back.
    if (!open_ && secondsLeft() <= kDrawAtEntry && !takeActive && hooks.requestDraw)
        hooks.requestDraw();
}

void ZzBoard::leave()
{
    remove_betting_tripple_fn();
    disarmTake();
    infoBtn_->off(Event::Press);
    for (scene::Element *t : tabs_)
        t->off(Event::Press);
}

void ZzBoard::refreshStakeMark(int w)
{
    if (w < 0 || w >= kWindows)
        return;
    const Window &win = windows_[w];
    // The mark is summed afresh from the cells, so it cannot drift from them: stakes of 5 and 10
    // give 15, and a sum of 0 leaves the mark blank.
    const double held = std::accumulate(win.cells.begin(), win.cells.end(), 0.0,
                                        [](double sum, const BetCell *c) { return sum + c->value; });
    win.stakeMark->setText(held > 0 ? ui::plainNumber(held) : QString());
}

void ZzBoard::refreshStakeMarks()
{
    for (int w = 0; w < kWindows; ++w)
        refreshStakeMark(w);
}

// ---- coins and tabs

void ZzBoard::tripple_coins_enable_fn()
{
    armCoins();
    // The empty handler is there for what armPress() adds: a press on a coin also reaches
    // OnstageClick().
    for (scene::Element *c : coins_)
        armPress(*c, [] {});
}

void ZzBoard::tripple_select_fn(int w)
{
    // Everything is hidden and unselected before one window is shown, which keeps exactly one tab
    // at look 2.
    for (int i = 0; i < kWindows; ++i) {
        windows_[i].root->setVisible(false);
        tabs_[i]->setLook(1);
    }
    tabs_[w]->setLook(2);
    // The tab is labelled with the first number of its window, padded to three digits: 0 gives 000
    // and 3 gives 300.
    scene::findAs<scene::TextField>(tabs_[w], QStringLiteral("no_txt"))
        ->setText(QStringLiteral("%1").arg(w * 100, 3, 10, QLatin1Char('0')));
    windows_[w].root->setVisible(true);
}

// ---- cells

bool ZzBoard::trippleBettingfN(BetCell &cell)
{
    // A refused coin returns before any refresh, so the last win text also stays.
    if (!ui::placeCoin(cell, coinValue, balance(), totalBet))
        return false;
    updateTexts();
    winText_->setText(QString());
    runButtonRule();
    refreshStakeMark(windowOf(cell));
    return true;
}

void ZzBoard::add_tripple_coin_fn(BetCell &cell)
{
    pressCell(cell);
    infoText_->setText(QString());
}

void ZzBoard::trippleFun_betRemoving(BetCell &cell)
{
    // The hold is stopped first, so that a left button still held down does not go on acting on a
    // cell whose stake is being taken back.
    cellHold_.stop();
    client_.sounds().click_sound.play();
    takeBackStake(cell);
}

void ZzBoard::mouseover_fn(BetCell &cell)
{
    // A cell without a stake shows no tooltip and leaves its flag alone.
    if (cell.value <= 0)
        return;
    tooltip_->showFor(cell, cell.pointerPos());
    cell.drawStaked();
    cell.tooltipShown = true;
}

void ZzBoard::hide_mouse_over(BetCell &cell)
{
    // The flag is not cleared on leaving; once set it lasts until the next setup(), so later
    // leaves hide the tooltip too.
    if (!cell.tooltipShown)
        return;
    tooltip_->setVisible(false);
    // The stake may have been taken back under the pointer, while mouseover_fn() had drawn the
    // cell as staked.
    if (cell.value == 0)
        cell.drawEmpty();
}

void ZzBoard::cellLeave(BetCell &cell)
{
    releaseCell(cell);
    hide_mouse_over(cell);
}

// ---- the press anywhere, reset, open, lock

void ZzBoard::OnstageClick()
{
    if (open_ && totalBet <= 0)
        emptyCells();
}

void ZzBoard::armPress(scene::Element &e, std::function<void()> handler)
{
    // The handler runs first, so OnstageClick() judges the total it leaves behind: a press that
    // clears the last stake is followed by emptyCells(), one that places a coin is not. The
    // handler is moved into the closure because it is called long after this method returns.
    e.on(Event::Press, [this, handler = std::move(handler)] {
        handler();
        OnstageClick();
    });
}

void ZzBoard::armCell(BetCell &cell)
{
    armPress(cell, [this, &cell] { add_tripple_coin_fn(cell); });
    cell.on(Event::Release, [this, &cell] { releaseCell(cell); });
    cell.on(Event::Leave, [this, &cell] { cellLeave(cell); });
    cell.on(Event::Enter, [this, &cell] { mouseover_fn(cell); });
    cell.on(Event::RightPress, [this, &cell] { trippleFun_betRemoving(cell); });
}

void ZzBoard::armBar(BetGroup &bar, bool row)
{
    // Rows and columns have separate hold timers. The reference names a member, so the handlers
    // can keep it after this call.
    HoldTimer &hold = row ? rowHold_ : columnHold_;
    armPress(bar, [this, &bar, &hold] { groupStakes_.press(bar, hold); });
    bar.on(Event::RightPress, [this, &bar, &hold] { groupStakes_.removeAll(bar, hold); });
    bar.on(Event::Release, [&hold, &bar] { ui::GroupStakes::release(bar, hold); });
    // Leaving ends a hold as well, since the button may be released outside the bar.
    bar.on(Event::Leave, [&hold, &bar] {
        ui::GroupStakes::release(bar, hold);
        bar.unhover();
    });
    bar.on(Event::Enter, [&bar] { bar.hover(); });
}

void ZzBoard::add_betting_tripple_fn()
{
    tripple_select_fn(0);
    forEachCell([this](BetCell &c) { armCell(c); });
    for (Window &win : windows_) {
        for (BetGroup *b : win.rows)
            armBar(*b, true);
        for (BetGroup *b : win.columns)
            armBar(*b, false);
    }
    tripple_coins_enable_fn();
    showChosenCoin();
    armPress(*buyBtn_, [this] { tripple_bet_ok_fn(); });
    previousBtn_->on(Event::Click, [this] { repeat(); });
    // Repeating hangs on the click, so the press has nothing to do but reach OnstageClick().
    armPress(*previousBtn_, [] {});
    armPress(*clearBtn_, [this] { clearAll(); });
    armPress(*doubleBtn_, [this] { tripple_double_bet_fn(); });
    armPress(*infoBtn_, [this] {
        if (hooks.infoPopup)
            hooks.infoPopup();
    });
    catcher_->on(Event::Press, [this] { OnstageClick(); });
    catcher_->unsetCursor();
    for (int k = 0; k < 7; ++k) {
        // The counts are copied into the handlers because these locals end with each pass.
        const int triple = kTriplePicks[k], dbl = kDoublePicks[k];
        armPress(*randNumbersArr[k], [this, triple] { selectNumbersRandomly(triple); });
        armPress(*randNumbersArr1[k], [this, dbl] { selectNumbersRandomly1(dbl); });
    }
    open_ = true;
    // The rule starts from the disabled state, and runButtonRule() then sets the buttons for the
    // current stakes.
    rule_.disable();
    runButtonRule();
}

void ZzBoard::disarmAll()
{
    forEachCell([this](BetCell &c) {
        for (Event e : {Event::Press, Event::Release, Event::Enter, Event::RightPress})
            c.off(e);
        // A cell that has shown the tooltip keeps hiding it when the pointer leaves.
        c.on(Event::Leave, [this, &c] { hide_mouse_over(c); });
        c.setCursor(Qt::PointingHandCursor); // the board's cells keep the hand pointer
    });
    for (Window &win : windows_) {
        for (auto *bars : {&win.rows, &win.columns}) {
            for (BetGroup *b : *bars) {
                for (Event e : {Event::Press, Event::Release, Event::Enter, Event::Leave, Event::RightPress})
                    b->off(e);
                b->setCursor(Qt::PointingHandCursor);
            }
        }
    }
    for (scene::Element *c : coins_) {
        c->off(Event::Click);
        c->off(Event::Press);
    }
    // The info button is left out on purpose of this list: once armed, it still opens its popup
    // while the board is locked.
    for (scene::Element *e : {buyBtn_, previousBtn_, clearBtn_, doubleBtn_, catcher_})
        e->off(Event::Press);
    previousBtn_->off(Event::Click);
    for (scene::Element *e : randNumbersArr)
        e->off(Event::Press);
    for (scene::Element *e : randNumbersArr1)
        e->off(Event::Press);
}

void ZzBoard::remove_betting_tripple_fn()
{
    disarmAll();
    lockStakes();
    // disarmAll() has removed the bars' release and leave handlers, so a bar held down at this
    // moment could no longer end its own hold.
    rowHold_.stop();
    columnHold_.stop();
    if (hooks.stopSpecialAnimation)
        hooks.stopSpecialAnimation();
    rule_.disable();
}

// ---- entry and restore

void ZzBoard::tripple_initial_loading_fn()
{
    for (int j = 0; j < 10; ++j)
        singles_[j]->configure(QString::number(j), 10000, 9);
    // One pass labels the double cell and the matching triple of each window: i = 7 gives 07 in
    // the double window and 307 in window 3.
    for (int i = 0; i < kCells; ++i) {
        windows_[kDouble].cells[i]->configure(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), 1000, 90);
        for (int w = 0; w < kWindows; ++w)
            windows_[w].cells[i]->configure(QStringLiteral("%1%2").arg(w).arg(i, 2, 10, QLatin1Char('0')), 100, 900);
    }
    for (Window &win : windows_) {
        for (int j = 0; j < 10; ++j) {
            win.rows[j]->setLook(1);
            win.rows[j]->index = j;
            win.rows[j]->leavePending = false;
            win.columns[j]->setLook(1);
            win.columns[j]->index = j;
            win.columns[j]->leavePending = false;
        }
    }
    totalBet = 0;
    previousTotal = 0;
    updateTexts();
    infoText_->setText(QStringLiteral("Place your bets."));
    if (hooks.restWheels)
        hooks.restWheels();
    // Exactly 11 seconds keeps the board locked: the lock comes at 11.
    if (secondsLeft() > kOpenAbove) {
        add_betting_tripple_fn();
        client_.sounds().place_your_bets.play();
    } else {
        remove_betting_tripple_fn();
    }
}

void ZzBoard::restoreList(const QList<double> &list, int index, BetCell &cell)
{
    // A list shorter than the board, even an empty one, counts as no stake for the missing cells,
    // and a negative amount becomes 0.
    const double stake = index < list.size() ? ui::cents(list[index]) : 0;
    cell.value = stake > 0 ? stake : 0;
    if (cell.value > 0)
        tripplecoindisplay_fn1(cell);
}

void ZzBoard::initialStatusCheck(const ZzSentStakes &sent)
{
    // Written as a negation so that a total that is not a number is turned away along with zero
    // and negative ones.
    if (!(sent.tripple_totalLast_bet > 0))
        return;
    alreadyPlacedBet = true;
    // Stakes already sent close the board for this draw, even if tripple_initial_loading_fn() has
    // just opened it.
    remove_betting_tripple_fn();
    totalBet = ui::cents(sent.tripple_totalLast_bet);
    updateTexts();
    winText_->setText(QString());
    // This has to follow the clearing of the win text above, or the pending amount would be wiped.
    if (sent.tripple_take > 0)
        showPendingTake(sent.tripple_take);
    for (int k = 0; k < kCells; ++k) {
        restoreList(sent.tripple_double_bets, k, doubleCell(k));
        for (int w = 0; w < kWindows; ++w)
            restoreList(sent.tripple_bets[w], k, triple(w, k));
    }
    for (int m = 0; m < 10; ++m)
        restoreList(sent.tripple_single_bets, m, single(m));
    // restoreList() touches no marks, so they are computed once when all cells are filled.
    refreshStakeMarks();
}

void ZzBoard::showPendingTake(double amount)
{
    takeActive = true;
    winAmount = ui::cents(amount);
    winText_->setText(QStringLiteral("WIN: ") + ui::plainNumber(winAmount));
    armTake();
}

// ---- stake actions

void ZzBoard::tripplecoindisplay_fn1(BetCell &cell)
{
    cell.drawStaked();
}

void ZzBoard::tripple_double_bet_fn()
{
    // The press handler stays attached while the button is disabled, so the look decides: any look
    // but 1 ignores the press.
    if (doubleBtn_->look() != 1)
        return;
    // The balance is read anew for each cell, so a doubling is judged after the ones before it.
    // Singles go first, then for each k the double cell and the triples ending in k, such as 07,
    // 007 and 107.
    auto doubleUp = [this](BetCell &c) { ui::doubleStake(c, balance(), totalBet); };
    for (BetCell *c : singles_)
        doubleUp(*c);
    for (int k = 0; k < kCells; ++k) {
        doubleUp(doubleCell(k));
        for (int w = 0; w < kWindows; ++w)
            doubleUp(triple(w, k));
    }
    client_.sounds().click_sound.play();
    updateTexts();
    runButtonRule();
    refreshStakeMarks();
}

void ZzBoard::tripple_bet_ok_fn()
{
    if (buyBtn_->look() != 1)
        return;
    // The stakes and totals are left as they are here; the purchase belongs to the hook.
    if (hooks.purchaseTicket)
        hooks.purchaseTicket();
}

void ZzBoard::clearWindow(int w)
{
    Window &win = windows_[w];
    for (BetGroup *b : win.rows)
        b->setLook(1);
    for (BetGroup *b : win.columns)
        b->setLook(1);
    for (BetCell *c : win.cells) {
        // Each stake is taken back against the balance and the total before the cell is drawn
        // empty; the texts follow once, after the loop.
        ui::takeBack(*c, balance(), totalBet);
        c->drawEmpty();
    }
    updateTexts();
    refreshStakeMark(w);
}

void ZzBoard::clearTripleWindow()
{
    clearWindow(shownWindow());
}

void ZzBoard::clearDoubleWindow()
{
    clearWindow(kDouble);
}

void ZzBoard::pickRandomly(int w, int count, std::vector<int> &pool)
{
    // The result of trippleBettingfN() is dropped, so a refused coin is not reported to the
    // picker. Each position is an index into the window's cells.
    ui::pickPositions(client_.services().random, kCells, count, pool,
                      [this, w](int n) { trippleBettingfN(*windows_[w].cells[n]); });
}

void ZzBoard::selectTheseNumbers(int count)
{
    // All tabbed windows share the pool randNumA, while the double window has its own in
    // randNumA1; setup() empties both.
    pickRandomly(shownWindow(), count, randNumA);
}

void ZzBoard::selectTheseNumbers1(int count)
{
    pickRandomly(kDouble, count, randNumA1);
}

void ZzBoard::selectNumbersRandomly(int count)
{
    // Clearing comes first, so the old stakes are returned before the new picks are paid for and
    // the window ends up with the new picks alone. Stakes under other tabs stay. The coin sound
    // plays once for the whole batch, as trippleBettingfN() plays none.
    clearTripleWindow();
    selectTheseNumbers(count);
    client_.sounds().coin_snd.play();
}

void ZzBoard::selectNumbersRandomly1(int count)
{
    clearDoubleWindow();
    selectTheseNumbers1(count);
    client_.sounds().coin_snd.play();
}

} // namespace games::stepped
